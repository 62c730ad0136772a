// A file that people write by hand (logic, alias and configuration files),
// read once as program text: the whole file is read and, when it is UTF-8,
// turned into code page 866 (formula/source_text.h). Whoever reads several
// parts of one file (the sections of a logic) opens it once and keeps the
// SourceFile for as long as it reads; its lines come back as the file's own
// lines would, one after the other.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formula/source_text.h"
#include "platform/host_file.h"

namespace vtx {

class FileSystem;

// The lines of a text from the start: each without its line end (LF or
// CR LF) and cut to a limit, as HostFile::readLine reads a file's lines.
class SourceLines {
public:
    explicit SourceLines(std::string_view text) : rest_(text) {}

    // The next line; false after the last one.
    bool next(std::string_view& line, std::size_t limit = kMaxLineLength);

private:
    std::string_view rest_;
};

// What one hand-written file may cost: a longer line or a larger file is
// no such file, and it is refused (EFBIG) rather than read without end.
inline constexpr std::size_t kMaxSourceLine = 64 * 1024;
inline constexpr std::size_t kMaxSourceFile = 16 * 1024 * 1024;

class SourceFile {
public:
    // Reads and decodes the whole file; a file that cannot be opened or read
    // gives a SourceFile that is not open and tells why.
    SourceFile(FileSystem& files, std::string_view dosPath);

    bool isOpen() const { return error_ == 0; }
    // The host's error number when the file could not be opened or read:
    // EINVAL for a name that is no plain file (a device, a pipe), EFBIG for
    // a file beyond the bounds above.
    int error() const { return error_; }
    bool tooLarge() const { return error_ == EFBIG; }
    // The file (or its folder) does not exist.
    bool notFound() const;

    // The lines of the file in code page 866; none when it is not open.
    SourceLines lines() const { return SourceLines(text_); }
    // The characters of a UTF-8 file that code page 866 cannot hold.
    const std::vector<SourceProblem>& problems() const { return problems_; }

private:
    std::string text_;
    std::vector<SourceProblem> problems_;
    int error_ = 0;
};

}  // namespace vtx
