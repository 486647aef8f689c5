// Shared by the fuzz targets: the game's error path, the checks and the null platform.
//
// A target feeds one input to a reader exactly as the game does. The reader may accept
// the input or refuse it through the game's own error path: a plat::RuntimeError (a
// StreamReadError at a truncated file is one) or the reader's own failure result. Any
// other exception escapes LLVMFuzzerTestOneInput and ends the process, as does a failed
// FUZZ_CHECK, a sanitizer report, a hang (libFuzzer's -timeout) or a huge allocation
// (-rss_limit_mb / -malloc_limit_mb): each of these is a fault.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/core/errors.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "tests/support/temp_home.h"

// A property every input must keep.
#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

// Runs the reader; a RuntimeError is the game's error path and ends the run quietly.
// Returns false when the reader failed that way.
template <typename F>
bool ReaderMayFail(F&& reader) {
    // The null system keeps every alert it is shown; one input's alerts are not the
    // next one's, and a record that only grows would pass for a leak.
    if (plat::RecordingSystemServices* system = plat::RecordedSystem()) system->ClearRecord();
    try {
        reader();
        return true;
    } catch (const plat::RuntimeError&) {
        return false;
    }
}

// The null back ends for every service, installed once per process (the stream chain
// and the data prefix live in the registry).
inline void UseNullPlatform() {
    static const bool installed = (plat::InstallPlatform(plat::Backend::Null), true);
    (void)installed;
}

// The framework's game object, made once per process on a fake clock and without a
// pointer, for readers whose timers count in its ticks.
inline void UseGameObject() {
    if (Game) return;
    plat::InstallFakeClock(1000);
    Game = std::make_shared<TGame>();
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    Game->Mouse.reset();
}

// A folder of its own for a target that hands the reader real files, removed at exit
// (libFuzzer runs one input after another in a process). In memory where the system
// offers it: a file per input on a disk would slow every run to the disk's pace.
class ScratchFolder {
public:
    ScratchFolder() : folder_("bwd-fuzz-", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "") {}

    // The folder, ending with '/'.
    std::string Dir() const { return folder_.path().string() + "/"; }
    // Writes a new file (ext4 forces a file that is cut and written again to the disk at
    // its close) and returns its path.
    std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::string path = Dir() + name;
        unlink(path.c_str());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        FUZZ_CHECK(f != nullptr);
        FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
        FUZZ_CHECK(std::fclose(f) == 0);
        return path;
    }

private:
    bwdtest::TempFolder folder_;
};

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

}  // namespace fuzz

// The entry point every target defines (libFuzzer's, also called by replay_main.cpp).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
