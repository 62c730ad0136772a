#include <iostream>

#include "tools/vtxprove.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vtx::runVtxprove(args, std::cout, std::cerr);
}
