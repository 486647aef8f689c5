#include "platform/io/save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/io/file_stream.h"
#include "platform/io/filesystem.h"

namespace plat {

namespace {

// The folder part of a UTF-8 path ("." for a bare name).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
    close(fd);
    return ok;
}

class SaveStream : public io_detail::FileStream {
public:
    SaveStream(std::FILE* file, std::string temp, std::string target)
        : FileStream(file, false, true), temp_(std::move(temp)), target_(std::move(target)) {}
    ~SaveStream() override { Discard(); }

    bool Close() override {
        if (done_) return committed_;
        done_ = true;
        const bool written =
            File() && Sync() && fchmod(fileno(File()), FileModeForNewFiles()) == 0 && CloseFile();
        if (!written) {
            Discard();
            return false;
        }
        if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
            unlink(temp_.c_str());
            return false;
        }
        // The rename is durable once the folder's entry is on the disk; the new file is
        // in place either way, so a failing folder sync does not undo the save.
        SyncFolder(FolderOf(target_));
        committed_ = true;
        return true;
    }

private:
    void Discard() {
        if (committed_) return;
        CloseFile();
        if (!temp_.empty()) unlink(temp_.c_str());
        temp_.clear();
        done_ = true;
    }

    std::string temp_, target_;
    bool done_ = false, committed_ = false;
};

}  // namespace

Ref<Stream> OpenSaveStream(const String& path) {
    if (path.empty() || path.back() == u'/') return nullptr;
    const std::string target = ToUtf8(path);
    // Never replace a folder.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
    const size_t slash = target.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                       "." + target.substr(slash == std::string::npos ? 0 : slash + 1) +
                       ".tmp-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(temp.c_str());
        return nullptr;
    }
    return std::make_shared<SaveStream>(f, std::move(temp), target);
}

bool SaveFileAtomically(const String& path, std::span<const uint8_t> bytes) {
    Ref<Stream> s = OpenSaveStream(path);
    if (!s) return false;
    if (s->Write(bytes.data(), bytes.size()) != bytes.size()) return false;  // discarded
    return s->Close();
}

}  // namespace plat
