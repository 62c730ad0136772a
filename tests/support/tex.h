// Whether this machine can compile and read back the LaTeX export:
// pdflatex, pdftotext and the packages the export's preamble loads; as
// root, the project's own script installs them first where they are missing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vtx::test {

inline bool haveTex() {
    return std::system("command -v pdflatex >/dev/null && command -v pdftotext >/dev/null && "
                       "kpsewhich t2aenc.def cmap.sty amssymb.sty longtable.sty graphicx.sty >/dev/null") == 0;
}

// `source` is the source tree, which holds scripts/deps-tex.
inline bool haveOrInstallTex(const std::string& source) {
    if (!haveTex() && ::geteuid() == 0 && std::system(("bash '" + source + "/scripts/deps-tex'").c_str()) != 0)
        return false;
    return haveTex();
}

}  // namespace vtx::test
