// The numbered errors and the table of the messages the user sees.
//
// An operation that fails for a reason the user should see returns a
// Diagnostic (formula/diagnostic.h) with the error's number. Only error 22
// (memory) is shown at once, through the `showNow` hook, while the work goes
// on.
#pragma once

#include <functional>
#include <string_view>

namespace vtx {

namespace err {
inline constexpr int NameKindUnknown = 1;
inline constexpr int NameTooLong = 2;
inline constexpr int ExtraRightBracket = 3;
inline constexpr int WrongKind = 4;
inline constexpr int TooManyNames = 5;
inline constexpr int TemporaryName = 6;
inline constexpr int NoLeftBracket = 7;
inline constexpr int NoQuantifierVariable = 8;
inline constexpr int WrongArguments = 9;
inline constexpr int ExtraArguments = 10;
inline constexpr int RuleTooComplex = 11;
inline constexpr int NotARule = 12;
inline constexpr int WrongName = 13;
inline constexpr int ConclusionLast = 14;
inline constexpr int ArgumentCountDiffers = 15;
inline constexpr int NoFontFile = 16;
inline constexpr int RuleNotApplicable = 17;
inline constexpr int OneGlobalSubst = 18;
inline constexpr int TooManyStrongVars = 19;
inline constexpr int FreeVariableVaried = 20;
inline constexpr int IllegalFreeVariable = 21;
inline constexpr int OutOfMemory = 22;
inline constexpr int PrinterOff = 23;
inline constexpr int TooManyLines = 24;
inline constexpr int NoRuleApplicable = 25;
inline constexpr int PathNotFound = 26;
inline constexpr int FileNotFound = 27;
inline constexpr int NoTempVariables = 28;
inline constexpr int BadRuleInProtocol = 29;
inline constexpr int NoSubderivationEntry = 30;
inline constexpr int ActiveProtocolWrite = 31;
inline constexpr int CannotWriteCn = 32;
inline constexpr int BadSubstitution = 33;
inline constexpr int IncompatibleSubderivations = 34;
}  // namespace err

inline constexpr int kErrorMessageCount = 34;

// The message of error n in code page 866: "OK" for 0, the table's text for
// 1..34, an empty text for any other number.
std::string_view errorMessage(int n);

// The one error shown at once while the work goes on, error 22 (memory):
// the heap calls reportNow, and the shell's hook draws the error box.
struct ErrorState {
    // Empty in tests that do not look at it and in the tools.
    std::function<void(int)> showNow;

    void reportNow(int n) const {
        if (showNow) showNow(n);
    }
};

}  // namespace vtx
