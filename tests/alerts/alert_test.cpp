// The desktop alert on a private X server, and the quit-signal watch that cuts it short.
//
// The program doubles as a second alert process: "--show-alert TEXT" shows one alert
// on DISPLAY and exits with its outcome (10 answered, 11 interrupted, 12 not shown).
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>

#include <future>

#include "platform/services.h"
#include "platform/system/quit_signals.h"
#include "platform/system/system_services.h"
#include "platform/system/x11_alert.h"
#include "tests/alerts/x_session.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using alerttest::WaitFor;
using alerttest::XClient;
using plat::AlertOutcome;

constexpr int kExitAnswered = 10;
constexpr int kExitInterrupted = 11;
constexpr int kExitNotShown = 12;

// ---------------------------------------------------------------------------------
// The lines

TEST(AlertText, WrapsAtBlanksAndBreaksAndCutsOnlyBetweenCharacters) {
    // Ten pixels a character (a UTF-8 sequence is one), lines of at most 50.
    const auto width = [](std::string_view s) {
        int n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++n;
        return n * 10;
    };
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    for (const Case& c : {
             Case{"", {""}},
             Case{"OK", {"OK"}},
             Case{"ab cd ef", {"ab cd", "ef"}},
             Case{"ab   cd\tef gh", {"ab cd", "ef gh"}},
             Case{"one\ntwo\r\nthree\rfour", {"one", "two", "three", "four"}},
             Case{"a\n\nb", {"a", "", "b"}},
             Case{"abcdefghijkl", {"abcde", "fghij", "kl"}},
             Case{"x ÄÖÜäöüß", {"x", "ÄÖÜäö", "üß"}},
             Case{"Łódź Łódź", {"Łódź", "Łódź"}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plat::WrapAlertText(c.text, 50, width), c.lines);
    }
}

// ---------------------------------------------------------------------------------
// The alert on a display

class AlertOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("DISPLAY", server_.Display().c_str(), 1);
        client_ = std::make_unique<XClient>(server_.Display());
    }
    void TearDown() override {
        if (shown_.valid()) {
            // Never leave an alert thread waiting: answer whatever is still up.
            for (Window w = FindAlert(); w != 0; w = FindAlert()) {
                client_->SendKey(w, XK_Escape);
                if (shown_.wait_for(10s) == std::future_status::ready) break;
            }
            shown_.wait();
        }
    }

    void Show(const std::string& text, int interruptFd = -1) {
        // One after another on the fixture's connection, as a program's alerts come.
        shown_ = std::async(std::launch::async, [this, text, interruptFd] {
            return alerts_.Show("Bramblewick Deza", text, interruptFd);
        });
    }
    Window FindAlert(long pid = 0) const { return client_->Find(plat::kAlertWindowClass, pid); }
    Window WaitForAlert(long pid = 0) const {
        Window w = 0;
        WaitFor([&] { return (w = FindAlert(pid)) != 0; });
        return w;
    }
    AlertOutcome Outcome() {
        if (shown_.wait_for(30s) != std::future_status::ready) {
            ADD_FAILURE() << "the alert did not end";
            return AlertOutcome::NotShown;
        }
        return shown_.get();
    }

    // Another process showing one alert on the same display.
    pid_t SpawnAlert(const std::string& text) {
        std::string self = "/proc/self/exe", flag = "--show-alert", arg = text;
        char* argv[] = {self.data(), flag.data(), arg.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ), 0);
        return pid;
    }
    static int ExitCode(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bwdtest::Xvfb server_;
    std::unique_ptr<XClient> client_;
    plat::X11Alerts alerts_;
    std::future<AlertOutcome> shown_;
};

TEST_F(AlertOnDisplay, IsADialogThatAsksToStayAboveAndTakesTheKeyboard) {
    Show("Bramblewick Deza is already running. This copy will close now.");
    const Window alert = WaitForAlert(::getpid());
    ASSERT_NE(alert, 0u);
    EXPECT_EQ(client_->Utf8Property(alert, "_NET_WM_NAME"), "Bramblewick Deza");
    EXPECT_EQ(client_->Longs(alert, "_NET_WM_WINDOW_TYPE"),
              std::vector<long>{static_cast<long>(client_->Intern("_NET_WM_WINDOW_TYPE_DIALOG"))});
    EXPECT_EQ(client_->Longs(alert, "_NET_WM_STATE"),
              std::vector<long>{static_cast<long>(client_->Intern("_NET_WM_STATE_ABOVE"))});
    // With no window manager to give it the keyboard, it takes it itself.
    EXPECT_TRUE(WaitFor([&] { return client_->Focus() == alert; }, 30s));
    // On the screen, inside it.
    const XWindowAttributes a = client_->Attributes(alert);
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.width, 1280);
    EXPECT_LE(a.y + a.height, 1024);
    client_->SendKey(alert, XK_Escape);
    EXPECT_EQ(Outcome(), AlertOutcome::Answered);
    EXPECT_EQ(FindAlert(), 0u);
}

TEST_F(AlertOnDisplay, IsAnsweredByItsKeysItsButtonAndItsClose) {
    struct Case {
        const char* what;
        std::function<void(XClient&, Window)> answer;
    };
    const auto key = [](KeySym k) { return [k](XClient& c, Window w) { c.SendKey(w, k); }; };
    for (const Case& c : {
             Case{"Escape", key(XK_Escape)},
             Case{"Return", key(XK_Return)},
             Case{"Enter", key(XK_KP_Enter)},
             Case{"Space", key(XK_space)},
             Case{"a click on OK",
                  [](XClient&x, Window w) {
                      const XWindowAttributes a = x.Attributes(w);
                      x.SendClick(w, a.width / 2, a.height - 24 - 15);
                  }},
             Case{"the window's close", [](XClient&x, Window w) { x.SendClose(w); }},
         }) {
        SCOPED_TRACE(c.what);
        Show("Default ini file restored!");
        const Window alert = WaitForAlert();
        ASSERT_NE(alert, 0u);
        c.answer(*client_, alert);
        EXPECT_EQ(Outcome(), AlertOutcome::Answered);
    }
}

TEST_F(AlertOnDisplay, OtherKeysAndClicksBesideTheButtonLeaveItUp) {
    Show("Default ini file restored!");
    const Window alert = WaitForAlert();
    ASSERT_NE(alert, 0u);
    client_->SendKey(alert, XK_a);
    client_->SendKey(alert, XK_Tab);
    client_->SendClick(alert, 3, 3);
    // What is not an answer has nothing to wait for; a short look is all there is.
    EXPECT_EQ(shown_.wait_for(500ms), std::future_status::timeout);
    EXPECT_EQ(FindAlert(), alert);
    client_->SendKey(alert, XK_Escape);
    EXPECT_EQ(Outcome(), AlertOutcome::Answered);
}

TEST_F(AlertOnDisplay, EndsUnansweredWhenItsDescriptorBecomesReadable) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Show("Error loading save game", fds[0]);
    ASSERT_NE(WaitForAlert(), 0u);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_EQ(Outcome(), AlertOutcome::Interrupted);
    EXPECT_EQ(FindAlert(), 0u);
    // Already readable: nothing is shown at all.
    EXPECT_EQ(plat::X11Alerts().Show("Bramblewick Deza", "Error loading save game", fds[0]),
              AlertOutcome::Interrupted);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(AlertOnDisplay, ComesBackAboveAnotherProgramsWindowButNeverFightsAnotherAlert) {
    Show("Bramblewick Deza is already running. This copy will close now.");
    const Window first = WaitForAlert(::getpid());
    ASSERT_NE(first, 0u);
    // The other copy's game window opens after the alert, right over it.
    const Window game = client_->MapWindow(128, 128, 1024, 768);
    EXPECT_TRUE(WaitFor([&] { return client_->IsAbove(first, game); }, 30s))
        << "the alert stays under the window that opened after it";

    // A second alert of another process opens over the first: the first stays below it.
    const pid_t other = SpawnAlert("Default ini file restored!");
    const Window second = WaitForAlert(other);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(client_->IsAbove(second, first));
    EXPECT_FALSE(WaitFor([&] { return client_->IsAbove(first, second); }, 1s));

    // Covered again, both come back above the window, and then stay as they are.
    XRaiseWindow(client_->Dpy(), game);
    XSync(client_->Dpy(), False);
    EXPECT_TRUE(WaitFor(
        [&] { return client_->IsAbove(first, game) && client_->IsAbove(second, game); }, 30s));
    const auto settled = client_->TopLevels();
    EXPECT_FALSE(WaitFor([&] { return client_->TopLevels() != settled; }, 1s));

    client_->SendKey(second, XK_Escape);
    EXPECT_EQ(ExitCode(other), kExitAnswered);
}

TEST_F(AlertOnDisplay, ALostServerEndsItWithoutEndingTheProgram) {
    auto doomed = std::make_unique<bwdtest::Xvfb>();
    const std::string doomedName = doomed->Display();
    ::setenv("DISPLAY", doomedName.c_str(), 1);
    const pid_t child = SpawnAlert("Default ini file restored!");
    Show("Default ini file restored!");
    {
        // (Closed before the server goes, or Xlib would end this process.)
        XClient watcher(doomedName);
        ASSERT_TRUE(WaitFor([&] {
            return watcher.Find(plat::kAlertWindowClass, child) != 0 &&
                   watcher.Find(plat::kAlertWindowClass, ::getpid()) != 0;
        }));
    }
    doomed.reset();
    // Xlib's own reaction would be to end the process with status 1.
    EXPECT_EQ(ExitCode(child), kExitNotShown);
    EXPECT_EQ(Outcome(), AlertOutcome::NotShown);

    // The next alert connects anew, to the display there is now.
    ::setenv("DISPLAY", server_.Display().c_str(), 1);
    Show("Error loading save game");
    const Window alert = WaitForAlert(::getpid());
    ASSERT_NE(alert, 0u);
    client_->SendKey(alert, XK_Escape);
    EXPECT_EQ(Outcome(), AlertOutcome::Answered);
}

TEST_F(AlertOnDisplay, IsNotShownWithoutAServer) {
    ::setenv("DISPLAY", ":65000", 1);
    EXPECT_EQ(plat::X11Alerts().Show("Bramblewick Deza", "text", -1), AlertOutcome::NotShown);
    ::setenv("DISPLAY", server_.Display().c_str(), 1);
}

// ---------------------------------------------------------------------------------
// The quit-signal watch. Each case runs in a child process of its own: the record of a
// quit signal lasts for the rest of the process.

volatile sig_atomic_t handled = 0;
void CountingHandler(int) {
    handled = handled + 1;
}
// Sets itself again on every call, as SDL's handler does.
void ResettingHandler(int sig) {
    handled = handled + 1;
    ::signal(sig, ResettingHandler);
}

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return fd >= 0 && ::poll(&p, 1, 0) == 1;
}

void (*CurrentHandler(int sig))(int) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

class QuitSignals : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(QuitSignals, TheWatchRecordsThemAndStillHandsThemOn) {
    EXPECT_EXIT(
        {
            ::signal(SIGTERM, ResettingHandler);
            ::signal(SIGINT, CountingHandler);
            plat::WatchQuitSignals();
            if (plat::QuitSignalled() || Readable(plat::QuitSignalDescriptor())) std::_Exit(2);
            ::raise(SIGTERM);
            ::raise(SIGTERM);  // the resetting handler did not push the watch aside
            ::raise(SIGINT);
            if (handled != 3 || !plat::QuitSignalled()) std::_Exit(3);
            if (!Readable(plat::QuitSignalDescriptor())) std::_Exit(4);
            plat::UnwatchQuitSignals();
            if (CurrentHandler(SIGTERM) != ResettingHandler) std::_Exit(5);
            if (CurrentHandler(SIGINT) != CountingHandler) std::_Exit(6);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QuitSignals, DefaultAndIgnoredStayAsTheyAre) {
    EXPECT_EXIT(
        {
            ::signal(SIGTERM, SIG_IGN);
            ::signal(SIGINT, SIG_DFL);
            plat::WatchQuitSignals();
            if (CurrentHandler(SIGTERM) != SIG_IGN || CurrentHandler(SIGINT) != SIG_DFL)
                std::_Exit(2);
            ::raise(SIGTERM);
            if (plat::QuitSignalled()) std::_Exit(3);
            plat::UnwatchQuitSignals();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QuitSignals, NestedWatchesEndWithTheLast) {
    EXPECT_EXIT(
        {
            ::signal(SIGTERM, CountingHandler);
            plat::WatchQuitSignals();
            plat::WatchQuitSignals();
            plat::UnwatchQuitSignals();
            if (CurrentHandler(SIGTERM) == CountingHandler) std::_Exit(2);
            plat::UnwatchQuitSignals();
            if (CurrentHandler(SIGTERM) != CountingHandler) std::_Exit(3);
            plat::UnwatchQuitSignals();  // one too many changes nothing
            if (CurrentHandler(SIGTERM) != CountingHandler) std::_Exit(4);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The system services' alert: a quit signal while it is up closes it and puts the text
// on standard error; every later alert of the process then only goes there.
TEST_F(AlertOnDisplay, AQuitSignalClosesTheSystemAlertAndTheOnesAfterIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string display = server_.Display();
    EXPECT_EXIT(
        {
            ::signal(SIGTERM, CountingHandler);
            plat::WatchQuitSignals();
            auto system = plat::CreateSystemServices(plat::Backend::Real);
            auto shown = std::async(std::launch::async, [&] {
                system->ShowMessageBox(u"Bramblewick Deza", u"Default ini file restored!");
            });
            XClient watcher(display);
            if (!WaitFor([&] { return watcher.Find(plat::kAlertWindowClass) != 0; })) std::_Exit(2);
            ::raise(SIGTERM);
            if (shown.wait_for(30s) != std::future_status::ready) std::_Exit(3);
            if (watcher.Find(plat::kAlertWindowClass) != 0 || handled != 1) std::_Exit(4);
            const auto start = std::chrono::steady_clock::now();
            system->ShowMessageBox(u"Bramblewick Deza", u"Error loading save game");
            if (std::chrono::steady_clock::now() - start > 5s) std::_Exit(5);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "Default ini file restored!.*Error loading save game");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--show-alert") == 0) {
        switch (plat::X11Alerts().Show("Bramblewick Deza", argv[2], -1)) {
            case AlertOutcome::Answered:
                return kExitAnswered;
            case AlertOutcome::Interrupted:
                return kExitInterrupted;
            case AlertOutcome::NotShown:
                return kExitNotShown;
        }
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
