// A temporary folder per test, with HOME and the XDG folders pointed into it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/string.h"
#include "platform/services.h"

namespace fwtest {

// A fresh temporary folder "<prefix>XXXXXX" made the current one, with HOME in it and
// the XDG data and config folders below it ("data", "config"); previous gets the folder
// that was current. Empty when no folder could be made.
inline std::filesystem::path EnterPrivateFolder(const std::string& prefix,
                                                std::filesystem::path& previous) {
    namespace fs = std::filesystem;
    previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    const fs::path dir = pattern;
    fs::current_path(dir);
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    return dir;
}

class TempDir {
public:
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "bwd-fw-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
        ::setenv("HOME", (path_ / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (path_ / "home/.local/share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path_ / "home/.config").c_str(), 1);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string S(const std::string& rel) const { return (path_ / rel).string(); }
    String P(const std::string& rel) const { return plat::FromUtf8(S(rel)); }

    void Write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / rel).parent_path());
        std::ofstream(path_ / rel, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(path_ / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(path_ / rel); }

private:
    std::filesystem::path path_;
};

class FileTest : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }
    TempDir dir;
};

}  // namespace fwtest
