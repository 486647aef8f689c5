// The start-up and the title screen, each beside its floor in the same run:
//
// - BM_DecodeFloor: a plain single-threaded loop that decodes the start-up's pictures
//   with libpng and uploads nothing: the decoding's own share.
// - BM_StartUpFloor: the floor the others are compared with, bwd_startup_floor run as a
//   process (it needs DISPLAY): the same window and GL context, the same pictures
//   decoded with libpng on the same pool of workers as the game's (one a core of the
//   process's affinity) and uploaded, nothing else. Its time from process start, its
//   own time in process and its peak resident memory. Each benchmark that is compared
//   with it runs the floor itself, in turns with its own run (floor, game, floor,
//   game...), and its vs_floor is the quotient of the two sums: like with like, on the
//   same machine at the same moment and on the same threads.
// - BM_StartUpToTitleScreen: the program body's start-up in this process, from the
//   start-up sequence to the title screen (loading frame with both catalogues). With
//   DISPLAY set it draws through the real display; without, the null drawing layer
//   decodes alone. Counter vs_floor: its time over the floor's time in process; without
//   a display, over the single-threaded decoding's.
// - BM_RealProgram*: the real program, started as a process under DISPLAY with a
//   small preloaded library that reports each buffer swap (swap_probe.cpp):
//     ...ToFirstTitleFrame: process start to the first swap of the title screen,
//         against the floor's time from its process start (vs_floor); the program's
//         first start (its name prompt over the title's scene, what a new player meets);
//     ...TitlePeakMemory: peak resident memory at the title's menu at rest, with a
//         player made, against the floor's peak (vs_floor) and against the raw RGBA
//         bytes (width x height x 4) of the pictures it loaded (vs_raw);
//     ...TitleCpu: the title's menu at rest, with a player made: processor time per
//         second (cores) and the frames it presents a second, and their quotient, the
//         processor time per frame; under Xvfb the driver ignores the vertical sync the
//         game asks for, and the game paces its own flips.
//   A player made before, the title shows its menu and welcome line, what every later
//   start shows. The goals of these figures are in tests/bench/bounds.txt.
// Run with `taskset -c 0-1` (or 0-7) to count the cores the start-up may use: the game
// and the floor then both decode on that many workers.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/game.h"
#include "frontend/startup.h"
#include "platform/core/string_util.h"
#include "platform/services.h"
#include "resources/picture_catalogue_data.h"
#include "studio/player_chooser.h"
#include "tests/bench/process_readings.h"
#include "tests/bench/program_body.h"
#include "tests/startup/startup_fixture.h"

namespace {

namespace fs = std::filesystem;

// The files of the picture and resource folders the start-up decodes as PNG.
std::vector<std::string> StartupPngFiles() {
    const fs::path graphics = starttest::kShare / "data" / "graphics";
    const fs::path resources = starttest::kShare / "data" / "resources";
    std::vector<std::string> files;
    auto still = [&](std::string_view name) {
        std::string file = plat::ToUtf8(plat::Lower(plat::FromUtf8(std::string(name))));
        if (file.find('.') == std::string::npos) file += ".png";
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) {
            files.push_back((graphics / file).string());
        }
    };
    for (const auto& p : res::kPreloadPictures) {
        if (p.source == res::PreloadSource::PictureFolder) still(p.name);
    }
    for (const char* name :
         {"pointer", "paused", "loadingbar.png", "loadingbarempty.png", "loadingbarfinal.png"}) {
        still(name);
    }
    for (const auto& e : res::kPictureCatalogue) {
        if (e.kind != res::PictureKind::OnDemand) still(e.name);
    }
    for (const char* font :
         {"font13", "font16", "font20", "font25", "font25b", "font45", "fontprice"}) {
        files.push_back((resources / (std::string(font) + ".bin")).string());
    }
    return files;
}

// One pass of the floor; false when a file cannot be read.
bool DecodeAll(const std::vector<std::string>& files, std::vector<unsigned char>& pixels,
               std::uint64_t* rawBytes = nullptr) {
    for (const auto& file : files) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        if (rawBytes) *rawBytes += std::uint64_t(image.width) * image.height * 4;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    return true;
}

// One pass of the decoding floor in milliseconds (0 when a file cannot be read), for a
// turn beside the start-up without a display.
double FloorMs() {
    static const auto files = StartupPngFiles();
    std::vector<unsigned char> pixels;
    const double t0 = benchproc::NowMs();
    if (!DecodeAll(files, pixels)) return 0.0;
    return benchproc::NowMs() - t0;
}

// Starts a child process whose file descriptor childFd writes into the pipe it returns
// the reading end of (*readFd), its other output to /dev/null; `exec` runs in the child
// and execs the program. The child's pid, or -1.
pid_t StartChild(int childFd, int* readFd, const std::function<void()>& exec) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], childFd);
        const int null = open("/dev/null", O_RDWR);
        if (childFd != 1) dup2(null, 1);
        dup2(null, 2);
        exec();
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    *readFd = fds[0];
    return pid;
}

// The floor program's run: its time from just before its process started, its own
// time in process and its peak resident memory.
struct FloorRun {
    std::string error;
    double processMs = 0;
    double inProcessMs = 0;
    double peakMB = 0;
};

FloorRun RunFloorProgram(const std::vector<std::string>& files) {
    std::vector<char*> args;
    std::string program = BWD_STARTUP_FLOOR;
    args.push_back(program.data());
    std::vector<std::string> copies(files);
    for (auto& f : copies) args.push_back(f.data());
    args.push_back(nullptr);
    int readFd = -1;
    const double t0 = benchproc::NowMs();
    const pid_t pid = StartChild(1, &readFd, [&] { execv(program.c_str(), args.data()); });
    if (pid < 0) return {"fork"};
    std::string out;
    char buffer[256];
    double doneMs = 0;
    for (ssize_t n; (n = read(readFd, buffer, sizeof buffer)) > 0;) {
        if (doneMs == 0) doneMs = benchproc::NowMs();  // it writes its one line once it is done
        out.append(buffer, std::size_t(n));
    }
    close(readFd);
    int status = 0;
    waitpid(pid, &status, 0);
    FloorRun run;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(out.c_str(), "in_process_ms=%lf peak_MB=%lf", &run.inProcessMs, &run.peakMB) !=
            2) {
        return {"the floor program failed (needs DISPLAY)"};
    }
    run.processMs = doneMs - t0;
    return run;
}

// One run of the floor program, for a turn beside one of the game's.
FloorRun FloorTurn() {
    if (!std::getenv("DISPLAY")) return FloorRun{"needs DISPLAY"};
    return RunFloorProgram(StartupPngFiles());
}

// The sums of the floor's turns beside the game's, for the quotients.
struct FloorSums {
    double processMs = 0, inProcessMs = 0, peakMB = 0;
    int turns = 0;
    void Add(const FloorRun& run) {
        processMs += run.processMs;
        inProcessMs += run.inProcessMs;
        peakMB += run.peakMB;
        ++turns;
    }
};

void BM_StartUpFloor(benchmark::State& state) {
    FloorSums sums;
    for (auto _ : state) {
        const FloorRun run = FloorTurn();
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        sums.Add(run);
        state.SetIterationTime(run.processMs / 1000.0);
    }
    state.counters["in_process_ms"] = sums.inProcessMs / sums.turns;
    state.counters["peak_MB"] = sums.peakMB / sums.turns;
}
BENCHMARK(BM_StartUpFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DecodeFloor(benchmark::State& state) {
    const auto files = StartupPngFiles();
    std::vector<unsigned char> pixels;
    std::uint64_t raw = 0;
    for (auto _ : state) {
        raw = 0;
        if (!DecodeAll(files, pixels, &raw)) {
            state.SkipWithError("cannot read a start-up picture");
            return;
        }
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["raw_MB"] = double(raw) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DecodeFloor)->Unit(benchmark::kMillisecond);

// Flips the in-process start-up made up to the title screen (the loading frames).
int loadingFlips = -1;

// One start-up of the program body in this process, to the title screen: its time in
// milliseconds. Counts the loading frames (loadingFlips) when drawn on a display.
double StartUpOnce(bool display) {
    const double t0 = benchproc::NowMs();
    starttest::StartupFolders folders;
    bench::StartProgramBody(display ? plat::Backend::Real : plat::Backend::Null);
    LoadScreen->Draw();
    benchmark::DoNotOptimize(Game->CurrentTScreen == TitleScreen);
    const double ms = benchproc::NowMs() - t0;
    if (display) loadingFlips = plat::Platform().graphics->Flips();
    bench::EndProgramBody();
    return ms;
}

void BM_StartUpToTitleScreen(benchmark::State& state) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    double total = 0.0, floor = 0.0;
    for (auto _ : state) {
        // The floor's turn first, outside the timing.
        if (display) {
            const FloorRun run = FloorTurn();
            if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
            floor += run.inProcessMs;
        } else {
            floor += FloorMs();
        }
        const double ms = StartUpOnce(display);
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    if (floor > 0 && state.iterations() > 0) {
        state.counters["floor_ms"] = floor / double(state.iterations());
        state.counters["vs_floor"] = total / floor;
    }
}
BENCHMARK(BM_StartUpToTitleScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---- The real program ---------------------------------------------------------------

struct RealRun {
    std::string error;
    double firstTitleFrameMs = 0;  // from just before the process started
    double cores = 0;              // processor time per second on the title
    double framesPerSecond = 0;
    double peakRssMB = 0;
};

// Makes a player in the per-user folder through the game's own start-up and name
// prompt code, as the first start does when the name is typed: the next start shows
// the title's menu. The settings file is named after the program that writes it, so
// this process's becomes the game's.
void MakePlayer(const starttest::StartupFolders& folders) {
    bench::StartProgramBody(plat::Backend::Null);
    CreateProfile(u"Bench");
    bench::EndProgramBody();
    for (const auto& entry : fs::directory_iterator(folders.PerUser())) {
        const fs::path& file = entry.path();
        if (file.extension() == ".ini" && file.filename() != "config.ini")
            fs::rename(file, folders.PerUser() / "bramblewick-deza.ini");
    }
}

// Starts the game, waits for its first title frame (swap number titleSwap), lets the
// title run settleMs, then measures it for measureMs. withPlayer: a player is made
// first, else it is the first start.
RealRun RunRealProgram(int titleSwap, int settleMs, int measureMs, bool withPlayer) {
    RealRun run;
    const std::string binary = BWD_BINARY_DIR "/bin/bramblewick-deza";
    const std::string probe = BWD_SWAP_PROBE;
    starttest::StartupFolders folders;  // a fresh per-user folder
    if (withPlayer) MakePlayer(folders);
    int readFd = -1;
    const double t0 = benchproc::NowMs();
    const pid_t pid = StartChild(100, &readFd, [&] {
        setenv("BWD_SWAP_FD", "100", 1);
        setenv("LD_PRELOAD", probe.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    });
    if (pid < 0) return {"fork"};
    std::vector<double> swaps;  // ms since t0
    auto readUntil = [&](auto done, double deadline) {
        while (!done()) {
            const double left = deadline - benchproc::NowMs();
            if (left <= 0) return false;
            pollfd p{readFd, POLLIN, 0};
            if (poll(&p, 1, int(left) + 1) <= 0) continue;
            std::int64_t ns;
            if (read(readFd, &ns, sizeof ns) != sizeof ns) return false;
            swaps.push_back(double(ns) / 1e6 - t0);  // the same monotonic clock
        }
        return true;
    };
    if (!readUntil([&] { return int(swaps.size()) >= titleSwap; }, benchproc::NowMs() + 60000)) {
        run.error = "the program showed no title frame";
    } else {
        run.firstTitleFrameMs = swaps[std::size_t(titleSwap) - 1];
        readUntil([] { return false; }, benchproc::NowMs() + settleMs);
        const std::size_t before = swaps.size();
        const double cpu0 = benchproc::CpuSeconds(pid), w0 = benchproc::NowMs();
        readUntil([] { return false; }, w0 + measureMs);
        const double seconds = (benchproc::NowMs() - w0) / 1000.0;
        run.cores = (benchproc::CpuSeconds(pid) - cpu0) / seconds;
        run.framesPerSecond = double(swaps.size() - before) / seconds;
        run.peakRssMB = benchproc::PeakMB(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(readFd);
    return run;
}

// The swap of the first title frame: the display's opening frame, the loading
// frames, then the title's. The loading frames are counted by a start-up in this
// process, one run first when no start-up ran before.
int TitleSwap() {
    if (loadingFlips < 0) StartUpOnce(true);
    return loadingFlips < 0 ? -1 : loadingFlips + 2;
}

// The real program in turns with the floor program: per iteration the floor's run,
// then the game's; report gets both.
void RealProgram(benchmark::State& state, int settleMs, int measureMs, bool withPlayer,
                 void (*report)(benchmark::State&, const RealRun&, const FloorSums&)) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs DISPLAY");
        return;
    }
    if (TitleSwap() < 0) {
        state.SkipWithError("the start-up in this process counted no loading frames");
        return;
    }
    FloorSums floor;
    RealRun sums;
    for (auto _ : state) {
        const FloorRun turn = FloorTurn();
        if (!turn.error.empty()) return state.SkipWithError(turn.error.c_str());
        floor.Add(turn);
        const RealRun run = RunRealProgram(TitleSwap(), settleMs, measureMs, withPlayer);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.firstTitleFrameMs / 1000.0);
        sums.firstTitleFrameMs += run.firstTitleFrameMs;
        sums.cores += run.cores;
        sums.framesPerSecond += run.framesPerSecond;
        sums.peakRssMB += run.peakRssMB;
    }
    if (floor.turns > 0) report(state, sums, floor);
}

// The quotients are of sums over the same turns: the game's figure over the floor's.
void BM_RealProgramToFirstTitleFrame(benchmark::State& state) {
    RealProgram(state, 0, 0, false,
                [](benchmark::State& s, const RealRun& run, const FloorSums& floor) {
                    s.counters["floor_ms"] = floor.processMs / floor.turns;
                    s.counters["vs_floor"] = run.firstTitleFrameMs / floor.processMs;
                });
}
BENCHMARK(BM_RealProgramToFirstTitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The title's menu at rest: the intro (the studio's sign, the game's sign fading in, the
// menu rising) takes some ten seconds of a quiet machine, longer on a busy one; twenty
// seconds from the first title frame leave it over.
constexpr int kTitleAtRestMs = 20000;

void BM_RealProgramTitlePeakMemory(benchmark::State& state) {
    RealProgram(state, kTitleAtRestMs, 0, true,
                [](benchmark::State& s, const RealRun& run, const FloorSums& floor) {
                    std::vector<unsigned char> pixels;
                    std::uint64_t raw = 0;
                    DecodeAll(StartupPngFiles(), pixels, &raw);
                    const double peak = run.peakRssMB / floor.turns;
                    s.counters["peak_MB"] = peak;
                    s.counters["floor_peak_MB"] = floor.peakMB / floor.turns;
                    s.counters["vs_floor"] = run.peakRssMB / floor.peakMB;
                    s.counters["raw_MB"] = double(raw) / (1024.0 * 1024.0);
                    s.counters["vs_raw"] = peak * 1024.0 * 1024.0 / double(raw);
                });
}
BENCHMARK(BM_RealProgramTitlePeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_RealProgramTitleCpu(benchmark::State& state) {
    RealProgram(state, kTitleAtRestMs, 5000, true,
                [](benchmark::State& s, const RealRun& run, const FloorSums& floor) {
                    const double cores = run.cores / floor.turns;
                    const double fps = run.framesPerSecond / floor.turns;
                    s.counters["cores"] = cores;
                    s.counters["frames_per_s"] = fps;
                    // Processor time per presented frame: what the frame costs, even on
                    // a machine too busy to present 60 a second.
                    if (fps > 0) s.counters["cpu_ms_per_frame"] = 1000 * cores / fps;
                });
}
BENCHMARK(BM_RealProgramTitleCpu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
