#include "shell/screen_rule_dialogue.h"

#include "formula/signs.h"
#include "formula/typed_symbol.h"
#include "shell/command_context.h"
#include "shell/help_topics.h"
#include "text/cp866.h"
#include "tui/line_editor.h"
#include "tui/message_box.h"
#include "tui/symbol_keys.h"
#include "tui/text_writer.h"

namespace vtx {

namespace {

constexpr std::uint8_t kRuleAttr = 0x37;
constexpr std::uint8_t kMatchedAttr = 0x32;
constexpr std::uint8_t kOpenAttr = 0x35;
constexpr std::uint8_t kChoosingBackground = 0x60;
constexpr std::uint8_t kPanelAttr = 0x14;

}  // namespace

namespace {

// While premises are chosen, digits typed are the number of the line to go to.
class LineNumbersTyped {
public:
    explicit LineNumbersTyped(DerivationWindow& w) : context_(w.context()) {
        context_.goToNumber = [&w](int number) { return w.showLineNumbered(number); };
    }
    ~LineNumbersTyped() { context_.goToNumber = nullptr; }
    LineNumbersTyped(const LineNumbersTyped&) = delete;
    LineNumbersTyped& operator=(const LineNumbersTyped&) = delete;

private:
    ListContext& context_;
};

}  // namespace

PremiseAction ScreenRuleDialogue::nextPremiseAction(const PremiseSelection&) {
    c_.state.helpTopic = topic::PremiseChoice;
    LineNumbersTyped numbers(c_.window);
    for (;;) {
        switch (ReadCommand(c_.window.context(), c_.window.list())) {
            case command::Escape: return PremiseAction::cancel();
            case command::Return:
            case command::RightButton: return PremiseAction::confirm();
            case command::Left: return PremiseAction::previous();
            case command::Right: return PremiseAction::next();
            case command::Space:
            case command::CurrentRowClicked: return PremiseAction::choose(c_.session.engine.derivation.currentLine());
            default: break;
        }
    }
}

void ScreenRuleDialogue::showPremises(const PremiseSelection& s) {
    if (!s.rule) return;
    Printer& printer = c_.session.fc.printer;
    printer.clear();
    renderRule(printer, s.rule);
    printer.compact();
    c_.window.writeInfoRow(printer.text(), kRuleAttr);
    Screen& screen = c_.kit.screen();
    Region saved = screen.window();
    screen.setWindow(screen.full());
    int column = 1;
    for (int i = 1; i <= s.n && column <= 80; ++i) {
        printer.clear();
        printer.printTree(nullptr, s.entries[std::size_t(i)].pattern);
        printer.compact();
        std::string text(printer.text());
        if (i < s.n) text += ';';
        std::uint8_t attr = i <= s.matched ? kMatchedAttr : kOpenAttr;
        if (i == s.k) attr = std::uint8_t(kChoosingBackground | (attr & 0x0F));
        WriteText(screen, text, c_.window.infoRow(), column, attr, attr, kTextWidth);
        column += DisplayWidth(text);
    }
    screen.setWindow(saved);
}

FormulaTree ScreenRuleDialogue::askSubstitution(std::string_view initialText, std::uint8_t kind,
                                                const NameEntry& name) {
    c_.state.helpTopic = topic::Substitution;
    return askSubstitutionInteractively(c_.session.fc, *this, initialText, kind, name);
}

std::optional<std::string> ScreenRuleDialogue::edit(std::string_view prompt, std::string_view initialText) {
    // The prompt stays on the panel's first row; the answer is typed on the second.
    c_.window.selectPanel();
    Screen& screen = c_.kit.screen();
    screen.clearWindow();
    WriteWindowText(screen, prompt, 1, 1, kPanelAttr, kPanelAttr, c_.window.panel().width());
    std::string text(initialText);
    PromptFormulaLine(c_, text, 2, 2, 150, topic::Substitution);
    c_.window.selectMain();
    return text;
}

void ScreenRuleDialogue::report(const Diagnostic& error) { c_.report(error); }

bool ScreenRuleDialogue::askAgainAfter(const Diagnostic& refused) {
    c_.report(refused);
    return true;
}

bool ScreenRuleDialogue::renameCapturedVariable(const NameEntry& bound) {
    const std::string question = std::string("Связанная переменная "_cp866) + std::string(bound.text.view()) +
                                 std::string(" захватит подстановку. Переименовать ?"_cp866);
    return Ask(c_.kit, question);
}

void ScreenRuleDialogue::inform(std::string_view text) { Inform(c_.kit, text); }

void ScreenRuleDialogue::applicationFinished(const std::optional<Diagnostic>& stopped) {
    if (stopped) c_.report(*stopped);
    if (c_.session.flags.continuousReplay()) return;
    c_.window.clearInfoRow(0x32);
    Derivation& d = c_.session.engine.derivation;
    if (c_.window.viewStyle() == ViewStyle::Graph) {
        d.setCurrent(&d.derivationRoot);
        DerivationLine* first = nextShown(d, &d.derivationRoot, ViewStyle::Graph);
        if (first) d.setCurrent(first);
    }
    CursorOnLastRow placed(c_.window.cursorPlacement);
    c_.window.Redisplay();
}

void ScreenRuleDialogue::premiseRefused(const Diagnostic& error) { c_.report(error); }

bool PromptFormulaLine(CommandContext& c, std::string& text, int panelRow, int column, int maxLength, int helpTopic,
                       int cursorAt) {
    Screen& screen = c.kit.screen();
    const int last = screen.rows();
    SavedRect legendRow = screen.save({1, last, 80, last});
    SymbolKeySource symbols(c.console, c.kit.symbolLegendRow);
    symbols.forceLegend();
    LineEditOptions o;
    o.row = c.window.panel().top + panelRow - 1;
    o.column = column;
    o.maxLength = maxLength;
    o.promptAttr = kPanelAttr;
    o.fieldAttr = kPanelAttr;
    o.fieldWidth = 78;
    o.keys = [&symbols] { return symbols.next(); };
    o.symbolNames = [](std::uint8_t code) { return symbolName(code); };
    o.typedSymbols = [&c](std::uint8_t byte) { return symbolTypedAs(c.session.fc.symbols, byte); };
    o.helpTopic = helpTopic;
    o.cursorAt = cursorAt;
    Region saved = screen.window();
    screen.setWindow(screen.full());
    LineEditResult r = editLine(c.kit, text, o);
    screen.setWindow(saved);
    screen.restore(legendRow);
    return !r.escaped;
}

}  // namespace vtx
