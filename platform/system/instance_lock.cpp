#include "platform/system/instance_lock.h"

#include <fcntl.h>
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
        // Opening the file a second time and closing it would drop the process's lock.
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
    // A record lock of the process, not of the open file: a child forked without exec
    // does not share it, so a copy killed while such a child lives leaves no orphan
    // holding the lock and turning the next start away.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    int rc;
    while ((rc = fcntl(fd, F_SETLK, &whole)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int err = errno;
        close(fd);
        if (err == EAGAIN || err == EACCES) return false;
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
