// The single-instance lock: an exclusive record lock (fcntl) on a file in the per-user
// folder, so a second copy of the game cannot interleave its writes with the first one's.
// It belongs to the process: forked children do not hold it, and it ends with the process.
#pragma once

#include <string>

#include "platform/core/string.h"

namespace plat {

inline constexpr const char* kInstanceLockFileName = "bramblewick-deza.lock";

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on kInstanceLockFileName in folder, creating the folder (and its
    // missing parents) first. False only when another process holds the lock. When the
    // lock cannot be set up at all (the folder cannot be made, an unwritable disk) the
    // call says why on standard error and returns true: the start-up's own folder checks
    // report that case, and a player must not be told another copy is running.
    bool Acquire(const String& folder);
    // Gives the lock up; the process ending does the same.
    void Release();

    bool Held() const { return fd_ >= 0; }
    // The lock file's UTF-8 path while held, else empty.
    const std::string& Path() const { return path_; }
    // The open descriptor while held (for tests), else -1.
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    std::string path_;
};

// The lock held by Platform().system.
bool AcquireSingleInstanceLock(const String& folder);
void ReleaseSingleInstanceLock();

}  // namespace plat
