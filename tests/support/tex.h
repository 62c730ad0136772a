// Whether this machine can compile and read back the LaTeX export:
// pdflatex, pdftotext and the packages the export's preamble loads.
#pragma once

#include <cstdlib>

namespace vtx::test {

inline bool haveTex() {
    return std::system("command -v pdflatex >/dev/null && command -v pdftotext >/dev/null && "
                       "kpsewhich t2aenc.def cmap.sty amssymb.sty longtable.sty graphicx.sty >/dev/null") == 0;
}

}  // namespace vtx::test
