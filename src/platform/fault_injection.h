// A plan of failures for the file layer, so that the paths on which reading
// or writing goes wrong can be tested: after a given number of successful
// writes (or reads) every further one fails, and creating, flushing to the
// disk or renaming can be made to fail; writes can also be lost, reported
// done without reaching the file, as a disk that lies does. The process can also be killed
// outright at a given step of writing (every write handed to the host,
// every flush to the disk, every step of a replacement), so that tests see
// what a crash at that instant leaves. A FileSystem owns one plan; the
// files it opens consult it. The default plan never fails.
#pragma once

#include <csignal>

namespace vtx {

struct FaultInjection {
    int writesBeforeFailure = -1;  // -1: writes never fail
    int readsBeforeFailure = -1;   // -1: reads never fail
    bool failCreate = false;       // creating or truncating a file fails
    bool failSync = false;         // flushing a file to the disk fails
    bool failRename = false;       // renaming (also the final step of a replacement) fails
    bool loseWrites = false;       // every write handed to the host is reported done but never stored
    int stepsBeforeKill = -1;      // -1: never; else the process dies (SIGKILL) at that step

    bool allowWrite() { return allow(writesBeforeFailure); }
    bool allowRead() { return allow(readsBeforeFailure); }
    // One step of writing is about to happen.
    void step() {
        if (!allow(stepsBeforeKill)) std::raise(SIGKILL);
    }

private:
    static bool allow(int& remaining) {
        if (remaining < 0) return true;
        if (remaining == 0) return false;
        --remaining;
        return true;
    }
};

}  // namespace vtx
