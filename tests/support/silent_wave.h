// A short silent wave file (16-bit mono, 22050 Hz), for the tests that need a sound to
// load; longer when a test times something by its length.
#pragma once

#include <cstdint>
#include <string>

namespace bwdtest {

inline std::string SilentWave(std::uint32_t samples = 64) {
    std::string wav = "RIFF";
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xff);
        wav += static_cast<char>(v >> 8);
    };
    put32(36 + samples * 2);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    wav.append(samples * 2, '\0');
    return wav;
}

}  // namespace bwdtest
