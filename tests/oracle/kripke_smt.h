// Kripke countermodels of first-order intuitionistic sequents, searched by
// the solver: the forcing relation written out as a classical sequent (and
// that given to smt.h), whose domain holds the worlds and the individuals:
//
//   le(v, w)     the worlds' preorder: reflexive and transitive;
//   dom(w, d)    d exists at w; monotone in w, never empty at the root w0,
//                closed under the functions, holding the constants, free
//                variables and temporary names at w0;
//   P(w, d…)     an atom holds at w; monotone in w;
//   w ⊩ A ⊃ B    for all v with le(w, v), v ⊩ A implies v ⊩ B (¬A as A ⊃ ⊥);
//   w ⊩ ∀x A     for all v with le(w, v) and d with dom(v, d), v ⊩ A(d);
//   w ⊩ ∃x A     for some d with dom(w, d), w ⊩ A(d);
//   t = s        the same individual in every world.
//
// The premises of the classical sequent are the frame's laws and w0 ⊩
// each premise, its goal w0 ⊩ the goal; a countermodel of it is a Kripke
// countermodel. Kripke semantics is complete, so a proof of it proves an
// equality-free sequent valid; with = it only says that no model with a
// fixed identity refutes it.
#pragma once

#include "oracle/sequent.h"
#include "oracle/smt.h"

namespace vtx::oracle {

Sequent kripkeSequent(const Sequent& s);

SolverAnswer solveKripke(const Sequent& s, int seconds);

}  // namespace vtx::oracle
