#include "shell/alias_editor.h"

#include "formula/signs.h"
#include "shell/program.h"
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

void RecomputeAliasMatches(Program& p) { p.aliases.recomputeMatches(p.fc.symbols.names); }

AliasEditor::AliasEditor(Program& p) : p_(p), table_(p.aliases) {
    list_.select = [this] { p_.window.selectMain(); };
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
    const SymbolTable& st = p_.fc.symbols;
    NameKind kind = st.classOf(name);
    if (kind == NameKind::LeftBracket || kind == NameKind::RightBracket) return false;
    if (name.starts_with(st.names[1].text.view()) || name.starts_with(st.names[2].text.view())) return false;
    for (int n = 1; n <= table_.count(); ++n)
        if (n != self && table_.entry(n).name == name) return false;
    return true;
}

bool AliasEditor::editEntry(AliasEntry& entry, int self) {
    Screen& screen = p_.kit.screen();
    const int rows = screen.rows();
    p_.window.selectPanel();
    Region saved = screen.window();
    screen.setWindow(screen.full());

    // The field runs to the panel's right edge at most, not over its frame.
    const int panelRight = p_.window.panel().right;
    const int visible = p_.kit.editFieldWidth;
    auto fieldFor = [panelRight, visible](LineEditOptions& o) {
        const int upToEdge = panelRight - o.column - DisplayWidth(o.prompt) + 1;
        o.fieldWidth = visible > 0 ? std::min(visible, upToEdge) : upToEdge;
    };
    LineEditOptions o;
    o.row = rows - 4;
    o.column = 2;
    o.prompt = "Alias: ";
    fieldFor(o);
    o.maxLength = int(AliasEntry::kMaxAlias);
    o.promptAttr = kPanelAttr;
    o.fieldAttr = kPanelAttr;
    o.helpTopic = menu::AliasesModify;
    bool escaped = editLine(p_.kit, entry.alias, o).escaped;

    bool valid = false;
    if (!escaped) {
        SavedRect legendRow = screen.save({1, rows, 80, rows});
        SymbolKeySource symbols(p_.console);
        symbols.forceLegend();
        o.row = rows - 3;
        o.prompt = "Name: ";
        fieldFor(o);
        o.maxLength = int(AliasEntry::kMaxName);
        o.keys = [&symbols] { return symbols.next(); };
        o.symbolNames = [](std::uint8_t code) { return symbolName(code); };
        escaped = editLine(p_.kit, entry.name, o).escaped;
        // A name left unfinished with Esc is kept as typed, unless it cannot stand.
        bool nothingTyped = escaped && entry.name.empty();
        valid = nothingTyped || checkName(entry.name, self);
        screen.restore(legendRow);
        if (!valid) {
            p_.report(Diagnostic(err::WrongName));
            entry = AliasEntry{};
        }
    }
    screen.setWindow(saved);
    p_.window.selectPanel();
    screen.clearWindow();
    p_.window.selectMain();
    return !escaped && valid;
}

void AliasEditor::run() {
    p_.helpTopic = menu::AliasesModify;
    p_.window.selectPanel();
    p_.kit.screen().clearWindow();
    list_.row = 1;
    list_.width = 78;
    list_.height = p_.window.inside().height();
    ListContext& ctx = p_.window.context();
    for (;;) {
        p_.window.selectMain();
        p_.kit.screen().clearWindow();
        p_.window.cursorPlacement = 2;
        RedrawList(ctx, list_);
        int code = ReadCommand(ctx, list_);
        if (code == command::Escape || code == command::RightButton) {
            if (Ask(p_.kit, "Вы уверены ?"_cp866)) break;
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
    p_.aliasTableSaved = false;
    if (p_.switches.aliasView) RecomputeAliasMatches(p_);
    p_.window.Redisplay();
}

}  // namespace vtx
