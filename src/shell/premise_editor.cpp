// The premise editor: what is to be proved, as rows of formula text in the
// derivation window's place — the axioms (fixed), the premises, the
// separator ⊢ and the goal. Leaving it rebuilds the derivation from the rows.
#include "shell/premise_editor.h"

#include <algorithm>

#include "formula/parser.h"
#include "shell/command_context.h"
#include "shell/help_topics.h"
#include "shell/screen_rule_dialogue.h"
#include "text/cp866.h"
#include "tui/message_box.h"
#include "tui/text_writer.h"

namespace vtx {

namespace {

constexpr int kRows = 40;
const std::string kSeparator = "\xFF\x9C";

bool blank(const std::string& row) { return row.empty() || row[0] == ' '; }

}  // namespace

PremiseEditor::PremiseEditor(CommandContext& c) : c_(c), rows_(kRows + 2) {
    list_.select = [this] { c_.window.selectMain(); };
    list_.next = [this] {
        if (cursor_ == kRows || rows_[std::size_t(cursor_ + 1)].empty()) return false;
        ++cursor_;
        return true;
    };
    list_.previous = [this] {
        if (cursor_ == 1) return false;
        --cursor_;
        return true;
    };
    list_.itemText = [this] { return rows_[std::size_t(cursor_)]; };
    list_.afterMove = [this] { showRowInPanel(); };
}

int PremiseEditor::lastRow() const {
    int last = 0;
    while (last < kRows && !rows_[std::size_t(last + 1)].empty()) ++last;
    return last;
}

int PremiseEditor::separatorRow() const {
    for (int r = 1; r <= lastRow(); ++r)
        if (rows_[std::size_t(r)] == kSeparator) return r;
    return 0;
}

// The top-level lines above the first gap or owner line, the separator in
// its place, and the line after it as the goal. A list longer than the 40
// rows loses premises from its end, never the separator or the goal.
void PremiseEditor::fill() {
    Derivation& d = c_.session.engine.derivation;
    FormulaContext& fc = c_.session.fc;
    for (std::string& r : rows_) r.clear();
    fixed_ = 0;
    std::vector<std::string> above;
    std::string goal = " ";
    bool found = false;
    for (DerivationLine* l = d.derivationRoot.firstChild; l; l = l->next) {
        bool structural = l->gap() || l->ownsSubderivation();
        if (structural && found) continue;
        if (structural) {
            found = true;
            d.setGap(l, true);
            l->formula = &fc.symbols.turnstileNode;
            continue;
        }
        std::string text = formulaText(fc.printer, l->formula);
        if (found) {
            goal = text;
            break;
        }
        if (l->justification.text == justification::axiom()) ++fixed_;
        above.push_back(std::move(text));
    }
    if (above.size() > std::size_t(kRows - 2)) {
        above.resize(std::size_t(kRows - 2));
        fixed_ = std::min(fixed_, kRows - 2);
        c_.report(Diagnostic(err::TooManyLines));
    }
    int r = 1;
    for (std::string& text : above) rows_[std::size_t(r++)] = std::move(text);
    rows_[std::size_t(r++)] = kSeparator;
    rows_[std::size_t(r)] = goal.empty() ? " " : goal;
}

void PremiseEditor::showRowInPanel() {
    Screen& screen = c_.kit.screen();
    c_.window.selectPanel();
    screen.clearWindow();
    std::vector<std::string> lines = panelRows(rows_[std::size_t(cursor_)], c_.window.panel().width());
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i)
        WriteWindowText(screen, lines[i], int(i) + 1, 1, 0x14, 0x12, kTextWidth);
    if (cursor_ <= fixed_) WriteWindowText(screen, "axiom", 4, 80 - 12, 0x14, 0x14, kTextWidth);
    c_.window.selectMain();
    c_.window.cursorPlacement = 0;
}

Result<FormulaTree> PremiseEditor::parseRow(const std::string& text) {
    FormulaContext& fc = c_.session.fc;
    Result<FormulaTree> parsed =
        parseFormula(fc, text, fc.symbols.names.currentNameCount, false, SyntacticCategory::Formula);
    if (parsed.error) c_.report(*parsed.error);
    return parsed;
}

void PremiseEditor::editRow() {
    c_.window.selectPanel();
    c_.kit.screen().clearWindow();
    std::string& row = rows_[std::size_t(cursor_)];
    // A row holding only its placeholder blank is edited from nothing; after
    // an error the edit goes on from the text as typed.
    std::string text = row == " " ? std::string() : row;
    int cursorAt = -1;  // at the end; after an error, where the error is
    for (;;) {
        if (!PromptFormulaLine(c_, text, 1, 2, 250, topic::PremiseEditor, cursorAt)) {
            text.clear();
            break;
        }
        std::optional<Diagnostic> error = parseRow(text).error;
        if (!error) {
            if (text == kSeparator) text = " ";
            if (!text.empty()) row = text;
            break;
        }
        cursorAt = int(error->offset.value_or(0));
    }
    c_.window.selectPanel();
    c_.kit.screen().clearWindow();
    c_.window.selectMain();
}

bool PremiseEditor::build() {
    Derivation& d = c_.session.engine.derivation;
    d.clearDerivation();
    d.openInitialGap();
    int sep = separatorRow();
    Justification premise;
    premise.text = justification::premise();
    for (int r = fixed_ + 1; r < sep; ++r) {
        Result<FormulaTree> parsed = parseRow(rows_[std::size_t(r)]);
        if (parsed.error) return false;
        if (!blank(rows_[std::size_t(r)]) && parsed.value) d.insertBefore(parsed.value, premise);
    }
    const std::string& goalRow = rows_[std::size_t(sep + 1)];
    Result<FormulaTree> goal = parseRow(goalRow);
    if (goal.error) return false;
    if (goalRow == " " || !goal.value) return true;
    d.insertAfter(goal.value, Justification{});
    d.collectHypothesisVars(&d.derivationRoot);
    c_.window.Redisplay();
    return true;
}

void PremiseEditor::run() {
    c_.session.protocol().StopReplay();
    c_.session.protocol().StopRecording();
    c_.session.switches.aliasView = false;
    fill();
    cursor_ = 1;
    list_.row = 1;
    list_.width = 78;
    list_.height = c_.window.inside().height();
    c_.window.cursorPlacement = 0;
    ListContext& ctx = c_.window.context();
    RedrawList(ctx, list_);
    c_.state.helpTopic = topic::PremiseEditor;
    auto editable = [this] { return cursor_ > fixed_ && rows_[std::size_t(cursor_)] != kSeparator; };
    for (;;) {
        int code = ReadCommand(ctx, list_);
        if (code == command::Escape || code == command::RightButton) {
            if (Ask(c_.kit, "Вы уверены ?"_cp866) && build()) break;
            RedrawList(ctx, list_);
        } else if ((code == command::Space || code == command::CurrentRowClicked) && editable()) {
            c_.session.engine.derivation.clearDerivation();
            editRow();
            RedrawList(ctx, list_);
        } else if (code == command::Enter && cursor_ > fixed_ &&
                   (cursor_ == 1 || rows_[std::size_t(cursor_ - 1)] != kSeparator)) {
            // A full list has no room for the rows to move down into.
            if (lastRow() == kRows) {
                c_.console.tone(kBeep);
                continue;
            }
            for (int r = lastRow() + 1; r > cursor_; --r) rows_[std::size_t(r)] = rows_[std::size_t(r - 1)];
            rows_[std::size_t(cursor_)] = " ";
            // The new row is the highlighted one while it is typed.
            RedrawList(ctx, list_);
            c_.session.engine.derivation.clearDerivation();
            editRow();
            RedrawList(ctx, list_);
        } else if (code == command::Leave && editable()) {
            int last = lastRow();
            if (cursor_ == last) {
                rows_[std::size_t(cursor_)] = " ";
            } else {
                for (int r = cursor_; r < last; ++r) rows_[std::size_t(r)] = rows_[std::size_t(r + 1)];
                rows_[std::size_t(last)].clear();
                if (cursor_ == lastRow() || cursor_ == kRows) --cursor_;
            }
            RedrawList(ctx, list_);
        }
    }
    Derivation& d = c_.session.engine.derivation;
    d.setCurrent(&d.derivationRoot);
    d.collectHypothesisVars(&d.derivationRoot);
    c_.window.list().next();
    c_.window.Redisplay();
}

}  // namespace vtx
