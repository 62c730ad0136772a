// The two pick lists of the main loop: the logic systems of the logic
// directory, and the rule list of the loaded logic.
#include "engine/engine.h"
#include "logic/logic_title.h"
#include "platform/file_find.h"
#include "shell/help_topics.h"
#include "shell/program.h"
#include "text/cp866.h"
#include "tui/message_box.h"
#include "tui/pick_list.h"

namespace vtx {

namespace {

constexpr int kMaxLogicFiles = 49;

std::string padded(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, std::min(s.size(), width)));
    out.resize(width, ' ');
    return out;
}

// A logic file's English name or description where it gives one.
const std::string& inLanguage(const std::string& text, const std::string& english, Language language) {
    return language == Language::English && !english.empty() ? english : text;
}

}  // namespace

bool Program::ChooseLogicSystem() {
    const std::string kept = config.logicFile;
    struct Entry {
        std::string file;
        LogicTitle title;
    };
    std::vector<Entry> entries;
    for (const FoundFile& found : findFiles(files, config.logicDir + "*." + "VTX", kFindFiles)) {
        const std::string& name = found.name;
        if (int(entries.size()) == kMaxLogicFiles) break;
        entries.push_back({name, readTitle(files, config.logicDir + name)});
    }
    if (entries.empty()) {
        Inform(kit, "Нет ни одного файла описания логической системы"_cp866);
        config.logicFile = kept;
        return false;
    }
    const int lastRow = console.screen().rows() - 1;
    PickListOptions o;
    o.box = {3, lastRow / 2 - 5, 77, lastRow / 2 + 5};
    o.count = int(entries.size());
    o.columns = 1;
    o.title = " Выберите логическую систему "_cp866;
    o.item = [&](int i) {
        const Entry& e = entries[std::size_t(i - 1)];
        const Language language = kit.texts.language();
        return PickItem{padded(e.file, 12) + " " + padded(inLanguage(e.title.name, e.title.englishName, language), 20) +
                        " " +
                        padded(inLanguage(e.title.description, e.title.englishDescription, language), 50)};
    };
    o.helpTopic = topic::LogicList;
    PickResult r = pickFromList(kit, o);
    if (!r.chosen()) {
        config.logicFile = kept;
        return false;
    }
    config.logicFile = config.logicDir + entries[std::size_t(r.index - 1)].file;
    return true;
}

void Program::OpenRuleList() {
    if (session.switches.filterOn) {
        bool any = false;
        for (int slot = 1; slot <= kRuleSlots && !any; ++slot) any = session.rules.ruleApplicable(slot);
        if (!any) return context_.report(Diagnostic{err::NoRuleApplicable});
    }
    const int rows = console.screen().rows();
    PickListOptions o;
    o.box = {7, (rows - 1) / 2 - 5, 74, (rows - 1) / 2 + 5};
    o.count = kRuleSlots;
    o.columns = 6;
    o.maxRows = 8;
    o.helpTopic = topic::RuleList;
    const LogicTitle& title = session.engine.title;
    const std::string& name = inLanguage(title.name, title.englishName, kit.texts.language());
    if (!name.empty()) o.title = std::string(padded(" " + name + " ", 23));
    o.start = lastRuleSlot;
    std::vector<bool> choosable(std::size_t(kRuleSlots + 1), true);
    if (session.switches.filterOn)
        for (int slot = 1; slot <= kRuleSlots; ++slot)
            choosable[std::size_t(slot)] = session.rules.ruleApplicable(slot);
    o.item = [&](int slot) {
        const InferenceRule* r = session.engine.rules[slot];
        return PickItem{r ? std::string(r->name.view()) : std::string(" "), choosable[std::size_t(slot)]};
    };
    o.onMove = [&](int slot) {
        session.fc.printer.clear();
        renderRule(session.fc.printer, session.engine.rules[slot]);
        session.fc.printer.compact();
        window.writeInfoRow(session.fc.printer.text(), 0x37);
    };
    PickResult r = pickFromList(kit, o);
    if (r.chosen()) {
        lastRuleSlot = r.index;
        applyRule(r.index);
    } else {
        window.clearInfoRow(0x32);
    }
}

}  // namespace vtx
