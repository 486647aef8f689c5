/*
 * Covers file addresses, alerts, printed lines and the opening of web addresses. The Null backend
 * records such calls in memory, and the tests read them back through RecordedSystem(). The Real
 * backend is checked by what it leaves outside: captured output streams, and a record written by a
 * fake xdg-open that the fixture puts first on PATH. That script runs as a separate process, so
 * the tests poll for its record instead of expecting it as soon as OpenUrl returns.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services.h"
#include "platform/system/recording_system.h"
#include "platform/system/system_services.h"
#include "system_test_support.h"

namespace {

using plat::FromUtf8;

TEST(FileUrl, EscapesEverythingButPlainPathCharacters) {
    struct Case {
        const char16_t* path;
        const char* url;
    };
    // An unescaped # or ? would end the path and begin a fragment or a query. é becomes its two
    // UTF-8 bytes, %C3%A9. A percent sign is escaped too, so "%41" turns into "%2541" and does not
    // decode to "A".
    for (const Case& c : {
             Case{u"/usr/share/bramblewick-deza/data/pages/a.html",
                  "file:///usr/share/bramblewick-deza/data/pages/a.html"},
             Case{u"/home/Ana Lu/Spiele #1/?x=&y/é.html",
                  "file:///home/Ana%20Lu/Spiele%20%231/%3Fx%3D%26y/%C3%A9.html"},
             Case{u"/a~b_c-d.e/%41", "file:///a~b_c-d.e/%2541"},
         }) {
        EXPECT_EQ(plat::ToUtf8(plat::FileUrl(c.path)), c.url);
    }
    // A relative path is taken in the working folder.
    const std::string here = std::filesystem::current_path().string();
    // Both sides pass through FileUrl, so the check holds even when the working folder has
    // characters that need escaping.
    EXPECT_EQ(plat::ToUtf8(plat::FileUrl(u"pages/a.html")),
              plat::ToUtf8(plat::FileUrl(FromUtf8(here + "/pages/a.html"))));
}

TEST(SystemStandIn, RecordsAlertsAddressesAndLines) {
    plat::InstallPlatform(plat::Backend::Null);
    plat::RecordingSystemServices* rec = plat::RecordedSystem();
    // Has to stop the test when null, as rec is used below. It is not used again after the Real
    // platform is installed, from where RecordedSystem() returns null.
    ASSERT_NE(rec, nullptr);
    plat::ShowMessageBox(u"Bramblewick Deza", u"Default ini file restored!");
    plat::ShowMessageBox(u"Error", u"(DebugInt) Ünïcode");
    EXPECT_TRUE(plat::OpenUrl(u"https://example.org/start?a=1&b=2"));
    plat::PrintLine(u"line one");
    EXPECT_EQ(rec->Messages(), (std::vector<plat::RecordedMessage>{
                                   {u"Bramblewick Deza", u"Default ini file restored!"},
                                   {u"Error", u"(DebugInt) Ünïcode"}}));
    EXPECT_EQ(rec->Urls(), (std::vector<String>{u"https://example.org/start?a=1&b=2"}));
    EXPECT_EQ(rec->Lines(), (std::vector<String>{u"line one"}));
    rec->ClearRecord();
    EXPECT_TRUE(rec->Messages().empty() && rec->Urls().empty() && rec->Lines().empty());

    plat::InstallPlatform(plat::Backend::Real);
    EXPECT_EQ(plat::RecordedSystem(), nullptr);
    plat::ShutdownPlatform();
}

TEST(SystemReal, HeadlessAlertGoesToStandardErrorWithoutWaiting) {
    systest::ScopedEnv env;
    // With neither variable set there is no display to open a window on. Both are removed before
    // the services are created.
    env.Unset("DISPLAY");
    env.Unset("WAYLAND_DISPLAY");
    auto system = plat::CreateSystemServices(plat::Backend::Real);
    const auto start = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStderr();
    system->ShowMessageBox(u"Bramblewick Deza", u"Fehler: Größe");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // An alert that waited for someone to dismiss it would exceed this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Searched for rather than compared whole, so the layout around the title and the text stays
    // free.
    EXPECT_NE(err.find("Bramblewick Deza"), std::string::npos);
    EXPECT_NE(err.find("Fehler: Größe"), std::string::npos);  // UTF-8 on the way out
}

TEST(SystemReal, PrintLineWritesOneLineToStandardOutput) {
    auto system = plat::CreateSystemServices(plat::Backend::Real);
    ::testing::internal::CaptureStdout();
    system->PrintLine(u"0 Width: 1024 Height: 768");
    system->PrintLine(u"é");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "0 Width: 1024 Height: 768\né\n");
}

// The real opener, with a stand-in xdg-open first on PATH that writes down its
// arguments, its own process id and the files it was left open.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string bin = tmp_ / "bin";
        std::filesystem::create_directories(bin);
        out_ = tmp_ / "out.txt";
        // The script writes to a .tmp name and renames it at the end. WaitForRecord looks for
        // nothing but the final name, so it cannot read a half-written record.
        systest::WriteFile(bin + "/xdg-open",
                           "#!/bin/sh\n"
                           "{ printf 'pid %s\\n' \"$$\"; printf 'arg %s\\n' \"$@\";\n"
                           "  for f in /proc/$$/fd/*; do printf 'fd %s\\n' \"$(readlink \"$f\")\"; "
                           "done; } > \"$BWD_OPENER_OUT.tmp\"\n"
                           "mv \"$BWD_OPENER_OUT.tmp\" \"$BWD_OPENER_OUT\"\n");
        // The file is created without the execute bit, which a program found through PATH needs.
        chmod((bin + "/xdg-open").c_str(), 0755);
        const char* path = getenv("PATH");
        // The old PATH stays behind the fake folder because the script itself needs tools such as
        // readlink and mv.
        env_.Set("PATH", bin + ":" + (path ? path : "/usr/bin:/bin"));
        // The opener inherits this variable and learns from it where to write.
        env_.Set("BWD_OPENER_OUT", out_);
    }

    // Waits up to 500 * 10 ms = 5 s. If no record appears, the file cannot be opened and the
    // result is an empty string.
    std::string WaitForRecord() {
        for (int i = 0; i < 500 && !std::filesystem::exists(out_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(out_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Declared before env_ and so destroyed after it: PATH is restored before the folder with the
    // script goes away.
    systest::TempDir tmp_;
    systest::ScopedEnv env_;
    std::string out_;
};

TEST_F(UrlOpenerTest, AddressIsOneArgumentNoShellNoInheritedFilesNoZombie) {
    // Hold a descriptor that is not close-on-exec: even that must not reach the opener.
    const std::string secret = tmp_ / "secret-descriptor";
    // Opened without O_CLOEXEC, so a plain fork and exec would pass it on.
    const int leaky = open(secret.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(leaky, 0);

    auto system = plat::CreateSystemServices(plat::Backend::Real);
    // A shell would split this at the space, run both substitutions and create the file "pwned".
    // Passed directly, the text arrives unchanged.
    const std::string url = "https://example.org/a b?x=1&y=$(touch " + tmp_.path() + "/pwned);`id`";
    ASSERT_TRUE(system->OpenUrl(FromUtf8(url)));
    const std::string record = WaitForRecord();
    // Closed only after the record is in, so the descriptor was open while the opener started.
    close(leaky);

    EXPECT_NE(record.find("arg " + url + "\n"), std::string::npos) << record;
    // The script prints one "arg" line per argument, so a second match would mean the address had
    // been split.
    EXPECT_EQ(record.find("arg ", record.find("arg ") + 1), std::string::npos) << "one argument";
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "pwned"));
    EXPECT_EQ(record.find("secret-descriptor"), std::string::npos) << record;

    // The opener is reaped once it ends, so no zombie stays behind.
    const std::size_t p = record.find("pid ");
    ASSERT_NE(p, std::string::npos);
    // For "pid 4711\n" at p = 0 the newline is at 8, and 8 - 0 - 4 gives the four digits.
    const std::string pid = record.substr(p + 4, record.find('\n', p) - p - 4);
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        // A zombie keeps its /proc entry until its parent waits for it, so the entry vanishing
        // shows that the opener was reaped.
        gone = !std::filesystem::exists("/proc/" + pid);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "opener " << pid << " was not reaped";
}

TEST_F(UrlOpenerTest, RefusedAddresses) {
    auto system = plat::CreateSystemServices(plat::Backend::Real);
    EXPECT_FALSE(system->OpenUrl(u""));
    EXPECT_FALSE(system->OpenUrl(u"--help"));  // would be read as an option
    // The length 11 is given so that the String keeps the NUL and the "b" after it. As a C string
    // argument the address would be cut short at the NUL.
    EXPECT_FALSE(system->OpenUrl(String(u"https://a\0b", 11)));
    // Gives an opener started by mistake time to leave its record before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(out_));
}

TEST_F(UrlOpenerTest, MissingOpenerIsReported) {
    // Replaces PATH entirely with a folder that does not exist, so neither the fake xdg-open nor
    // an installed one is found.
    env_.Set("PATH", tmp_ / "nowhere");
    auto system = plat::CreateSystemServices(plat::Backend::Real);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(system->OpenUrl(u"https://example.org/"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("xdg-open"), std::string::npos);
}

}  // namespace
