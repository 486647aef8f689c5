// The real program on a late farm, as a player meets it: the built game started as a
// process on a private Xvfb with Mesa's software GL, its per-user folder in a temporary
// directory holding a kept game as the player's saved game (and the settings naming that
// player), continued through the title's "Continue Game" clicked with xdotool (the title
// and the level are told by their buttons' pictures on the screen). A small
// preloaded library reports each buffer swap (swap_probe.cpp). Once the farm has settled
// the process is measured for ten seconds:
//   frames_per_s      frames presented a second;
//   cores             processor time of the whole process (every thread) per second;
//   cpu_ms_per_frame  their quotient: what a displayed frame costs, even on a machine
//                     too busy to present 60 a second;
//   peak_MB           the process's peak resident memory.
// Their goals and bounds: tests/bench/bounds.txt.
// A picture of the farm at the end of the measurement is kept in the build folder
// (bench/real_program_busy_farm.png, ..._free_mode_farm.png, ..._expert_8.5.png) to be
// looked at.
//
// BM_RealProgramBusyFarm continues the busy farm of the logic and frame benchmarks
// (tests/bench/busy/normal-8.5), BM_RealProgramFreeModeFarm the same farm in free mode
// with its quest order running (free-8.5); BM_RealProgramExpertLateFarm the kept expert 8.5
// (tests/bot/games), which opens on its level's start window: its Start (Return) is
// pressed first. llvmpipe's rasterizer threads: 2 unless LP_NUM_THREADS says otherwise.
//   build/release/bin/bwd_farm_program_bench --benchmark_repetitions=3
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/string_util.h"
#include "platform/graphics/pixmap.h"
#include "tests/alerts/x_session.h"
#include "tests/bench/bench_main.h"
#include "tests/bench/process_readings.h"
#include "tests/bot/farm_bot.h"
#include "tests/bot/game_files.h"
#include "tests/program_run/run_game.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024, kHeight = 768;
// Where the title's "Continue Game", the level's tool-bar "Menu" and the start window's
// "Start" sit (their pictures' top-left corners, in window coordinates, give or take a
// few pixels).
constexpr int kContinueX = 578, kContinueY = 368, kMenuX = 38, kMenuY = 736, kStartX = 442,
              kStartY = 480;
constexpr double kSettleMs = 3000, kMeasureMs = 10000;

// The swap times the probe writes into a pipe, read as they come.
class Swaps {
public:
    Swaps() {
        if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Swaps() {
        for (int fd : fds_)
            if (fd >= 0) close(fd);
    }
    Swaps(const Swaps&) = delete;
    Swaps& operator=(const Swaps&) = delete;

    // The descriptor the child inherits (without close-on-exec): kChildFd.
    static constexpr int kChildFd = 100;
    bool HandToChild() { return fds_[1] >= 0 && dup2(fds_[1], kChildFd) == kChildFd; }
    void ChildStarted() {
        close(kChildFd);
        close(fds_[1]);
        fds_[1] = -1;
    }

    // Reads swaps until `untilMs`; false when the program has gone (its end of the pipe
    // closed).
    bool Pump(double untilMs) {
        for (double left; (left = untilMs - benchproc::NowMs()) > 0;) {
            pollfd p{fds_[0], POLLIN, 0};
            if (poll(&p, 1, int(left) + 1) <= 0) continue;
            std::int64_t ns;
            if (read(fds_[0], &ns, sizeof ns) != sizeof ns) return false;
            times_.push_back(double(ns) / 1e6);  // the same monotonic clock
        }
        return true;
    }
    std::size_t Count() const { return times_.size(); }
    // Swaps in the last `ms` before now.
    int Within(double ms) const {
        const double from = benchproc::NowMs() - ms;
        int n = 0;
        for (auto it = times_.rbegin(); it != times_.rend() && *it >= from; ++it) ++n;
        return n;
    }

private:
    int fds_[2] = {-1, -1};
    std::vector<double> times_;
};

// The game window's picture as the display shows it.
plat::PixmapPtr Grab(const alerttest::XClient& x, Window w) {
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(x.Dpy(), w, x.Root(), 0, 0, &rx, &ry, &child);
    XImage* image = XGetImage(x.Dpy(), x.Root(), rx, ry, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) return nullptr;
    plat::PixmapPtr picture = plat::CreatePixmap(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int px = 0; px < kWidth; ++px)
            picture->WritePixel(px, y,
                                0xff000000u | std::uint32_t(XGetPixel(image, px, y) & 0xffffff));
    XDestroyImage(image);
    return picture;
}

// Whether the screen shows the menu picture `name` (its opaque pixels, within a few
// levels) with its top-left corner within `reach` pixels of (x, y): a button at rest, not
// under the pointer.
bool Shows(const plat::PixmapPtr& screen, const fs::path& menus, const char* name, int x, int y,
           int reach = 24) {
    const plat::PixmapPtr picture =
        plat::LoadPixmap(plat::FromUtf8((menus / (std::string(name) + ".png")).string()));
    if (!screen || !picture) return false;
    const int w = picture->Width(), h = picture->Height();
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            int opaque = 0, same = 0;
            for (int py = 0; py < h; py += 2) {
                for (int px = 0; px < w; px += 2) {
                    const std::uint32_t p = picture->ReadPixel(px, py);
                    const int sx = x + dx + px, sy = y + dy + py;
                    if ((p >> 24) != 0xff || sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight)
                        continue;
                    const std::uint32_t q = screen->ReadPixel(sx, sy);
                    bool near = true;
                    for (int shift : {0, 8, 16})
                        near = near &&
                               std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) <= 24;
                    ++opaque;
                    same += near;
                }
            }
            if (opaque > 0 && same >= opaque * 9 / 10) return true;
        }
    }
    return false;
}

bool Xdotool(const std::string& args) {
    return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

struct FarmRun {
    std::string error;
    double framesPerSecond = 0, cores = 0, peakMB = 0;
};

// Continues the kept game `kept` (its path without extension) in the real program and
// measures it on the farm; `startWindow`: the level opens on its start window.
FarmRun RunOnFarm(const fs::path& kept, bool startWindow, const fs::path& picture) {
    const auto game = bot::ParseKeptGame(kept.string());
    if (!game) return {"no kept game is named " + kept.string()};
    bwdtest::Xvfb xvfb;
    alerttest::XClient x(xvfb.Display());
    runtest::GameRun run;
    for (const char* name :
         {"DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "SDL_VIDEODRIVER", "LP_NUM_THREADS"})
        if (const char* value = std::getenv(name)) run.Set(name, value);
    std::string laid =
        bot::LayKeptGame(kept, run.UserFolder() / "profiles", bot::kPlayerName, game->gameType);
    if (!laid.empty()) return {laid};
    // The settings of a player who has played before: the seed with the player's name.
    std::ifstream seed(run.DataRoot() / "data" / "default.ini", std::ios::binary);
    std::string settings;
    for (std::string line; std::getline(seed, line);) {
        if (line.rfind("PROFILE NAME=", 0) == 0) {
            const bool crlf = !line.empty() && line.back() == '\r';
            line = "PROFILE NAME=" + std::string(bot::kPlayerName) + (crlf ? "\r" : "");
        }
        settings += line + "\n";
    }
    run.WriteUserFile("bramblewick-deza.ini", settings);

    Swaps swaps;
    if (!swaps.HandToChild()) return {"no pipe for the swaps"};
    run.Set("BWD_SWAP_FD", std::to_string(Swaps::kChildFd));
    run.Set("LD_PRELOAD", BWD_SWAP_PROBE);
    const pid_t pid = run.Start();
    swaps.ChildStarted();
    auto fail = [&](const std::string& what) {
        return FarmRun{what + "; the game wrote: " + run.Output().substr(0, 400)};
    };

    // The title, its menu at rest, then its "Continue Game" clicked, again while the title
    // stays (a click it did not take), until the level's tool bar shows.
    const fs::path menus = run.DataRoot() / "data" / "menus";
    Window w = 0;
    std::string window;
    double clicked = 0;
    for (const double limit = benchproc::NowMs() + 180000;;) {
        if (benchproc::NowMs() > limit) return fail("the farm did not open within 180 s");
        if (!swaps.Pump(benchproc::NowMs() + 500)) return fail("the game ended before its farm");
        if (!w && (w = x.Find("bramblewick-deza", pid)) != 0) {
            window = std::to_string(w);
            Xdotool("mousemove --window " + window + " 10 10");
        }
        if (!w) continue;
        const plat::PixmapPtr now = Grab(x, w);
        if (Shows(now, menus, "menu", kMenuX, kMenuY)) break;
        if (benchproc::NowMs() - clicked > 3000 &&
            Shows(now, menus, "continuegame", kContinueX, kContinueY)) {
            if (!Xdotool("mousemove --window " + window + " " + std::to_string(kContinueX + 60) +
                         " " + std::to_string(kContinueY + 20) + " click 1 mousemove --window " +
                         window + " 10 10"))
                return fail("xdotool failed");
            clicked = benchproc::NowMs();
        }
    }
    if (startWindow) {
        // Its Start once it has settled, as a player reads it first.
        if (!swaps.Pump(benchproc::NowMs() + 2500))
            return fail("the game ended on the start window");
        if (!Xdotool("key --window " + window + " Return")) return fail("xdotool failed");
        if (!swaps.Pump(benchproc::NowMs() + 2000)) return fail("the game ended after Start");
        if (Shows(Grab(x, w), menus, "start", kStartX, kStartY))
            return fail("the start window did not close");
    }

    if (!swaps.Pump(benchproc::NowMs() + kSettleMs)) return fail("the game ended on the farm");
    FarmRun result;
    const std::size_t before = swaps.Count();
    const double cpu0 = benchproc::CpuSeconds(pid), t0 = benchproc::NowMs();
    if (!swaps.Pump(t0 + kMeasureMs)) return fail("the game ended while measured");
    const double seconds = (benchproc::NowMs() - t0) / 1000.0;
    result.cores = (benchproc::CpuSeconds(pid) - cpu0) / seconds;
    result.framesPerSecond = double(swaps.Count() - before) / seconds;
    result.peakMB = benchproc::PeakMB(pid);
    fs::create_directories(picture.parent_path());
    const plat::PixmapPtr farm = Grab(x, w);
    if (!farm || !plat::SavePixmapPNG(plat::ConvertPixmap(farm, plat::PF_RGB888),
                                      plat::FromUtf8(picture.string()), 6))
        return {"cannot keep the picture " + picture.string()};
    if (run.ErrorLog()) return {"the game wrote ErrorLog.txt: " + *run.ErrorLog()};
    return result;
}

void FarmProgram(benchmark::State& state, const char* name, const fs::path& kept,
                 bool startWindow) {
    const fs::path picture = fs::path(BWD_BINARY_DIR) / "bench" / (std::string(name) + ".png");
    for (auto _ : state) {
        const FarmRun run = RunOnFarm(kept, startWindow, picture);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        state.SetIterationTime(kMeasureMs / 1000.0);
        state.counters["frames_per_s"] = run.framesPerSecond;
        state.counters["cores"] = run.cores;
        if (run.framesPerSecond > 0)
            state.counters["cpu_ms_per_frame"] = 1000 * run.cores / run.framesPerSecond;
        state.counters["peak_MB"] = run.peakMB;
    }
}

void BM_RealProgramBusyFarm(benchmark::State& state) {
    FarmProgram(state, "real_program_busy_farm",
                fs::path(BWD_SOURCE_DIR) / "tests" / "bench" / "busy" / "normal-8.5", false);
}
BENCHMARK(BM_RealProgramBusyFarm)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// The busy farm in free mode, its quest order running (tests/bench/busy/free-8.5).
void BM_RealProgramFreeModeFarm(benchmark::State& state) {
    FarmProgram(state, "real_program_free_mode_farm",
                fs::path(BWD_SOURCE_DIR) / "tests" / "bench" / "busy" / "free-8.5", false);
}
BENCHMARK(BM_RealProgramFreeModeFarm)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void BM_RealProgramExpertLateFarm(benchmark::State& state) {
    FarmProgram(state, "real_program_expert_8.5", bot::KeptGamesFolder() / "expert-8.5", true);
}
BENCHMARK(BM_RealProgramExpertLateFarm)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
