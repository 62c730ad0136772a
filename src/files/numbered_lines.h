// Reading a text file line by line while counting the lines, so that every
// fault found in a derivation file or a protocol can name the line it is on.
// Shared by the derivation file reader and the protocol reader, which go on
// reading the same file one after the other.
#pragma once

#include <cstddef>
#include <string>

#include "platform/host_file.h"

namespace vtx {

class NumberedLines {
public:
    explicit NumberedLines(HostFile& file) : file_(file) {}
    // Reading goes on in a file whose first `lines` lines were taken some
    // other way.
    NumberedLines(HostFile& file, int lines) : file_(file), number_(lines) {}

    // The next line (without its line end, cut to `limit` bytes); false at
    // the end of the file.
    bool next(std::string& line, std::size_t limit = kMaxLineLength) {
        if (pending_) {
            pending_ = false;
            line = saved_;
            ++number_;
            return true;
        }
        if (!file_.readLine(line, limit)) return false;
        saved_ = line;
        ++number_;
        return true;
    }
    // The last line read is returned again by the next call.
    void unread() {
        pending_ = true;
        --number_;
    }
    // The number of the last line read (1 for the first line of the file).
    int number() const { return number_; }

private:
    HostFile& file_;
    std::string saved_;
    bool pending_ = false;
    int number_ = 0;
};

}  // namespace vtx
