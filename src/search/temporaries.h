// The temporary variables of the search's problems, as texts: a rule that
// makes one leaves a term to be found later, and a global substitution
// closes a goal by unifying it with a line in reach. A problem set up anew
// from its texts must know how old each of its temporary variables is
// (which eigenvariables came after it and may never become its value), and
// a plan found with the search's own names must be carried out where the
// engine numbers them differently.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/session.h"

namespace vtx {

// The age of a sequent's temporary variables: the eigenvariables
// introduced after the oldest of them, in order, and for each temporary
// variable the index in that list from which on they are younger than it.
// A temporary variable without an age here may only become a closed term.
struct TemporaryBirths {
    std::vector<std::string> eigenvariables;
    std::map<std::string, int> births;

    bool operator==(const TemporaryBirths&) const = default;
};

// The temporary variables of the session's derivation (not withdrawn)
// whose names occur in one of the texts.
std::vector<NameEntry*> temporariesIn(Session& session, const std::vector<std::string>& texts);

// The ages the session's derivation gives to those temporary variables.
TemporaryBirths birthsOf(Session& session, const std::vector<NameEntry*>& temporaries);

// Tells the session's derivation these ages, for the temporary variables
// of those names it holds.
void restoreBirths(Session& session, const TemporaryBirths& births);

// Whether the text names that temporary variable.
bool mentions(const std::string& text, const std::string& name);

// The text with each name on the map (whole names only) replaced.
std::string renamed(const std::string& text, const std::map<std::string, std::string>& names);

}  // namespace vtx
