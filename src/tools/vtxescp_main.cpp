// vtxescp: prints a 9-pin printer job as the printer would, on today's
// printers or into a preview. It reads the job (the printer data of
// matrix9) from a file or standard input, lays the dots out on pages
// (tools/nine_pin_printer.h) and draws them (tools/page_render.h):
//
//   vtxescp --pdf FILE [JOB]   the pages as a PDF file
//   vtxescp --png FILE [JOB]   the pages as PNG pictures (page 2 in FILE-2.png …)
//   vtxescp --print [JOB]      the PDF to the default printer with lp
//
// As the printer command of veritrax (VERITRAX_PRN="vtxescp --print") it
// takes each print job on standard input; an exit code other than 0 is a
// printer that is not ready. The ROM characters come from the console font
// vtxescp.psf beside the program, or in the data folder of a system
// installation (--font FILE for another PSF font).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <unistd.h>

#include "platform/program_info.h"
#include "platform/program_path.h"
#include "platform/run_program.h"
#include "tools/page_render.h"

namespace {

constexpr const char* kUsage =
    "usage: vtxescp [--pdf FILE] [--png FILE] [--print] [--font FONT.psf] [JOB]\n"
    "Draws a 9-pin printer job (from JOB or standard input) as the printer prints it:\n"
    "  --pdf FILE   write the pages as PDF\n"
    "  --png FILE   write the pages as PNG at 360 dpi (further pages FILE-2.png, ...)\n"
    "  --print      send the pages as PDF to the default printer (lp)\n";

bool readAll(std::istream& in, std::string& out) {
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string pageFile(const std::string& first, std::size_t page) {
    if (page == 0) return first;
    std::string stem = first, extension;
    if (std::size_t dot = first.rfind('.'); dot != std::string::npos && first.find('/', dot) == std::string::npos) {
        stem = first.substr(0, dot);
        extension = first.substr(dot);
    }
    return stem + "-" + std::to_string(page + 1) + extension;
}

int fail(const std::string& message) {
    std::cerr << "vtxescp: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pdf, png, jobFile, fontFile;
    bool print = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--pdf" || a == "--png" || a == "--font") && i + 1 < argc) {
            (a == "--pdf" ? pdf : a == "--png" ? png : fontFile) = argv[++i];
        } else if (a == "--print") {
            print = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage << vtx::infoOptionsHelp();
            return std::cout.flush() ? 0 : 1;
        } else if (a == "--version") {
            std::cout << vtx::versionText("vtxescp");
            return std::cout.flush() ? 0 : 1;
        } else if (a.starts_with("-") && a != "-") {
            std::cerr << kUsage;
            return 2;
        } else {
            jobFile = a;
        }
    }
    if (pdf.empty() && png.empty() && !print) {
        std::cerr << kUsage;
        return 2;
    }
    if (fontFile.empty()) {
        const vtx::HostPlaces places = vtx::hostPlacesOfThisProcess();
        const std::string data = places.dataFolder.empty() ? vtx::hostFolderOf(places.executable) : places.dataFolder;
        fontFile = data + "/vtxescp.psf";
    }
    std::string fontBytes, job;
    std::ifstream fontIn(fontFile, std::ios::binary);
    if (!fontIn || !readAll(fontIn, fontBytes)) return fail("cannot read the font " + fontFile);
    std::optional<vtx::PsfFont> font = vtx::readPsfFont(fontBytes);
    if (!font) return fail(fontFile + " is no PSF font with a Unicode table");
    if (jobFile.empty() || jobFile == "-") {
        if (!readAll(std::cin, job)) return fail("cannot read the job");
    } else {
        std::ifstream in(jobFile, std::ios::binary);
        if (!in || !readAll(in, job)) return fail("cannot read " + jobFile);
    }
    const std::vector<vtx::PrintedPage> pages = vtx::printJob(job, vtx::romCharacters(*font));
    if (!pdf.empty() && !vtx::writePdf(pages, pdf)) return fail("cannot write " + pdf);
    for (std::size_t i = 0; !png.empty() && i < pages.size(); ++i)
        if (!vtx::writePng(pages[i], pageFile(png, i))) return fail("cannot write " + pageFile(png, i));
    if (print) {
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/vtxescp-XXXXXX.pdf";
        int fd = ::mkstemps(path.data(), 4);
        if (fd < 0) return fail("cannot make a temporary file");
        ::close(fd);
        bool printed = vtx::writePdf(pages, path) && vtx::runProgram("lp", {"--", path}).exitCode == 0;
        ::unlink(path.c_str());
        if (!printed) return fail("the printer did not take the job");
    }
    return 0;
}
