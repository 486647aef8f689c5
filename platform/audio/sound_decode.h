// Decoding of sound files into 16-bit PCM: WAV read whole, Ogg Vorbis read whole or
// piece by piece for music streams. Files are outside input: every size is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::audio {

// Whole sounds larger than this once decoded are refused (about six minutes of
// 44.1 kHz stereo): a broken or hostile file must not make us allocate without end.
constexpr std::size_t kMaxDecodedBytes = 64u << 20;

struct Pcm {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int rate = 0;
};

// A WAV or Ogg Vorbis file in memory, recognised by its content.
std::optional<Pcm> DecodeSound(std::span<const std::uint8_t> bytes);
std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> bytes);
std::optional<Pcm> DecodeOgg(std::span<const std::uint8_t> bytes);

// An Ogg Vorbis decoder over a file or over bytes that outlive it. One or two
// channels; every link of a chained file must keep the first link's format.
class OggDecoder {
public:
    static std::unique_ptr<OggDecoder> OpenFile(const std::string& utf8Path);
    static std::unique_ptr<OggDecoder> OpenMemory(std::span<const std::uint8_t> bytes);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }

    // Decodes up to maxFrames frames into out (room for maxFrames * Channels()
    // samples). Returns the frames written; 0 at the end of the data or on an error.
    std::size_t Read(int16_t* out, std::size_t maxFrames);
    // Back to the first sample; false when the file cannot seek.
    bool Rewind();

private:
    struct State;
    explicit OggDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    int channels_ = 0;
    int rate_ = 0;
};

// Reads a whole file, refusing one larger than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& utf8Path,
                                                       std::size_t maxBytes);

}  // namespace plat::audio
