// vtxdata IN OUT: the installation's data files are kept in UTF-8 with LF
// line ends; the program reads code page 866 with CR LF. In the help file
// the logical signs become the program's special symbols.
#include <fstream>
#include <iostream>
#include <sstream>

#include "formula/signs.h"
#include "text/cp866.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vtxdata IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "vtxdata: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string_view name(argv[2]);
    bool help = name.size() >= 4 && name.substr(name.size() - 4) == ".hlp";
    std::string converted = help ? vtx::utf8ToInternal(text.str()) : vtx::utf8ToCp866(text.str());
    std::string out;
    for (char c : converted) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "vtxdata: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
