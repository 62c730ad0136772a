// Must not compile: the oracle never sees the engine it judges.
#include "engine/derivation.h"
#include "oracle/oracle.h"
