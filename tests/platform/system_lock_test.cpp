#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/services.h"
#include "platform/system/instance_lock.h"
#include "platform/system/system_services.h"
#include "system_test_support.h"

namespace {

// Runs body in a forked child and returns its exit code (-1 when it did not exit).
template <typename F>
int InChild(F body) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A second copy of the game: a fresh lock object in another process.
int TryLockInChild(const std::string& folder) {
    return InChild([&] {
        plat::InstanceLock other;
        return other.Acquire(plat::FromUtf8(folder)) ? 0 : 1;
    });
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        folder_ = tmp_ / "Corvantis Games/Bramblewick Deza/CorvantisGames";
    }
    void TearDown() override { plat::ShutdownPlatform(); }
    systest::TempDir tmp_;
    std::string folder_;
};

TEST_F(InstanceLockTest, SecondProcessIsRefusedWhileHeld) {
    ASSERT_TRUE(plat::AcquireSingleInstanceLock(plat::FromUtf8(folder_)));
    // The first run had no per-user folder yet: it was created for the lock.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ + "/" + plat::kInstanceLockFileName));
    EXPECT_EQ(TryLockInChild(folder_), 1);
    // Asking again in the same process keeps the lock rather than refusing itself.
    EXPECT_TRUE(plat::AcquireSingleInstanceLock(plat::FromUtf8(folder_ + "/")));
    EXPECT_EQ(TryLockInChild(folder_), 1);

    plat::ReleaseSingleInstanceLock();
    EXPECT_EQ(TryLockInChild(folder_), 0);
}

TEST_F(InstanceLockTest, ProcessExitReleasesTheLock) {
    // A copy that takes the lock and ends without releasing it.
    ASSERT_EQ(
        InChild([&] { return plat::AcquireSingleInstanceLock(plat::FromUtf8(folder_)) ? 0 : 1; }),
        0);
    EXPECT_TRUE(plat::AcquireSingleInstanceLock(plat::FromUtf8(folder_)));
    // The registry shutting down (the end of the game) gives it up as well.
    plat::ShutdownPlatform();
    EXPECT_EQ(TryLockInChild(folder_), 0);
}

// A copy killed while a forked child of it lives on (the system alert runs in one): the
// child does not keep the lock, so the next start is not turned away as a second copy.
TEST_F(InstanceLockTest, AForkedChildOfAKilledCopyDoesNotKeepTheLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    fflush(nullptr);
    const pid_t copy = fork();
    if (copy == 0) {
        if (!plat::AcquireSingleInstanceLock(plat::FromUtf8(folder_))) _exit(3);
        const pid_t alert = fork();
        if (alert == 0) {
            // The alert's child: it lives on after its parent was killed.
            sleep(20);
            _exit(0);
        }
        (void)!write(ready[1], &alert, sizeof alert);
        pause();
        _exit(0);
    }
    close(ready[1]);
    pid_t alert = -1;
    ASSERT_EQ(read(ready[0], &alert, sizeof alert), ssize_t(sizeof alert));
    close(ready[0]);
    kill(copy, SIGKILL);
    int status = 0;
    waitpid(copy, &status, 0);
    EXPECT_EQ(TryLockInChild(folder_), 0) << "the next start takes the lock";
    kill(alert, SIGKILL);
}

TEST_F(InstanceLockTest, DescriptorIsNotInheritedAcrossExec) {
    plat::InstanceLock& lock = plat::Platform().system->instanceLock();
    ASSERT_TRUE(lock.Acquire(plat::FromUtf8(folder_)));
    ASSERT_TRUE(lock.Held());
    EXPECT_EQ(lock.Path(), folder_ + "/" + plat::kInstanceLockFileName);
    const int flags = fcntl(lock.Descriptor(), F_GETFD);
    ASSERT_GE(flags, 0);
    EXPECT_NE(flags & FD_CLOEXEC, 0);
}

TEST_F(InstanceLockTest, UtfEightFolderAndUmaskMode) {
    const std::string folder = tmp_ / "José/.local/share/Corvantis Games";
    const mode_t old = umask(022);
    ASSERT_TRUE(plat::AcquireSingleInstanceLock(plat::FromUtf8(folder)));
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat((folder + "/" + plat::kInstanceLockFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(TryLockInChild(folder), 1);
}

TEST_F(InstanceLockTest, UnusableFolderDoesNotClaimAnotherCopy) {
    systest::WriteFile(tmp_ / "plainfile", "x");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(plat::AcquireSingleInstanceLock(plat::FromUtf8(tmp_ / "plainfile/below")));
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(plat::Platform().system->instanceLock().Held());
}

}  // namespace
