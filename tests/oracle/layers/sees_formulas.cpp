// Compiles: the oracle reads formula trees.
#include "formula/term.h"
#include "oracle/oracle.h"
