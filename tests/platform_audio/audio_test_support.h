// Sound fixtures made in memory, and the reading of OpenAL Soft's wave-file output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_home.h"

namespace audiotest {

// A sine wave, interleaved; with two channels the right one is silent when
// rightSilent is set, so that the sides can be told apart.
std::vector<int16_t> Sine(int channels, int rate, double seconds, double hz = 440.0,
                          bool rightSilent = false);

// A PCM WAV file of those samples, 8 or 16 bits.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int channels, int rate,
                             int bits = 16);

// An Ogg Vorbis file of those samples, encoded with libvorbisenc.
std::vector<uint8_t> MakeOgg(const std::vector<int16_t>& samples, int channels, int rate);

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A folder that is removed when it goes.
class TempDir {
public:
    TempDir() : folder_("bwd-audio-") {}
    const std::filesystem::path& Path() const { return folder_.path(); }

private:
    bwdtest::TempFolder folder_;
};

// Points OpenAL Soft (and HOME/XDG) at a configuration of our own in dir, before the
// library first reads it. drivers: "wave", or a name that matches no back end.
void ConfigureOpenALSoft(const std::filesystem::path& dir, const std::string& drivers,
                         const std::filesystem::path& waveFile);

// What the wave writer wrote: stereo 16-bit frames.
struct Capture {
    std::vector<int16_t> left, right;
    int rate = 0;

    // Frames in [from, to) whose sample on a side is louder than the noise floor.
    std::size_t LoudFrames(bool leftSide, std::size_t from = 0, std::size_t to = SIZE_MAX) const;
    std::size_t LoudFrames(std::size_t from = 0, std::size_t to = SIZE_MAX) const;
    // First and last loud frame of either side (both SIZE_MAX when all is quiet).
    std::size_t FirstLoud() const;
    std::size_t LastLoud() const;
    // The longest run of quiet frames between the first and the last loud one.
    std::size_t LongestQuietInside() const;
    std::size_t Frames() const { return left.size(); }
};

Capture ReadCapture(const std::filesystem::path& waveFile);

}  // namespace audiotest
