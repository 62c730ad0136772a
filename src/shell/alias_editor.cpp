#include "shell/alias_editor.h"

#include "formula/signs.h"
#include "shell/command_context.h"
#include "shell/menu_bar.h"
#include "text/cp866.h"
#include "tui/line_editor.h"
#include "tui/message_box.h"
#include "tui/symbol_keys.h"
#include "tui/text_writer.h"

namespace vtx {

namespace {

constexpr std::uint8_t kPanelAttr = 0x14;
constexpr int kNameColumns = 10;

}  // namespace

void RecomputeAliasMatches(CommandContext& c) { c.aliases.recomputeMatches(c.session.fc.symbols.names); }

AliasEditor::AliasEditor(CommandContext& c) : c_(c), table_(c.aliases) {
    list_.select = [this] { c_.window.selectMain(); };
    list_.next = [this] {
        if (table_.current >= table_.count()) return false;
        ++table_.current;
        return true;
    };
    list_.previous = [this] {
        if (table_.current <= 1) return false;
        --table_.current;
        return true;
    };
    list_.itemText = [this] { return rowText(table_.current); };
}

std::string AliasEditor::rowText(int n) const {
    const AliasEntry& e = table_.entry(n);
    std::string text = e.name;
    text.append(std::size_t(std::max(kNameColumns - DisplayWidth(e.name), 0)), ' ');
    return text + e.alias;
}

bool AliasEditor::checkName(std::string_view name, int self) const {
    if (name.empty()) return false;
    // A bracket by its letter class, or one of the two bracket names every logic has.
    const SymbolTable& st = c_.session.fc.symbols;
    NameKind kind = st.classOf(name);
    if (kind == NameKind::LeftBracket || kind == NameKind::RightBracket) return false;
    if (name.starts_with(st.names[1].text.view()) || name.starts_with(st.names[2].text.view())) return false;
    for (int n = 1; n <= table_.count(); ++n)
        if (n != self && table_.entry(n).name == name) return false;
    return true;
}

bool AliasEditor::editEntry(AliasEntry& entry, int self) {
    Screen& screen = c_.kit.screen();
    const int rows = screen.rows();
    c_.window.selectPanel();
    Region saved = screen.window();
    screen.setWindow(screen.full());

    LineEditOptions o;
    o.row = rows - 4;
    o.column = 2;
    o.prompt = "Alias: ";
    o.maxLength = int(AliasEntry::kMaxAlias);
    o.promptAttr = kPanelAttr;
    o.fieldAttr = kPanelAttr;
    o.helpTopic = menu::AliasesModify;
    bool escaped = editLine(c_.kit, entry.alias, o).escaped;

    bool valid = false;
    if (!escaped) {
        SavedRect legendRow = screen.save({1, rows, 80, rows});
        SymbolKeySource symbols(c_.console);
        symbols.forceLegend();
        o.row = rows - 3;
        o.prompt = "Name: ";
        o.maxLength = int(AliasEntry::kMaxName);
        o.keys = [&symbols] { return symbols.next(); };
        o.symbolNames = [](std::uint8_t code) { return symbolName(code); };
        escaped = editLine(c_.kit, entry.name, o).escaped;
        // A name left unfinished with Esc is kept as typed, unless it cannot stand.
        bool nothingTyped = escaped && entry.name.empty();
        valid = nothingTyped || checkName(entry.name, self);
        screen.restore(legendRow);
        if (!valid) {
            c_.report(Diagnostic(err::WrongName));
            entry = AliasEntry{};
        }
    }
    screen.setWindow(saved);
    c_.window.selectPanel();
    screen.clearWindow();
    c_.window.selectMain();
    return !escaped && valid;
}

void AliasEditor::run() {
    c_.state.helpTopic = menu::AliasesModify;
    c_.window.selectPanel();
    c_.kit.screen().clearWindow();
    list_.row = 1;
    list_.width = 78;
    list_.height = c_.window.inside().height();
    ListContext& ctx = c_.window.context();
    for (;;) {
        c_.window.selectMain();
        c_.kit.screen().clearWindow();
        c_.window.cursorPlacement = 2;
        RedrawList(ctx, list_);
        int code = ReadCommand(ctx, list_);
        if (code == command::Escape || code == command::RightButton) {
            if (Ask(c_.kit, "Вы уверены ?"_cp866)) break;
        } else if (code == command::Space || code == command::Return || code == command::CurrentRowClicked) {
            int n = table_.current;
            if (editEntry(table_.entry(n), n) && n == table_.count()) table_.appendEmpty();
        } else if (code == command::Enter) {
            AliasEntry fresh;
            if (!table_.full() && editEntry(fresh, 0)) {
                table_.insertBefore(table_.current, fresh);
                ++table_.current;
            }
        } else if (code == command::Leave) {
            table_.remove(table_.current);
        }
    }
    c_.state.aliasTableSaved = false;
    if (c_.session.switches.aliasView) RecomputeAliasMatches(c_);
    c_.window.Redisplay();
}

}  // namespace vtx
