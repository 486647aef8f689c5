// A test body run as an ordinary user, who can be refused a read (root reads a file of
// mode 000 all the same): as it is, or, for root, in a child process that has given up
// root's power to read, write and search past a file's mode. The child's failures fail
// the test.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace bwdtest {

// Takes from this process CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, for good: from then
// on a file's mode bits hold for it as for an ordinary user. It stays root otherwise, so
// it still reads the build's data wherever the clone lies (a clone in /root is closed to
// "nobody").
inline bool DropReadPastModes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, caps) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const std::uint32_t bit = 1u << (cap % 32);
        caps[cap / 32].effective &= ~bit;
        caps[cap / 32].permitted &= ~bit;
        caps[cap / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, caps) == 0;
}

// False when it cannot be done (no fork, no dropping the capabilities): the caller skips.
inline bool AsOrdinaryUser(const std::function<void()>& body) {
    constexpr int kCannotDrop = 77;
    if (::geteuid() != 0) {
        body();
        return true;
    }
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (!DropReadPastModes()) ::_exit(kCannotDrop);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run as an ordinary user failed (status " << status << ")";
    return true;
}

}  // namespace bwdtest
