#include "platform/io/save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/io/file_stream.h"
#include "platform/io/filesystem.h"
#include "platform/services.h"

namespace plat {

namespace {

// The temporary file's name: "." + the target's name + kTempMark + kTempLetters
// letters or digits (what mkostemp puts in place of the X's).
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempLetters = 6;

bool IsSaveLeftoverName(std::string_view name) {
    const size_t least = 1 + 1 + kTempMark.size() + kTempLetters;  // a one-letter target
    if (name.size() < least || name[0] != '.') return false;
    const std::string_view mark = name.substr(name.size() - kTempLetters - kTempMark.size());
    if (mark.substr(0, kTempMark.size()) != kTempMark) return false;
    for (const char c : mark.substr(kTempMark.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The folder part of a UTF-8 path ("." for a bare name).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Whether a test's fault hook fails this step; never asked when no hook is set, and
// never installs the registry on its own.
bool Faulted(SaveStep step, uint64_t written) {
    if (!PlatformInstalled()) return false;
    const auto& hook = Platform().saveFault;
    return hook && hook(step, written);
}

bool FaultHookSet() {
    return PlatformInstalled() && Platform().saveFault != nullptr;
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

    size_t Write(const void* buf, size_t n) override {
        if (!FaultHookSet()) return FileStream::Write(buf, n);
        const auto* bytes = static_cast<const uint8_t*>(buf);
        size_t done = 0;
        while (done < n && !faulted_) {
            if (!FileStream::Flush() || Faulted(SaveStep::Write, uint64_t(Pos()))) {
                faulted_ = true;
                break;
            }
            const size_t piece = std::min(kSaveFaultPiece, n - done);
            const size_t wrote = FileStream::Write(bytes + done, piece);
            done += wrote;
            if (wrote != piece) break;
        }
        return done;
    }

    bool Close() override {
        if (done_) return committed_;
        done_ = true;
        const bool written = File() && !faulted_ && !Faulted(SaveStep::Written, uint64_t(Pos())) &&
                             Sync() && fchmod(fileno(File()), FileModeForNewFiles()) == 0 &&
                             !Faulted(SaveStep::Synced, uint64_t(Pos())) && CloseFile();
        if (!written) {
            Discard();
            return false;
        }
        if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
            unlink(temp_.c_str());
            return false;
        }
        Faulted(SaveStep::Renamed, 0);  // the file is in place: only a point to stop at
        // The rename is durable once the folder's entry is on the disk; the new file is
        // in place either way, so a failing folder sync does not undo the save.
        SyncFolder(FolderOf(target_));
        committed_ = true;
        Faulted(SaveStep::FolderSynced, 0);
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
    bool faulted_ = false;  // the fault hook failed a write
};

}  // namespace

Ref<Stream> OpenSaveStream(const String& path) {
    if (path.empty() || path.back() == u'/') return nullptr;
    const std::string target = ToUtf8(path);
    // Never replace a folder.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
    if (Faulted(SaveStep::Open, 0)) return nullptr;
    const size_t slash = target.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                       "." + target.substr(slash == std::string::npos ? 0 : slash + 1) +
                       std::string(kTempMark) + std::string(kTempLetters, 'X');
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

int RemoveSaveLeftovers(const String& folder) {
    if (folder.empty()) return 0;
    std::string dir = ToUtf8(folder);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = readdir(d)) {
        if (!IsSaveLeftoverName(e->d_name)) continue;
        const std::string path = dir + "/" + e->d_name;
        struct stat st {};
        // lstat: a link of that name is not ours; it is left alone like anything else.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
            ++removed;
    }
    closedir(d);
    return removed;
}

bool SaveFileAtomically(const String& path, std::span<const uint8_t> bytes) {
    Ref<Stream> s = OpenSaveStream(path);
    if (!s) return false;
    if (s->Write(bytes.data(), bytes.size()) != bytes.size()) return false;  // discarded
    return s->Close();
}

}  // namespace plat
