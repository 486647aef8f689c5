#include "platform/system/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/services.h"
#include "platform/system/posix_path.h"
#include "platform/system/system_services.h"

namespace plat {

bool InstanceLock::Acquire(const String& folder) {
    std::string dir = ToUtf8(folder);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string path = dir + "/" + kInstanceLockFileName;
    if (Held()) {
        // flock locks belong to the open file, so taking it again through a second
        // descriptor would refuse ourselves.
        if (path == path_) return true;
        Release();
    }
    if (!posix_path::MakeFolders(dir)) {
        std::fprintf(stderr, "Cannot create %s for the instance lock: %s\n", dir.c_str(),
                     std::strerror(errno));
        return true;
    }
    // Close-on-exec: a browser started by the game must not keep the lock alive.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "Cannot open the instance lock %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return true;
    }
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return false;
        std::fprintf(stderr, "Cannot lock %s: %s\n", path.c_str(), std::strerror(err));
        return true;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // closing the only descriptor drops the lock; the file stays
    fd_ = -1;
    path_.clear();
}

bool AcquireSingleInstanceLock(const String& folder) {
    return Platform().system->instanceLock().Acquire(folder);
}

void ReleaseSingleInstanceLock() {
    Platform().system->instanceLock().Release();
}

}  // namespace plat
