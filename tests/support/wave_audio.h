// OpenAL Soft told to mix into a wave file in the given folder ("out.wav"), so that a
// test with real audio needs no sound device and plays nothing aloud.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace bwdtest {

inline void UseWaveFileAudio(const std::filesystem::path& folder) {
    const std::filesystem::path conf = folder / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\n"
                           "sample-type = int16\nfrequency = 44100\nhrtf = false\n[wave]\n"
                           "file = "
                        << (folder / "out.wav").string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::unsetenv("ALSOFT_DRIVERS");
}

}  // namespace bwdtest
