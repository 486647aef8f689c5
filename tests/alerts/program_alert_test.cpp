// The built game's start-up alerts as a player meets them, on a private X server without
// a window manager: answered from the keyboard, cut short by a log-out's quit signal,
// and a second copy's alert above the first copy's window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/system/instance_lock.h"
#include "platform/system/x11_alert.h"
#include "tests/alerts/x_session.h"
#include "tests/program_run/run_game.h"

namespace {

using namespace std::chrono_literals;
using alerttest::WaitFor;
using alerttest::XClient;
using runtest::GameRun;
using runtest::RunResult;
namespace fs = std::filesystem;

constexpr const char* kAlreadyRunning =
    "Bramblewick Deza is already running. This copy will close now.";
constexpr const char* kRestored = "Default ini file restored!";
constexpr const char* kGameWindowClass = "bramblewick-deza";

// Holds the single-instance lock as a first copy would.
class HeldLock {
public:
    explicit HeldLock(const fs::path& folder) {
        fs::create_directories(folder);
        fd_ = ::open((folder / plat::kInstanceLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                     0644);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fd_ < 0 || ::fcntl(fd_, F_SETLK, &whole) != 0)
            throw std::runtime_error("cannot take the instance lock");
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

class StartUpAlert : public ::testing::Test {
public:
    void SetUp() override { client_ = std::make_unique<XClient>(server_.Display()); }

    // A game run on this test's display, whose browser opener only records.
    std::unique_ptr<GameRun> NewRun() {
        auto run = std::make_unique<GameRun>();
        run->Set("DISPLAY", server_.Display());
        run->Set("SDL_VIDEODRIVER", "x11");
        run->Set("LIBGL_ALWAYS_SOFTWARE", "1");
        const fs::path bin = run->Folder() / "bin";
        fs::create_directories(bin);
        const fs::path opener = bin / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >>\""
                              << (run->Folder() / "opened.txt").string() << "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        run->Set("PATH", bin.string() + ":" + (::getenv("PATH") ? ::getenv("PATH") : "/usr/bin"));
        return run;
    }

    Window WaitForWindow(const char* instance, pid_t pid, std::chrono::seconds limit = 120s) {
        Window w = 0;
        WaitFor([&] { return (w = client_->Find(instance, pid)) != 0; }, limit);
        return w;
    }

    // Real input through the server's keyboard and mouse (XTEST), as a player's.
    static void Xdotool(const std::string& args) {
        ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
    }
    void PressOnceFocused(Window alert, const char* key) {
        ASSERT_TRUE(WaitFor([&] { return client_->Focus() == alert; }, 30s))
            << "the alert did not take the keyboard";
        Xdotool(std::string("key ") + key);
    }
    void ClickOk(Window alert) {
        const XWindowAttributes a = client_->Attributes(alert);
        Xdotool("mousemove --window " + std::to_string(alert) + " " + std::to_string(a.width / 2) +
                " " + std::to_string(a.height - 24 - 15) + " click 1");
    }

    static bool Exists(const fs::path& p) { return fs::exists(p); }

    // Whether the process has ended (a zombie not yet waited for counts as ended).
    static bool Ended(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const size_t close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z';
    }

    bwdtest::Xvfb server_;
    std::unique_ptr<XClient> client_;
};

TEST_F(StartUpAlert, EscapeReturnAndTheButtonEndTheSecondCopyAlike) {
    struct Case {
        const char* what;
        std::function<void(StartUpAlert&, Window)> answer;
    };
    for (const Case& c : {
             Case{"Escape", [](StartUpAlert&t, Window w) { t.PressOnceFocused(w, "Escape"); }},
             Case{"Return", [](StartUpAlert&t, Window w) { t.PressOnceFocused(w, "Return"); }},
             Case{"OK", [](StartUpAlert&t, Window w) { t.ClickOk(w); }},
         }) {
        SCOPED_TRACE(c.what);
        auto run = NewRun();
        HeldLock first(run->UserFolder());
        const pid_t pid = run->Start();
        const Window alert = WaitForWindow(plat::kAlertWindowClass, pid, 60s);
        ASSERT_NE(alert, 0u) << run->Output();
        c.answer(*this, alert);
        const RunResult r = run->Wait(60s);
        ASSERT_TRUE(r.exited) << r.output;
        EXPECT_EQ(r.status, 1) << r.output;
        // Shown and answered: the text did not need the standard-error stand-in.
        EXPECT_EQ(r.output.find(kAlreadyRunning), std::string::npos) << r.output;
        EXPECT_FALSE(Exists(run->UserFolder() / "goodexit.dat"));
        EXPECT_FALSE(run->ErrorLog().has_value());
    }
}

TEST_F(StartUpAlert, AQuitSignalEndsTheSecondCopyAsOkWould) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        auto run = NewRun();
        HeldLock first(run->UserFolder());
        const pid_t pid = run->Start();
        ASSERT_NE(WaitForWindow(plat::kAlertWindowClass, pid, 60s), 0u) << run->Output();
        ::kill(pid, sig);
        const RunResult r = run->Wait(30s);
        ASSERT_TRUE(r.exited) << "the alert held the quit up:\n" << r.output;
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(kAlreadyRunning), std::string::npos) << r.output;
        EXPECT_EQ(client_->Find(plat::kAlertWindowClass, pid), 0u);
        EXPECT_FALSE(Exists(run->UserFolder() / "goodexit.dat"));
        EXPECT_FALSE(run->ErrorLog().has_value());
    }
}

// A fatal error shows two alerts (the error, then the end's report) before the error
// log is written: a quit signal during the first lets the program end as two OKs would.
TEST_F(StartUpAlert, AFatalErrorsAlertsGiveWayToAQuitSignal) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit signal" : "Escape at each alert");
        auto run = NewRun();
        run->UseCopy();
        fs::remove(run->Resources() / "data.pak");
        const pid_t pid = run->Start();
        Window alert = WaitForWindow(plat::kAlertWindowClass, pid, 60s);
        ASSERT_NE(alert, 0u) << run->Output();
        if (quit) {
            ::kill(pid, SIGTERM);
        } else {
            int answered = 0;
            while (alert != 0) {
                ASSERT_LT(answered, 2) << "more than the two alerts";
                PressOnceFocused(alert, "Escape");
                ++answered;
                const Window gone = alert;
                // The next alert, or none once the program has ended.
                ASSERT_TRUE(WaitFor([&] {
                    alert = client_->Find(plat::kAlertWindowClass, pid);
                    return (alert != 0 && alert != gone) || Ended(pid);
                }));
                if (Ended(pid)) alert = 0;
            }
            EXPECT_EQ(answered, 2);
        }
        const RunResult r = run->Wait(30s);
        ASSERT_TRUE(r.exited) << r.output;
        EXPECT_EQ(r.status, 1) << r.output;
        const auto log = run->ErrorLog();
        ASSERT_TRUE(log.has_value()) << r.output;
        EXPECT_NE(log->find("Did not find 'data/resources/data.pak'"), std::string::npos) << *log;
        // Cut short, the alerts' text went to standard error instead.
        EXPECT_EQ(r.output.find("Did not find") != std::string::npos, quit) << r.output;
    }
}

// The crash rebuild's alert comes before the window: a quit signal while it is up lets
// the start-up go on, and the game's loop then ends it through the normal shutdown,
// with the files a normal end leaves. Escape instead goes on into the game.
TEST_F(StartUpAlert, AfterTheRestoredSettingsAlertTheGameGoesOnOrShutsDownNormally) {
    for (const bool quitDuringAlert : {true, false}) {
        SCOPED_TRACE(quitDuringAlert ? "quit signal during the alert" : "Escape");
        auto run = NewRun();
        // The last run changed a setting and died before its shutdown.
        run->WriteUserFile("bramblewick-deza.ini", "FULL SCREEN=0\r\nPROFILE NAME=Mira\r\n");
        run->WriteUserFile("inichanged.dat", "");
        const pid_t pid = run->Start();
        const Window alert = WaitForWindow(plat::kAlertWindowClass, pid, 60s);
        ASSERT_NE(alert, 0u) << run->Output();
        if (quitDuringAlert) {
            ::kill(pid, SIGTERM);
        } else {
            PressOnceFocused(alert, "Escape");
            ASSERT_NE(WaitForWindow(kGameWindowClass, pid), 0u) << run->Output();
            ::kill(pid, SIGTERM);
        }
        const RunResult r = run->Wait(120s);
        ASSERT_TRUE(r.exited) << r.output;
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find(kRestored) != std::string::npos, quitDuringAlert) << r.output;
        EXPECT_TRUE(Exists(run->UserFolder() / "goodexit.dat")) << r.output;
        EXPECT_FALSE(Exists(run->UserFolder() / "inichanged.dat"));
        EXPECT_FALSE(run->ErrorLog().has_value()) << *run->ErrorLog();
        std::ifstream settings(run->UserFolder() / "bramblewick-deza.ini");
        std::stringstream text;
        text << settings.rdbuf();
        EXPECT_NE(text.str().find("PROFILE NAME=Mira"), std::string::npos) << text.str();
    }
}

// Two copies at once: the one turned away shows its alert above the other's window,
// also when that window opens after the alert (which buried it before).
TEST_F(StartUpAlert, TheSecondCopysAlertIsAboveTheFirstCopysWindow) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "started at the same instant" : "the window opens after");
        auto one = NewRun();
        auto two = NewRun();
        // Both copies share one per-user folder, as two starts by one player do.
        two->Set("HOME", one->Folder().string() + "/home");
        two->Set("XDG_DATA_HOME", one->Folder().string() + "/home/.local/share");
        two->Set("XDG_CONFIG_HOME", one->Folder().string() + "/home/.config");
        pid_t second = 0, first = 0;
        if (together) {
            const pid_t a = one->Start();
            const pid_t b = two->Start();
            Window alert = 0;
            ASSERT_TRUE(WaitFor(
                [&] {
                    alert = client_->Find(plat::kAlertWindowClass);
                    return alert != 0;
                },
                60s));
            const auto pids = client_->Longs(alert, "_NET_WM_PID");
            ASSERT_EQ(pids.size(), 1u);
            second = static_cast<pid_t>(pids[0]);
            first = second == a ? b : a;
        } else {
            auto lock = std::make_unique<HeldLock>(one->UserFolder());
            second = two->Start();
            ASSERT_NE(WaitForWindow(plat::kAlertWindowClass, second, 60s), 0u) << two->Output();
            lock.reset();
            first = one->Start();
        }
        const Window alert = client_->Find(plat::kAlertWindowClass, second);
        ASSERT_NE(alert, 0u);
        const Window game = WaitForWindow(kGameWindowClass, first);
        ASSERT_NE(game, 0u) << (first == one->Pid() ? one : two)->Output();
        EXPECT_TRUE(WaitFor([&] { return client_->IsAbove(alert, game); }, 30s))
            << "the alert is under the first copy's window";

        // A click on its OK brings the keyboard back as well and ends the second copy.
        ClickOk(alert);
        GameRun& turnedAway = second == one->Pid() ? *one : *two;
        GameRun& playing = second == one->Pid() ? *two : *one;
        const RunResult r = turnedAway.Wait(60s);
        EXPECT_TRUE(r.exited && r.status == 1) << r.output;
        ::kill(first, SIGTERM);
        const RunResult p = playing.Wait(120s);
        EXPECT_TRUE(p.exited && p.status == 0) << p.output;
    }
}

}  // namespace
