#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/services.h"
#include "platform/system/monotonic.h"
#include "platform/system/quit_signals.h"
#include "platform/system/recording_system.h"
#include "platform/system/system_services.h"
#include "platform/system/x11_alert.h"

extern char** environ;

namespace plat {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

// SDL's own alert, where the desktop has no X display for ours.
bool SdlAlert(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                    nullptr) == 0;
}

class DesktopSystemServices final : public SystemServices {
public:
    void ShowMessageBox(const String& title, const String& text) override {
        const std::string t = ToUtf8(title);
        const std::string m = ToUtf8(text);
        // Once a quit signal came (a log-out, a shutdown) nobody is left to answer an
        // alert, and the program must get on with its shutdown.
        if (!QuitSignalled()) {
            if (EnvSet("DISPLAY")) {
                const AlertOutcome shown = alerts_.Show(t, m, QuitSignalDescriptor());
                if (shown == AlertOutcome::Answered) return;
                if (shown == AlertOutcome::NotShown && EnvSet("WAYLAND_DISPLAY") && SdlAlert(t, m))
                    return;
            } else if (EnvSet("WAYLAND_DISPLAY") && SdlAlert(t, m)) {
                return;
            }
        }
        // Headless runs, and alerts cut short, get the text on standard error.
        std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
        std::fflush(stderr);
    }

    bool OpenUrl(const String& address) override {
        std::string url = ToUtf8(address);
        // The address goes to xdg-open as one argument, never through a shell; one that
        // starts with '-' would be read as an option, so it is refused.
        if (url.empty() || url[0] == '-' || url.find('\0') != std::string::npos) return false;

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attr;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
        // The opener gets no descriptor of ours beyond stdout and stderr (our own are
        // close-on-exec as well), and default signal handling with nothing blocked.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        char program[] = "xdg-open";
        char* argv[] = {program, url.data(), nullptr};
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, program, &actions, &attr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        if (rc != 0) {
            std::fprintf(stderr, "Cannot open %s: xdg-open: %s\n", url.c_str(), std::strerror(rc));
            return false;
        }
        // Reap the opener whenever it ends (some openers stay until the browser
        // closes) so it never lingers as a zombie; the game does not wait for it.
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return true;
    }

    void PrintLine(const String& text) override {
        const std::string line = ToUtf8(text);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

private:
    X11Alerts alerts_;
};

}  // namespace

SystemServices::SystemServices() : random_(MonotonicMilliSecs()) {}
SystemServices::~SystemServices() = default;

std::unique_ptr<SystemServices> CreateSystemServices(Backend kind) {
    if (kind == Backend::Null) return std::make_unique<RecordingSystemServices>();
    return std::make_unique<DesktopSystemServices>();
}

RecordingSystemServices* RecordedSystem() {
    return dynamic_cast<RecordingSystemServices*>(Platform().system.get());
}

void ShowMessageBox(const String& title, const String& text) {
    Platform().system->ShowMessageBox(title, text);
}
bool OpenUrl(const String& address) {
    return Platform().system->OpenUrl(address);
}
void PrintLine(const String& text) {
    Platform().system->PrintLine(text);
}

}  // namespace plat
