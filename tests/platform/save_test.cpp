#include "platform/io/save.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io_test_support.h"
#include "platform/core/errors.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "platform/services.h"

namespace {

using plat::S;

using iotest::FileBytes;

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Only the named files: no temporary file is left behind.
size_t EntryCount(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

class SaveTest : public iotest::IoTest {
protected:
    void SetUp() override {
        IoTest::SetUp();
        systest::WriteFile(dir_ / "game.sav", "old save");
    }
    iotest::ScopedUmask mask_{022};
};

TEST_F(SaveTest, ReplacesTheOldFileWholeWithTheUmaskMode) {
    chmod((dir_ / "game.sav").c_str(), 0600);
    ASSERT_TRUE(plat::SaveFileAtomically(P("game.sav"), Bytes("new save")));
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), "new save");
    struct stat st {};
    stat((dir_ / "game.sav").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_TRUE(plat::SaveFileAtomically(P("fresh.dat"), Bytes("")));
    EXPECT_EQ(plat::FileSize(P("fresh.dat")), 0);
    EXPECT_EQ(EntryCount(dir_.path()), 2u);
}

TEST_F(SaveTest, TextSavesGoThroughThePrefixChain) {
    auto s = plat::OpenStream(S("utf8::") + P("game.sav"), plat::OpenMode::Save);
    ASSERT_TRUE(s);
    s->WriteLine(S("KEY=1"));
    s->WriteInt(7);
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), "old save");  // nothing visible before Close
    EXPECT_TRUE(s->Close());
    EXPECT_TRUE(s->Close());  // twice is harmless
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), std::string("KEY=1\r\n\x07\0\0\0", 11));
    EXPECT_EQ(EntryCount(dir_.path()), 1u);
}

TEST_F(SaveTest, FailuresReportFalseAndLeaveTheOldFile) {
    EXPECT_FALSE(plat::SaveFileAtomically(P("missing/game.sav"), Bytes("x")));
    EXPECT_FALSE(plat::OpenSaveStream(P("missing/game.sav")));
    EXPECT_FALSE(plat::SaveFileAtomically(plat::FromUtf8(dir_.path()), Bytes("x")));  // a folder
    EXPECT_FALSE(plat::SaveFileAtomically(P("game.sav/inside"), Bytes("x")));  // not a folder
    EXPECT_FALSE(plat::SaveFileAtomically(S(""), Bytes("x")));
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), "old save");
    EXPECT_EQ(EntryCount(dir_.path()), 1u);
}

TEST_F(SaveTest, AReadOnlyFolderFailsAndKeepsTheOldFile) {
    const std::string folder = dir_ / "locked";
    systest::WriteFile(folder + "/game.sav", "old save");
    chmod(folder.c_str(), 0555);
    auto attempt = [&] {
        return !plat::SaveFileAtomically(plat::FromUtf8(folder + "/game.sav"), Bytes("new")) &&
               !plat::CopyFile(P("game.sav"), plat::FromUtf8(folder + "/copy.sav")) &&
               FileBytes(folder + "/game.sav") == "old save" && EntryCount(folder) == 1;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(attempt());
    } else {
        // Root writes anywhere: try it as an ordinary user in a child process, who may
        // enter the test's folder but not write in the locked one.
        chmod(dir_.path().c_str(), 0755);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(attempt() ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    chmod(folder.c_str(), 0755);
}

TEST_F(SaveTest, AnAbandonedOrCrashedSaveLeavesTheOldFile) {
    // An error thrown in the middle of a save: the stream goes without Close.
    try {
        auto s = plat::OpenSaveStream(P("game.sav"));
        ASSERT_TRUE(s);
        s->WriteText(S("half a sa"));
        throw plat::RuntimeError(S("disk trouble"));
    } catch (const plat::RuntimeError&) {
    }
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), "old save");
    EXPECT_EQ(EntryCount(dir_.path()), 1u);

    // The process dies mid-write.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto s = plat::OpenSaveStream(P("game.sav"));
        s->WriteText(S("half a sa"));
        s->Flush();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), "old save");
}

// A save killed half-way leaves its temporary file; the start-up sweep removes exactly
// those, and nothing else that lies in the folder.
TEST_F(SaveTest, TheSweepRemovesOnlyTheLeftoversOfKilledSaves) {
    namespace fs = std::filesystem;
    for (const char* target : {"game.sav", "Abc.dat"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto s = plat::OpenSaveStream(P(target));
            s->WriteText(S("half a sa"));
            s->Flush();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    ASSERT_EQ(EntryCount(dir_.path()), 3u) << "two leftovers beside the old save";

    // Names that only look like leftovers, and leftovers the sweep must not touch.
    const std::string kept[] = {".game.sav.tmp-ABCDE",
                                ".game.sav.tmp-ABCDEFG",
                                "game.sav.tmp-ABCDEF",
                                ".game.sav.tmp-ABCDE_",
                                ".tmp-ABCDEF",
                                ".game.sav.bak",
                                "notes.txt"};
    for (const std::string& name : kept) systest::WriteFile(dir_ / name, "mine");
    fs::create_directories(dir_ / ".folder.tmp-ABCDEF");
    fs::create_symlink(dir_ / "notes.txt", dir_ / ".link.tmp-ABCDEF");
    systest::WriteFile(dir_ / "sub/.deeper.sav.tmp-ABCDEF", "not this folder's");

    EXPECT_EQ(plat::RemoveSaveLeftovers(plat::FromUtf8(dir_.path() + "/")), 2);
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), "old save");
    for (const std::string& name : kept) EXPECT_EQ(FileBytes(dir_ / name), "mine") << name;
    EXPECT_TRUE(fs::is_directory(dir_ / ".folder.tmp-ABCDEF"));
    EXPECT_TRUE(fs::is_symlink(dir_ / ".link.tmp-ABCDEF"));
    EXPECT_TRUE(fs::exists(dir_ / "sub/.deeper.sav.tmp-ABCDEF"));
    EXPECT_EQ(EntryCount(dir_.path()), 1u + std::size(kept) + 3u);
    EXPECT_EQ(plat::RemoveSaveLeftovers(P("missing")), 0);
}

// A save cut off at each of its steps, by the process ending there (as a crash or a
// power cut would) or by the step failing (a full disk): before the rename the old
// file is whole, from the rename on the new one; a failed step reports false and
// leaves nothing behind; a cut leaves at most the temporary file, which the start-up
// sweep removes.
TEST_F(SaveTest, ASaveCutOffAtAnyStepLeavesOneWholeVersion) {
    using plat::SaveStep;
    const std::string fresh(1000, 'n');  // four pieces of the fault hook's writes
    struct Point {
        SaveStep step;
        uint64_t written;
        bool newFileInPlace;  // when the process ends there
    };
    const Point points[] = {
        {SaveStep::Open, 0, false},       {SaveStep::Write, 0, false},
        {SaveStep::Write, 256, false},    {SaveStep::Write, 768, false},
        {SaveStep::Written, 1000, false}, {SaveStep::Synced, 1000, false},
        {SaveStep::Renamed, 0, true},     {SaveStep::FolderSynced, 0, true},
    };
    for (const Point& at : points) {
        for (const bool bySignal : {false, true}) {
            SCOPED_TRACE(testing::Message() << "step " << int(at.step) << " at " << at.written
                                            << (bySignal ? ", killed" : ", ended"));
            systest::WriteFile(dir_ / "game.sav", "old save");
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                plat::Platform().saveFault = [&](SaveStep step, uint64_t written) {
                    if (step == at.step && written == at.written) {
                        if (bySignal) raise(SIGKILL);
                        _exit(3);
                    }
                    return false;
                };
                plat::SaveFileAtomically(P("game.sav"), Bytes(fresh));
                _exit(0);  // the cut never came
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (bySignal) {
                ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not cut off";
            } else {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "not cut off";
            }
            EXPECT_EQ(FileBytes(dir_ / "game.sav"), at.newFileInPlace ? fresh : "old save");
            plat::RemoveSaveLeftovers(plat::FromUtf8(dir_.path()));
            EXPECT_EQ(EntryCount(dir_.path()), 1u);
        }
    }

    // The same steps failing in this process, as a full disk or a read-only folder would.
    for (const Point& at : points) {
        if (at.newFileInPlace) continue;
        SCOPED_TRACE(testing::Message() << "step " << int(at.step) << " fails at " << at.written);
        systest::WriteFile(dir_ / "game.sav", "old save");
        plat::Platform().saveFault = [&](SaveStep step, uint64_t written) {
            return step == at.step && written == at.written;
        };
        EXPECT_FALSE(plat::SaveFileAtomically(P("game.sav"), Bytes(fresh)));
        plat::Platform().saveFault = nullptr;
        EXPECT_EQ(FileBytes(dir_ / "game.sav"), "old save");
        EXPECT_EQ(EntryCount(dir_.path()), 1u) << "a failed save leaves no temporary file";
    }
    // With the hook set but never failing, the pieces add up to the whole file.
    plat::Platform().saveFault = [](SaveStep, uint64_t) { return false; };
    EXPECT_TRUE(plat::SaveFileAtomically(P("game.sav"), Bytes(fresh)));
    plat::Platform().saveFault = nullptr;
    EXPECT_EQ(FileBytes(dir_ / "game.sav"), fresh);
}

}  // namespace
