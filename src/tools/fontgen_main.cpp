// fontgen IN.glyphs HEIGHT OUT.FNT: builds a screen font file from its
// drawing (see tools/fontgen.h for the drawing format).
#include <iostream>
#include <string>
#include <vector>

#include "tools/fontgen.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vtx::runFontgen(args, std::cerr);
}
