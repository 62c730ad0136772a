// One open file of the host: read line by line (CR LF or LF; a line longer
// than the limit is cut and the rest of it skipped), read in blocks, written
// through a buffer. The FileSystem opens these; a file that could not be
// opened is a closed HostFile that tells why (`error`).
//
// Every operation is safe on any bytes: NUL, binary junk and a last line
// without a line end are read like any other text. A failed read or write
// makes the file `failed`; further writes fail and `close` reports it.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vtx {

struct FaultInjection;

// The longest text the program keeps: lines are cut to this when read.
inline constexpr std::size_t kMaxLineLength = 255;
// For readers that must see a line whole (copying a file through).
inline constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();

class HostFile {
public:
    enum class Mode { Read, Write };

    HostFile() = default;
    // A file that could not be opened, with the host's error number.
    explicit HostFile(int error) : error_(error) {}
    // Takes over an open descriptor. Writes and reads consult `faults` when
    // it is given; the plan must outlive the file.
    HostFile(int fd, Mode mode, FaultInjection* faults);
    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    // Closes the file; a caller that cares whether the last writes reached
    // the host calls `close` itself.
    ~HostFile();

    bool isOpen() const { return fd_ >= 0; }
    // The host's error number of the failure to open, or of the first
    // failure since; 0 when none.
    int error() const { return error_; }
    // The file could not be opened because it (or its folder) does not exist.
    bool notFound() const;
    bool failed() const { return failed_; }

    // Reads the next line into `line` without its line end, keeping at most
    // `limit` bytes of it. False at the end of the file (or on a read error):
    // there was no further line.
    bool readLine(std::string& line, std::size_t limit = kMaxLineLength);
    // Reads up to `size` bytes; fewer only at the end of the file or on an
    // error.
    std::size_t read(char* buffer, std::size_t size);
    // Bytes of a file being read that are not read yet (a replay takes its
    // snapshot close to the end); none when the host cannot say.
    std::optional<std::size_t> bytesLeft() const;

    bool write(std::string_view bytes);
    // The text followed by CR LF.
    bool writeLine(std::string_view text);
    // Hands the buffered bytes to the host.
    bool flush();
    // Flushes and waits until the host has the content on its disk.
    bool sync();
    // Flushes and closes. False if anything written since the file was
    // opened did not reach the host.
    bool close();

private:
    bool fill();
    void fail(int error);

    int fd_ = -1;
    Mode mode_ = Mode::Read;
    FaultInjection* faults_ = nullptr;
    int error_ = 0;
    bool failed_ = false;
    bool atEnd_ = false;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // next unread byte (reading)
    std::size_t end_ = 0;    // end of the buffered bytes (reading and writing)
    std::size_t fetched_ = 0;  // bytes taken from the host (reading)
    mutable std::optional<std::size_t> size_;  // asked once
};

}  // namespace vtx
