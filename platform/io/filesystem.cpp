#include "platform/io/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/string_util.h"
#include "platform/io/save.h"
#include "platform/io/stream.h"
#include "platform/system/posix_path.h"

namespace plat {

namespace {

// The widest modes the game gives what it creates; the umask narrows them further.
constexpr unsigned kWidestFileMode = 0644;
constexpr unsigned kWidestFolderMode = 0755;

bool StatOf(const String& path, struct stat& st) {
    if (path.empty()) return false;
    return stat(ToUtf8(path).c_str(), &st) == 0;
}

unsigned CurrentUmask() {
    // /proc tells the umask without changing it (umask() itself can only be read by
    // setting it, which races with other threads creating files).
    std::string status;
    if (posix_path::ReadSmallFile("/proc/self/status", status, 1u << 16)) {
        const size_t at = status.find("\nUmask:");
        if (at != std::string::npos)
            return std::strtoul(status.c_str() + at + 7, nullptr, 8) & 0777;
    }
    const mode_t old = umask(022);
    umask(old);
    return old & 0777;
}

String WithoutTrailingSlashes(String p) {
    while (p.size() > 1 && p.back() == u'/') p.pop_back();
    return p;
}

bool DeleteTree(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
    DIR* d = opendir(path.c_str());
    if (!d) return false;
    bool ok = true;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        ok = DeleteTree(path + "/" + name) && ok;
    }
    closedir(d);
    return rmdir(path.c_str()) == 0 && ok;
}

// The index of the '.' that starts the extension of the last path element, or npos.
size_t ExtDot(const String& path) {
    const size_t dot = path.rfind(u'.');
    const size_t slash = path.rfind(u'/');
    if (dot == String::npos || (slash != String::npos && dot < slash)) return String::npos;
    return dot;
}

}  // namespace

int FileType(const String& path) {
    struct stat st {};
    if (!StatOf(path, st)) return kFileNone;
    if (S_ISDIR(st.st_mode)) return kFileFolder;
    return S_ISREG(st.st_mode) ? kFileRegular : kFileNone;
}

int64_t FileSize(const String& path) {
    struct stat st {};
    if (!StatOf(path, st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t FileTime(const String& path) {
    struct stat st {};
    if (!StatOf(path, st)) return 0;
    return static_cast<int64_t>(st.st_mtime);
}

FileHead ReadFileHead(const String& path, size_t limit) {
    FileHead head;
    if (path.empty()) return head;
    const std::string p = ToUtf8(path);
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) {
        // Only "nothing there" is missing; a folder on the way that cannot be searched
        // hides a file that may well exist.
        if (errno != ENOENT && errno != ENOTDIR) head.outcome = ReadOutcome::Unreadable;
        return head;
    }
    // O_NONBLOCK: opening a pipe for reading would wait for a writer for ever.
    const int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) head.outcome = ReadOutcome::Unreadable;  // ENOENT: a dead link
        return head;
    }
    head.outcome = ReadOutcome::Unreadable;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return head;
    }
    const size_t wanted = static_cast<size_t>(std::min<int64_t>(st.st_size, int64_t(limit)));
    head.bytes.resize(wanted);
    size_t got = 0;
    while (got < wanted) {
        const ssize_t n = read(fd, head.bytes.data() + got, wanted - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            head.bytes.clear();
            return head;
        }
        if (n == 0) break;  // the file shrank meanwhile
        got += static_cast<size_t>(n);
    }
    close(fd);
    head.bytes.resize(got);
    head.size = static_cast<int64_t>(st.st_size);
    head.outcome = ReadOutcome::Read;
    return head;
}

bool CreateFile(const String& path) {
    if (path.empty()) return false;
    const int fd =
        open(ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kWidestFileMode);
    if (fd < 0) return false;
    return close(fd) == 0;
}

bool CopyFile(const String& from, const String& to) {
    if (FileType(from) != kFileRegular) return false;
    Ref<Stream> in = OpenFile(from, OpenMode::Read);
    if (!in) return false;
    Ref<Stream> out = OpenSaveStream(to);
    if (!out) return false;
    const int64_t size = in->Size();
    int64_t copied = 0;
    char chunk[65536];
    for (;;) {
        const size_t n = in->Read(chunk, sizeof chunk);
        if (n == 0) break;
        if (out->Write(chunk, n) != n) return false;  // the copy is discarded
        copied += static_cast<int64_t>(n);
    }
    in->Close();
    if (copied != size) return false;  // a read error cut the copy short: discard it
    return out->Close();
}

bool DeleteFile(const String& path) {
    if (FileType(path) != kFileRegular) return false;
    return unlink(ToUtf8(path).c_str()) == 0;
}

bool CreateFolder(const String& path, bool recursive) {
    if (path.empty()) return false;
    const std::string p = ToUtf8(WithoutTrailingSlashes(path));
    if (recursive) return posix_path::MakeFolders(p);
    mkdir(p.c_str(), kWidestFolderMode);  // narrowed by the umask
    return posix_path::KindOf(p) == posix_path::Kind::Folder;
}

bool DeleteFolder(const String& path, bool recursive) {
    if (FileType(path) != kFileFolder) return false;
    const std::string p = ToUtf8(WithoutTrailingSlashes(path));
    if (recursive) return DeleteTree(p);
    return rmdir(p.c_str()) == 0;
}

std::optional<std::vector<String>> ListFolder(const String& path) {
    if (path.empty()) return std::nullopt;
    DIR* d = opendir(ToUtf8(path).c_str());
    if (!d) return std::nullopt;
    std::vector<String> names;
    bool dot = false, dotdot = false;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        dot = dot || name == ".";
        dotdot = dotdot || name == "..";
        names.push_back(FromUtf8(name));
    }
    closedir(d);
    // Every Linux file system yields both; callers that skip them rely on their
    // presence, so a file system that does not still lists them.
    if (!dotdot) names.insert(names.begin(), S(".."));
    if (!dot) names.insert(names.begin(), S("."));
    return names;
}

String RealPath(const String& path) {
    return FromUtf8(posix_path::RealPath(ToUtf8(path)));
}

String ExecutablePath() {
    return FromUtf8(posix_path::ExecutablePath());
}

String StripDir(const String& path) {
    const size_t slash = path.rfind(u'/');
    return slash == String::npos ? path : path.substr(slash + 1);
}

String ExtractDir(const String& path) {
    const size_t slash = path.rfind(u'/');
    if (slash == String::npos) return {};
    return slash == 0 ? S("/") : path.substr(0, slash);
}

String ExtractExt(const String& path) {
    const size_t dot = ExtDot(path);
    return dot == String::npos ? String() : path.substr(dot + 1);
}

String StripExt(const String& path) {
    const size_t dot = ExtDot(path);
    return dot == String::npos ? path : path.substr(0, dot);
}

String StripAll(const String& path) {
    return StripExt(StripDir(path));
}

String JoinPath(const String& folder, const String& name) {
    if (folder.empty()) return name;
    if (folder.back() == u'/') return folder + name;
    return folder + u'/' + name;
}

unsigned FileModeForNewFiles() {
    return kWidestFileMode & ~CurrentUmask();
}

unsigned FolderModeForNewFolders() {
    return kWidestFolderMode & ~CurrentUmask();
}

bool ShareFile(const String& path) {
    if (path.empty()) return false;
    const std::string p = ToUtf8(path);
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return false;  // never change what a link points to
    const unsigned mode = S_ISDIR(st.st_mode) ? FolderModeForNewFolders() : FileModeForNewFiles();
    return chmod(p.c_str(), mode) == 0;
}

void ShareFoldersUpTo(const String& path, const String& top) {
    const String limit = WithoutTrailingSlashes(top);
    if (limit.empty()) return;
    const String below = limit == u"/" ? limit : limit + u'/';
    String p = WithoutTrailingSlashes(path);
    // Only folders strictly inside top; ".." could climb out of it, so such a path is
    // refused whole.
    if (Contains(p + u'/', S("/../")) || Contains(p + u'/', S("/./"))) return;
    while (p.size() > below.size() && StartsWith(p, below)) {
        ShareFile(p);
        p = ExtractDir(p);
    }
}

}  // namespace plat
