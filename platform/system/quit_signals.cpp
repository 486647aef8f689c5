#include "platform/system/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace plat {
namespace {

// A signal handler can reach only static storage, so the watch's state lives here.
constexpr int kQuitSignals[] = {SIGTERM, SIGINT};
constexpr int kCount = static_cast<int>(std::size(kQuitSignals));

struct sigaction previousHandlers[kCount];
bool wrapped[kCount] = {};
volatile sig_atomic_t watchDepth = 0;
volatile sig_atomic_t signalled = 0;
int wakePipe[2] = {-1, -1};

int IndexOf(int sig) {
    for (int i = 0; i < kCount; ++i)
        if (kQuitSignals[i] == sig) return i;
    return -1;
}

// (sa_handler and sa_sigaction share their storage, so the test holds for both kinds.)
bool IsFunction(const struct sigaction& action) {
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void OnQuitSignal(int sig, siginfo_t* info, void* context);

struct sigaction OurAction(const struct sigaction& previous) {
    struct sigaction ours {};
    ours.sa_sigaction = OnQuitSignal;
    ours.sa_mask = previous.sa_mask;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    return ours;
}

void OnQuitSignal(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    signalled = 1;
    // Non-blocking: a storm of signals fills the pipe and the rest are dropped, which
    // changes nothing, since it is never drained.
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        if (write(wakePipe[1], &byte, 1) < 0) {
        }
    }
    const int i = IndexOf(sig);
    if (i >= 0) {
        const struct sigaction& previous = previousHandlers[i];
        if ((previous.sa_flags & SA_SIGINFO) != 0)
            previous.sa_sigaction(sig, info, context);
        else
            previous.sa_handler(sig);
        // A handler that sets itself again with signal() (SDL's does) has just pushed
        // the watch aside: put it back in front while the watch lasts.
        if (watchDepth > 0) {
            struct sigaction now {};
            if (sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
                now.sa_handler == previous.sa_handler) {
                const struct sigaction ours = OurAction(previous);
                sigaction(sig, &ours, nullptr);
            }
        }
    }
    errno = savedErrno;
}

}  // namespace

void WatchQuitSignals() {
    watchDepth = watchDepth + 1;
    if (watchDepth > 1) return;
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
    }
    for (int i = 0; i < kCount; ++i) {
        struct sigaction current {};
        wrapped[i] = false;
        if (sigaction(kQuitSignals[i], nullptr, &current) != 0 || !IsFunction(current)) continue;
        previousHandlers[i] = current;
        const struct sigaction ours = OurAction(current);
        wrapped[i] = sigaction(kQuitSignals[i], &ours, nullptr) == 0;
    }
}

void UnwatchQuitSignals() {
    if (watchDepth <= 0) return;
    watchDepth = watchDepth - 1;
    if (watchDepth > 0) return;
    for (int i = 0; i < kCount; ++i) {
        if (!wrapped[i]) continue;
        struct sigaction current {};
        // Only our own wrapper is taken away; someone who set a handler since keeps it.
        if (sigaction(kQuitSignals[i], nullptr, &current) == 0 &&
            (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnQuitSignal) {
            sigaction(kQuitSignals[i], &previousHandlers[i], nullptr);
        }
        wrapped[i] = false;
    }
}

bool QuitSignalled() {
    return signalled != 0;
}

int QuitSignalDescriptor() {
    return wakePipe[0];
}

}  // namespace plat
