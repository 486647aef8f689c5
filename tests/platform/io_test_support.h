// Shared by the stream, file-system and save tests: a null platform and a temporary
// folder for each test.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/string.h"
#include "platform/services.h"
#include "system_test_support.h"

namespace iotest {

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets the umask for a scope and puts it back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t m) : old_(umask(m)) {}
    ~ScopedUmask() { umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

class IoTest : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }
    // A path inside the test's folder.
    String P(const std::string& rel) const { return plat::FromUtf8(dir_ / rel); }
    systest::TempDir dir_;
};

}  // namespace iotest
