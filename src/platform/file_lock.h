// An advisory lock on a host file, held while the object lives: the way one
// running program tells another that a folder's working files are in use.
// The lock goes with the process, so a program that dies leaves it free.
//
// The lock file is the user's own: it is never opened through a symbolic
// link, and one that belongs to another user is not taken (that user's
// program may remove or replace it at will). A file removed by a program
// that let go of it while this one waited is not a lock: the name is
// looked at again after locking.
#pragma once

#include <string>

namespace vtx {

class FileLock {
public:
    // Foreign: the name is a link, not a plain file, or another user's.
    enum class Status { Held, InUse, Foreign, Failed };

    FileLock() = default;
    // Creates the file if need be and takes the lock without waiting.
    explicit FileLock(const std::string& hostPath);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    int error() const { return error_; }  // the host's error number when Failed
    // The user the lock file belongs to, when it exists.
    unsigned owner() const { return owner_; }

    // Removes the lock file, then lets go of the lock.
    void removeAndRelease(const std::string& hostPath);

private:
    void release();
    Status lockOnce(const std::string& hostPath);

    int fd_ = -1;
    Status status_ = Status::Failed;
    int error_ = 0;
    unsigned owner_ = 0;
};

}  // namespace vtx
