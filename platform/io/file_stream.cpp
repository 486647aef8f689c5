#include "platform/io/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/save.h"

namespace plat::io_detail {

FileStream::FileStream(std::FILE* file, bool readable, bool writable)
    : file_(file), readable_(readable), writable_(writable) {}

FileStream::~FileStream() {
    CloseFile();
}

void FileStream::Switch(Last next) {
    // C streams need a positioning call between reading and writing.
    if (last_ != Last::None && last_ != next) std::fseek(file_, 0, SEEK_CUR);
    last_ = next;
}

size_t FileStream::Read(void* buf, size_t n) {
    if (!file_ || !readable_ || n == 0) return 0;
    Switch(Last::Read);
    return std::fread(buf, 1, n, file_);
}

String FileStream::ReadLine() {
    String line;
    if (!file_ || !readable_) return line;
    Switch(Last::Read);
    flockfile(file_);
    for (int c = getc_unlocked(file_); c != EOF; c = getc_unlocked(file_)) {
        if (c == '\n' || c == 0) break;
        if (c != '\r') line += static_cast<char16_t>(c);
    }
    funlockfile(file_);
    return line;
}

size_t FileStream::Write(const void* buf, size_t n) {
    if (!file_ || !writable_ || n == 0) return 0;
    Switch(Last::Write);
    const size_t done = std::fwrite(buf, 1, n, file_);
    if (done != n) failed_ = true;
    return done;
}

bool FileStream::Eof() {
    if (!file_) return true;
    if (!readable_) return Pos() >= Size();
    Switch(Last::Read);
    const int c = std::getc(file_);
    if (c == EOF) {
        std::clearerr(file_);
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

int64_t FileStream::Pos() {
    if (!file_) return 0;
    const off_t p = ftello(file_);
    return p < 0 ? 0 : static_cast<int64_t>(p);
}

int64_t FileStream::Seek(int64_t pos) {
    if (!file_) return -1;
    if (pos < 0) pos = 0;
    if (fseeko(file_, static_cast<off_t>(pos), SEEK_SET) != 0) return -1;
    last_ = Last::None;
    return Pos();
}

int64_t FileStream::Size() {
    if (!file_) return 0;
    if (writable_) std::fflush(file_);  // the size must count buffered writes
    struct stat st {};
    if (fstat(fileno(file_), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_size);
}

bool FileStream::Flush() {
    if (!file_) return false;
    if (std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

bool FileStream::Sync() {
    if (!Flush()) return false;
    return fsync(fileno(file_)) == 0;
}

bool FileStream::CloseFile() {
    if (!file_) return false;
    const bool ok = std::fclose(file_) == 0 && !failed_;
    file_ = nullptr;
    return ok;
}

bool FileStream::Close() {
    return CloseFile();
}

}  // namespace plat::io_detail

namespace plat {

Ref<Stream> OpenFile(const String& path, OpenMode mode) {
    if (path.empty()) return nullptr;
    if (mode == OpenMode::Save) return OpenSaveStream(path);
    const std::string p = ToUtf8(path);
    // Opened by hand rather than by fopen: a created file gets 0644 at most
    // (fopen would make it 0666 narrowed only by the umask), and a pipe in
    // a file's place cannot block the open (O_NONBLOCK) before it is refused below.
    // Close-on-exec: the descriptor is not inherited by children (the browser opener).
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const char* how = "rb";
    bool readable = true, writable = false;
    switch (mode) {
        case OpenMode::Read:
            flags |= O_RDONLY;
            break;
        case OpenMode::Write:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            how = "wb", readable = false, writable = true;
            break;
        case OpenMode::Append:
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            how = "ab", readable = false, writable = true;
            break;
        case OpenMode::ReadWrite:
            flags |= O_RDWR;
            how = "r+b", writable = true;
            break;
        case OpenMode::Save:
            break;
    }
    // Only a regular file is a file: a folder opens for reading on Linux, and a pipe or
    // a device is no file of the game's. Checked before anything is cut.
    struct stat st {};
    if (stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
    const int fd = open(p.c_str(), flags & ~O_TRUNC, 0644);  // the kernel applies the umask
    if (fd < 0) return nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        ((flags & O_TRUNC) && ftruncate(fd, 0) != 0)) {
        close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, how);
    if (!f) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<io_detail::FileStream>(f, readable, writable);
}

}  // namespace plat
