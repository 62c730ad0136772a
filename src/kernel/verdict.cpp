#include "kernel/verdict.h"

#include "formula/errors.h"

namespace vtx {

namespace {

struct FaultText {
    KernelFaultKind kind;
    std::string_view code;
    int error;
    std::string_view text;
};

constexpr FaultText kFaults[] = {
    {KernelFaultKind::NumberUsedTwice, "number used twice", 0, "another line has the same number"},
    {KernelFaultKind::ReferenceToNoLine, "no such line", 0, "a reference names no line of the derivation"},
    {KernelFaultKind::ReferenceOutOfReach, "out of reach", err::RuleNotApplicable,
     "a reference names a line that is not above it in its list or an enclosing one"},
    {KernelFaultKind::ReferenceNotAFormula, "not a formula", err::RuleNotApplicable,
     "a reference names a gap or a subderivation where a formula is due"},
    {KernelFaultKind::ReferenceAfterEmpty, "reference after empty slot", 0, "a reference stands after an empty slot"},
    {KernelFaultKind::UnexpectedReferences, "unexpected references", 0, "the line rests on nothing, yet has references"},
    {KernelFaultKind::NoJustification, "no justification", 0, "the line has no justification and is no open goal"},
    {KernelFaultKind::NoFormula, "no formula", 0, "a formula line without a formula, or with lines under it"},
    {KernelFaultKind::NotAnAxiom, "not an axiom", 0, "the line is no axiom of the logic at the top level"},
    {KernelFaultKind::PremiseNotTopLevel, "premise inside", 0, "a premise inside a subderivation"},
    {KernelFaultKind::AssumptionAtTopLevel, "assumption outside", 0, "an assumption outside every subderivation"},
    {KernelFaultKind::NotEqual, "not equal", err::RuleNotApplicable, "\"equ\" does not cite one line with the same formula"},
    {KernelFaultKind::NoSuchRule, "no such rule", err::RuleNotApplicable, "no rule of the logic has this justification"},
    {KernelFaultKind::NotAnInstance, "not an instance", err::RuleNotApplicable,
     "the line and what it cites are no instance of a rule with this justification"},
    {KernelFaultKind::StrongVariable, "strong variable", err::FreeVariableVaried,
     "a strong variable of the rule is free in a hypothesis in scope"},
    {KernelFaultKind::NonFreeVariable, "non-free variable", err::IllegalFreeVariable,
     "a variable of the rule's non-free pair is free in its formula"},
    {KernelFaultKind::MisplacedGap, "misplaced gap", 0, "a gap without an open goal after it"},
    {KernelFaultKind::EmptySubderivation, "empty subderivation", 0, "a subderivation without lines"},
    {KernelFaultKind::OwnerMarker, "owner marker", 0, "the marker disagrees with whether its subderivation is finished"},
    {KernelFaultKind::OwnerNotCited, "owner not cited", 0, "no line of its list rests on the subderivation"},
    {KernelFaultKind::OwnerCitedTwice, "owner cited twice", 0, "more than one line rests on the subderivation"},
};

const FaultText& textOf(KernelFaultKind k) {
    for (const FaultText& f : kFaults)
        if (f.kind == k) return f;
    return kFaults[0];
}

}  // namespace

int KernelFault::error() const { return textOf(kind).error; }
std::string_view KernelFault::code() const { return textOf(kind).code; }
std::string KernelFault::describe() const { return "line " + std::to_string(line) + ": " + std::string(textOf(kind).text); }

std::string_view verdictName(Verdict::Status s) {
    switch (s) {
        case Verdict::Status::Complete: return "complete";
        case Verdict::Status::Open: return "open";
        case Verdict::Status::Refused: return "refused";
    }
    return "";
}

}  // namespace vtx
