// The damage a file of the player's may come to, put in place for a test: missing,
// empty, cut in half, random bytes, huge, unreadable, a folder or a link loop in its
// place. A fingerprint of what lies at the path tells whether a start left it alone,
// and the peak memory tells whether a huge file was read whole.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace bwdtest {

enum class Damage { Missing, Empty, Half, Random, Huge, Unreadable, Folder, LinkLoop };

inline const std::vector<Damage>& AllDamage() {
    static const std::vector<Damage> all = {Damage::Missing, Damage::Empty,   Damage::Half,
                                            Damage::Random,  Damage::Huge,    Damage::Unreadable,
                                            Damage::Folder,  Damage::LinkLoop};
    return all;
}

inline const char* Describe(Damage d) {
    switch (d) {
        case Damage::Missing:
            return "missing";
        case Damage::Empty:
            return "empty";
        case Damage::Half:
            return "half";
        case Damage::Random:
            return "random";
        case Damage::Huge:
            return "huge";
        case Damage::Unreadable:
            return "unreadable";
        case Damage::Folder:
            return "a folder in its place";
        case Damage::LinkLoop:
            return "a link loop in its place";
    }
    return "?";
}

// Something is there that cannot be read (as opposed to a file that reads, damaged).
inline bool IsUnreadable(Damage d) {
    return d == Damage::Unreadable || d == Damage::Folder || d == Damage::LinkLoop;
}

// Whether a test cannot make it: only an ordinary user can be refused a read. Says so,
// naming what stands in for it.
inline bool CannotMake(Damage d, const char* what) {
    if (d != Damage::Unreadable || ::geteuid() != 0) return false;
    std::cout << "[ note ] running as root: no unreadable " << what
              << " can be made; the folder and the link loop stand in for it\n";
    return true;
}

// The size of the huge file: far beyond any record, cheap to make (a sparse file).
inline constexpr std::uintmax_t kHugeFileSize = std::uintmax_t(64) << 20;

// Puts the damage at path, given what a good file holds; the folder must exist.
inline void PutDamage(const std::filesystem::path& path, Damage d, const std::string& good) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(path, ec);
    const auto write = [&](const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    switch (d) {
        case Damage::Missing:
            break;
        case Damage::Empty:
            write("");
            break;
        case Damage::Half:
            write(good.substr(0, good.size() / 2));
            break;
        case Damage::Random: {
            std::mt19937 random(2027);
            std::string bytes(good.size() < 64 ? 64 : good.size(), '\0');
            for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
            write(bytes);
            break;
        }
        case Damage::Huge:
            write("");
            fs::resize_file(path, kHugeFileSize);
            break;
        case Damage::Unreadable:
            write(good);
            ::chmod(path.c_str(), 0);
            break;
        case Damage::Folder:
            fs::create_directories(path);
            break;
        case Damage::LinkLoop:
            fs::create_symlink(path.filename(), path);
            break;
    }
}

// What lies at the path, to compare before and after.
inline std::string Fingerprint(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISDIR(st.st_mode)) return "folder";
    std::string print = "file of " + std::to_string(st.st_size) + " bytes, mode " +
                        std::to_string(st.st_mode & 07777) + ", changed " +
                        std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec) + ", inode " + std::to_string(st.st_ino);
    if (st.st_size < (1 << 20) && (st.st_mode & 0400)) {
        std::ifstream in(path, std::ios::binary);
        print += ": " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return print;
}

// The most memory this process has held so far, in bytes.
inline std::uint64_t PeakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::uint64_t(usage.ru_maxrss) * 1024;
}

}  // namespace bwdtest
