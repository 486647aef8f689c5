// A temporary folder per test, with HOME and the XDG folders pointed into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/string.h"
#include "platform/services.h"
#include "tests/support/temp_home.h"

namespace fwtest {

class TempDir {
public:
    TempDir()
        : home_(
              "bwd-fw-",
              {.home = "home", .data = "home/.local/share", .config = "home/.config", .cache = {}}),
          path_(home_.path()) {}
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
    bwdtest::TempHome home_;
    std::filesystem::path path_;
};

class FileTest : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }
    TempDir dir;
};

}  // namespace fwtest
