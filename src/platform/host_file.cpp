#include "platform/host_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/fault_injection.h"

namespace vtx {

namespace {
constexpr std::size_t kBufferSize = 8192;
}

HostFile::HostFile(int fd, Mode mode, FaultInjection* faults)
    : fd_(fd), mode_(mode), faults_(faults), buffer_(new char[kBufferSize]) {}

HostFile::HostFile(HostFile&& other) noexcept { *this = std::move(other); }

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this == &other) return *this;
    if (isOpen()) close();
    fd_ = std::exchange(other.fd_, -1);
    mode_ = other.mode_;
    faults_ = other.faults_;
    error_ = other.error_;
    failed_ = other.failed_;
    atEnd_ = other.atEnd_;
    buffer_ = std::move(other.buffer_);
    begin_ = std::exchange(other.begin_, 0);
    end_ = std::exchange(other.end_, 0);
    fetched_ = std::exchange(other.fetched_, 0);
    size_ = std::exchange(other.size_, std::nullopt);
    return *this;
}

HostFile::~HostFile() {
    if (isOpen()) close();
}

std::optional<std::size_t> HostFile::bytesLeft() const {
    if (!isOpen() || mode_ != Mode::Read) return std::nullopt;
    if (!size_) {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        size_ = std::size_t(st.st_size);
    }
    const std::size_t position = fetched_ - (end_ - begin_);
    return *size_ > position ? *size_ - position : 0;
}

bool HostFile::notFound() const { return !isOpen() && (error_ == ENOENT || error_ == ENOTDIR); }

void HostFile::fail(int error) {
    if (!failed_) error_ = error;
    failed_ = true;
}

bool HostFile::fill() {
    begin_ = end_ = 0;
    if (atEnd_ || failed_ || !isOpen() || mode_ != Mode::Read) return false;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
        if (got > 0) {
            end_ = std::size_t(got);
            fetched_ += std::size_t(got);
            return true;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        fail(errno);
        return false;
    }
}

bool HostFile::readLine(std::string& line, std::size_t limit) {
    line.clear();
    if (!isOpen() || mode_ != Mode::Read) return false;
    if (faults_ && !faults_->allowRead()) {
        fail(EIO);
        return false;
    }
    // One byte beyond the limit is kept, so that the CR of a CR LF right
    // after `limit` bytes can be told from text.
    const std::size_t keep = limit == kWholeLine ? limit : limit + 1;
    bool any = false;
    bool endedWithLf = false;
    char last = 0;
    while (!endedWithLf) {
        if (begin_ == end_ && !fill()) break;
        const char* start = buffer_.get() + begin_;
        std::size_t available = end_ - begin_;
        auto* lf = static_cast<const char*>(std::memchr(start, '\n', available));
        std::size_t chunk = lf ? std::size_t(lf - start) : available;
        if (chunk > 0) {
            if (line.size() < keep) line.append(start, std::min(chunk, keep - line.size()));
            last = start[chunk - 1];
        }
        begin_ += chunk;
        any = any || chunk > 0;
        if (lf) {
            ++begin_;
            endedWithLf = true;
            any = true;
        }
    }
    if (!any) return false;
    // `line` holds the first bytes of the line; when the line's final byte
    // was a CR (of CR LF, or the last byte of the file) and it lies within
    // what was kept, it is not text.
    bool kept = line.size() < keep;
    if (last == '\r' && kept && !line.empty()) line.pop_back();
    if (line.size() > limit) line.resize(limit);
    return true;
}

std::size_t HostFile::read(char* buffer, std::size_t size) {
    if (!isOpen() || mode_ != Mode::Read) return 0;
    if (faults_ && !faults_->allowRead()) {
        fail(EIO);
        return 0;
    }
    std::size_t done = 0;
    while (done < size) {
        if (begin_ == end_ && !fill()) break;
        std::size_t chunk = std::min(size - done, end_ - begin_);
        std::memcpy(buffer + done, buffer_.get() + begin_, chunk);
        begin_ += chunk;
        done += chunk;
    }
    return done;
}

bool HostFile::write(std::string_view bytes) {
    if (!isOpen() || mode_ != Mode::Write || failed_) return false;
    if (faults_ && !faults_->allowWrite()) {
        fail(EIO);
        return false;
    }
    while (!bytes.empty()) {
        if (end_ == kBufferSize && !flush()) return false;
        std::size_t chunk = std::min(bytes.size(), kBufferSize - end_);
        std::memcpy(buffer_.get() + end_, bytes.data(), chunk);
        end_ += chunk;
        bytes.remove_prefix(chunk);
    }
    return true;
}

bool HostFile::writeLine(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text);
    line.append("\r\n");
    return write(line);
}

bool HostFile::flush() {
    if (!isOpen() || mode_ != Mode::Write) return false;
    std::size_t done = 0;
    while (!failed_ && done < end_) {
        if (faults_) faults_->step();
        if (faults_ && faults_->loseWrites) break;
        ssize_t put = ::write(fd_, buffer_.get() + done, end_ - done);
        if (put > 0) {
            done += std::size_t(put);
        } else if (put == 0) {
            fail(EIO);
        } else if (errno != EINTR) {
            fail(errno);
        }
    }
    end_ = 0;
    return !failed_;
}

bool HostFile::sync() {
    if (!flush()) return false;
    if (faults_ && faults_->failSync) {
        fail(EIO);
        return false;
    }
    if (faults_) faults_->step();
    if (::fsync(fd_) != 0) fail(errno);
    return !failed_;
}

bool HostFile::close() {
    if (!isOpen()) return false;
    if (mode_ == Mode::Write) flush();
    if (::close(std::exchange(fd_, -1)) != 0 && mode_ == Mode::Write) fail(errno);
    buffer_.reset();
    begin_ = end_ = 0;
    return !failed_;
}

}  // namespace vtx
