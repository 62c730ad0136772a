// Compiles: the kernel may use the formulas and the compiled rules.
#include "formula/tree.h"
#include "kernel/kernel.h"
#include "logic/rules.h"
