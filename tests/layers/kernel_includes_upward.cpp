// Must not compile: the kernel never sees the engine it checks.
#include "engine/derivation.h"
#include "kernel/kernel.h"
