#include "logic/source_file.h"

#include <cerrno>

#include "platform/host_file_system.h"

namespace vtx {

bool SourceLines::next(std::string_view& line, std::size_t limit) {
    if (rest_.empty()) return false;
    std::size_t lf = rest_.find('\n');
    std::string_view whole = rest_.substr(0, lf);
    rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
    if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
    line = whole.substr(0, limit);
    return true;
}

SourceFile::SourceFile(FileSystem& files, std::string_view dosPath) {
    HostFile file = files.openForReading(dosPath);
    if (!file.isOpen()) {
        error_ = file.error() ? file.error() : ENOENT;
        return;
    }
    // Line by line, as every reader of these files has read them: each line
    // ends in CR LF here, whatever it ended with in the file.
    std::string bytes;
    std::string line;
    while (file.readLine(line, kMaxSourceLine)) {
        if (line.size() >= kMaxSourceLine || bytes.size() + line.size() + 2 > kMaxSourceFile) {
            error_ = EFBIG;
            return;
        }
        bytes += line;
        bytes += "\r\n";
    }
    if (file.failed()) {
        error_ = file.error() ? file.error() : EIO;
        return;
    }
    SourceText source = decodeSourceText(bytes);
    text_ = std::move(source.text);
    problems_ = std::move(source.problems);
}

bool SourceFile::notFound() const { return error_ == ENOENT || error_ == ENOTDIR; }

}  // namespace vtx
