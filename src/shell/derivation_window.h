// The screen of veritrax: the framed derivation window with its status
// line, the info row, and the line panel below; the derivation shown in one
// of the three views, walked by a list window whose cursor is currentLine.
#pragma once

#include "engine/rule_application.h"
#include "shell/derivation_view.h"
#include "shell/list_window.h"

namespace vtx {

// What the status line shows: a replay running, and Generalization,
// Filter and Unification.
struct StatusFlags {
    bool replaying = false;
    Switches switches;
    // The derivation holds lines no rule application derived.
    bool unverified = false;
};

class DerivationWindow {
public:
    DerivationWindow(Kit& kit, FormulaContext& fc, Derivation& derivation, const WorkFlags& flags);

    // The regions for the screen's rows.
    int rows() const { return kit_.screen().rows(); }
    Region frame() const { return {1, 1, 80, rows() - 7}; }
    Region inside() const { return {2, 2, 79, rows() - 8}; }
    int infoRow() const { return rows() - 6; }
    Region panelFrame() const { return {1, rows() - 5, 80, rows()}; }
    Region panel() const { return {2, rows() - 4, 79, rows() - 1}; }

    void SetUpScreen();
    void DrawStatusLine(const StatusFlags& status);
    void clearInfoRow(std::uint8_t attr = 0x32);
    // A text on the info row from column 1, 80 columns.
    void writeInfoRow(std::string_view text, std::uint8_t attr);

    void SetViewStyle(ViewStyle style);
    // The view switched with the current line kept current on its row (the
    // nearest line above it the view shows, where it shows not that one).
    void setViewStyleKeepingLine(ViewStyle style);
    ViewStyle viewStyle() const { return style_; }
    // Redraws the window; Graph falls back to Full when it has nothing to show.
    void Redisplay();
    void ShowLinePanel();
    // The shown line with this number becomes current, where the view
    // shows one.
    NumberFound showLineNumbered(int number);

    void selectMain();
    void selectPanel();

    ListWindow& list() { return list_; }
    ListContext& context() { return context_; }
    int cursorPlacement = 0;
    int hotKeyRule = 0;
    std::function<void()> help;

private:
    void installCallbacks();

    Kit& kit_;
    FormulaContext& fc_;
    Derivation& d_;
    const WorkFlags& flags_;
    ViewStyle style_ = ViewStyle::Short;
    ListWindow list_;
    ListContext context_;
};

}  // namespace vtx
