// A private X server for one test process: Xvfb on a free display number with a
// 24-bit screen larger than the game's window, Mesa's software GL, and HOME/XDG
// folders in a temporary directory (Mesa keeps a shader cache there). Each process
// starts its own, so test processes run in parallel.
//
// Mesa's llvmpipe starts one rasterizer thread per core in every process. With CTest
// running a test on every core, that puts a core's worth of threads behind each test,
// all handing every frame to each other. A test alone on the machine is barely faster
// with all of them than with two (its frames wait on the program's own thread as
// much), so each process gets two rasterizer threads unless LP_NUM_THREADS says
// otherwise.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/temp_home.h"

namespace bwdtest {

inline constexpr const char* kRasterizerThreads = "2";

class Xvfb {
public:
    Xvfb() : home_("bwd-xvfb-", {.home = "", .data = "", .config = "", .cache = "cache"}) {
        ::setenv("XDG_RUNTIME_DIR", home_.path().c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("LP_NUM_THREADS", kRasterizerThreads, 0);
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    TempHome home_;  // removed once the server has gone
};

// One private server for the whole test program:
//   ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);
// (needs <gtest/gtest.h> before this header).
#ifdef GTEST_API_
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override { server_ = std::make_unique<Xvfb>(); }
    void TearDown() override { server_.reset(); }

private:
    std::unique_ptr<Xvfb> server_;
};
#endif

}  // namespace bwdtest
