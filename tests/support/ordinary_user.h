// A test body run as an ordinary user, who can be refused a read (root reads a file of
// mode 000 all the same): as it is, or, for root, in a child process that has given the
// folder to "nobody" and become it. The child's failures fail the test.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace bwdtest {

// False when it cannot be done (no "nobody", no fork, no dropping the rights): the
// caller skips.
inline bool AsOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body) {
    constexpr int kCannotDrop = 77;
    if (::geteuid() != 0) {
        body();
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::error_code ec;
        ::lchown(folder.c_str(), nobody->pw_uid, nobody->pw_gid);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
            ::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0 || ::geteuid() == 0)
            ::_exit(kCannotDrop);
        // A display's runtime folder belongs to root.
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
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
