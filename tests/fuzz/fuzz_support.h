// Shared by the fuzz targets: the game's error path, the checks and the null platform.
//
// A target feeds one input to a reader exactly as the game does. The reader may accept
// the input or refuse it through the game's own error path: a plat::RuntimeError (a
// StreamReadError at a truncated file is one) or the reader's own failure result. Any
// other exception escapes LLVMFuzzerTestOneInput and ends the process, as does a failed
// FUZZ_CHECK, a sanitizer report, a hang (libFuzzer's -timeout) or a huge allocation
// (-rss_limit_mb / -malloc_limit_mb): each of these is a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/core/errors.h"
#include "platform/services.h"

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

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

}  // namespace fuzz

// The entry point every target defines (libFuzzer's, also called by replay_main.cpp).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
