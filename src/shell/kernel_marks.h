// What the program shows as verified is what the independent kernel
// accepts: the lines of an opened derivation that it checks lose their
// unverified mark, those it refuses keep or get it, and a finished
// derivation is announced as such only when the kernel accepts it whole.
#pragma once

#include "engine/engine.h"

namespace vtx {

// Marks every line the kernel does not check as unverified, and clears the
// mark of every line it checks.
void markLinesByKernel(Engine& engine);

// 0 when the kernel calls the derivation complete; else the number of the
// first line it refuses, or -1 when it refuses none but finds it open.
int kernelObjection(const Engine& engine);

}  // namespace vtx
