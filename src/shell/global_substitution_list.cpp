#include "shell/global_substitution_list.h"

#include "engine/rule_application.h"
#include "formula/parser.h"
#include "shell/command_context.h"
#include "shell/help_topics.h"
#include "shell/list_window.h"
#include "text/cp866.h"
#include "tui/message_box.h"
#include "tui/text_writer.h"
#include "tui/window.h"

namespace vtx {

namespace {

constexpr int kNameColumns = 10;
constexpr int kRowColumns = 40;

// The text cut to so many screen columns; a symbol (0xFF and its byte) is
// one column and never cut in half.
std::string cutToColumns(const std::string& text, int columns) {
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < text.size() && used < columns; ++i, ++used) {
        out += text[i];
        if (static_cast<unsigned char>(text[i]) == 0xFF && i + 1 < text.size()) out += text[++i];
    }
    return out;
}

}  // namespace

bool GlobalSubstitutionList::chooseGlobalValues(BindingTable& bindings,
                                                const std::function<bool(int, const TermNode*)>& admissible) {
    Screen& screen = c_.kit.screen();
    const int rows = screen.rows();
    WindowOptions o;
    o.outer = {19, rows / 2 - 5, 60, rows / 2 + 6};
    o.bodyAttr = 0x70;
    o.frameAttr = 0x76;
    o.titleAttr = 0x76;
    o.title = "Глобальная подстановка"_cp866;
    if (!c_.kit.windows.open(o)) return false;
    const Region inside = screen.window();

    int current = 1;
    ListWindow w;
    w.selectedText = 0x17;
    w.selectedMark = 0x00;
    w.plainText = 0x70;
    w.plainMark = 0x00;
    w.extra = 100;
    w.width = kRowColumns;
    w.height = inside.height();
    w.select = [&] { screen.setWindow(inside); };
    w.next = [&] {
        if (current >= bindings.count()) return false;
        ++current;
        return true;
    };
    w.previous = [&] {
        if (current <= 1) return false;
        --current;
        return true;
    };
    w.itemText = [&] {
        const Binding& b = bindings[current];
        std::string text(b.name->text.view());
        text.append(std::size_t(std::max(kNameColumns - DisplayWidth(text), 0)), ' ');
        if (b.value) text += formulaText(c_.session.fc.printer, b.value);
        return cutToColumns(text, kRowColumns);
    };

    ListContext& ctx = c_.window.context();
    bool apply = false;
    for (bool open = true; open;) {
        c_.state.helpTopic = topic::GlobalSubstitution;
        w.select();
        RedrawList(ctx, w);
        switch (ReadCommand(ctx, w)) {
            case command::Space:
            case command::CurrentRowClicked:
                open = edit(bindings, current, admissible);
                break;
            case command::Escape:
            case command::RightButton: {
                MessageBoxInput box;
                box.lines = {std::string("Выполнить подстановку "_cp866)};
                box.buttons = {" Yes ", " No "};
                int answer = MessageBox(c_.kit, box);
                if (answer != 0) {
                    apply = answer == 1;
                    open = false;
                }
                break;
            }
            default: break;
        }
    }
    c_.kit.windows.close();
    return apply;
}

// The value is edited as its printed text: an unchanged text changes
// nothing, an empty one clears the value, any other must parse as a term
// that the engine admits (else error 33, and the value stays).
bool GlobalSubstitutionList::edit(BindingTable& bindings, int i,
                                  const std::function<bool(int, const TermNode*)>& admissible) {
    Binding& b = bindings[i];
    const std::string initial = b.value ? formulaText(c_.session.fc.printer, b.value) : std::string();
    c_.state.helpTopic = topic::Substitution;
    for (;;) {
        std::optional<std::string> text = editor_.edit(substitutionPrompt(bindingKind::Term, *b.name), initial);
        if (!text) return false;
        std::string typed = *text;
        while (!typed.empty() && typed.back() == ' ') typed.pop_back();
        if (typed == initial || *text == initial) return true;
        if (typed.empty()) {
            b.value = nullptr;
            return true;
        }
        Result<FormulaTree> parsed =
            parseFormula(c_.session.fc, *text, c_.session.fc.symbols.names.currentNameCount, true, SyntacticCategory::Term);
        if (isTurnstileAlone(c_.session.fc, parsed.value)) parsed = Result<FormulaTree>::failed(Diagnostic(err::WrongKind));
        if (parsed.error) {
            editor_.report(*parsed.error);
            continue;
        }
        FormulaTree value = parsed.value;
        if (!value) continue;
        if (admissible(i, value)) b.value = value;
        else editor_.report(Diagnostic{err::BadSubstitution});
        return true;
    }
}

}  // namespace vtx
