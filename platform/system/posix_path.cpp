/*
 * Wraps the POSIX calls for inspecting, resolving, creating and reading paths, reporting failure
 * through an empty string, Kind::None or false instead of an exception of its own.
 */
#include "platform/system/posix_path.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace plat::posix_path {

Kind KindOf(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as a Folder. None also covers a path that
    // cannot be examined, and File means anything that is not a folder.
    if (path.empty() || stat(path.c_str(), &st) != 0) return Kind::None;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
}

std::string RealPath(const std::string& path) {
    if (path.empty()) return {};
    // With a null buffer realpath allocates the result, which must be freed here after copying.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string out(resolved);
    std::free(resolved);
    return out;
}

std::string LexicallyNormal(const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        if (part == "..") {
            // A ".." cancels the part before it; at the root it is dropped. So "/a/../../b" gives
            // "/b", but "a/../../b" gives "../b".
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);  // a relative path may climb above its start
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) out += '/';
        out += parts[k];
    }
    return out.empty() ? "." : out;
}

std::string ExecutablePath() {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink cuts a long target silently and adds no terminator, so a completely full buffer
        // may be incomplete and is doubled for another try, up to 1 MiB.
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), n);
        if (buf.size() >= (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    if (KindOf(path) == Kind::Folder) return true;
    // Create each missing level from the top down, never writable by others (0755,
    // narrowed further by the umask).
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string prefix = path.substr(0, pos);
        // EEXIST is accepted for a file in the way too; the next mkdir or the final KindOf check
        // catches that.
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return KindOf(path) == Kind::Folder;
}

bool ReadSmallFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[4096];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        // Checked before appending, so out never exceeds maxBytes and a file of exactly that size
        // passes. After a failure out may hold the part already read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ok = false;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return ok;
}

}  // namespace plat::posix_path
