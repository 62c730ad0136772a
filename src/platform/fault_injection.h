// A plan of failures for the file layer, so that the paths on which reading
// or writing goes wrong can be tested: after a given number of successful
// writes (or reads) every further one fails, and creating, flushing to the
// disk or renaming can be made to fail. A FileSystem owns one plan; the
// files it opens consult it. The default plan never fails.
#pragma once

namespace vtx {

struct FaultInjection {
    int writesBeforeFailure = -1;  // -1: writes never fail
    int readsBeforeFailure = -1;   // -1: reads never fail
    bool failCreate = false;       // creating or truncating a file fails
    bool failSync = false;         // flushing a file to the disk fails
    bool failRename = false;       // renaming (also the final step of a replacement) fails

    bool allowWrite() { return allow(writesBeforeFailure); }
    bool allowRead() { return allow(readsBeforeFailure); }

private:
    static bool allow(int& remaining) {
        if (remaining < 0) return true;
        if (remaining == 0) return false;
        --remaining;
        return true;
    }
};

}  // namespace vtx
