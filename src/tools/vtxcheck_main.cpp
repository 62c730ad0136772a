#include <iostream>

#include "tools/vtxcheck.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vtx::runVtxcheck(args, std::cout, std::cerr);
}
