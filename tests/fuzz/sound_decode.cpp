// Sounds as the audio layer loads them: WAV and Ogg Vorbis files in memory, recognised
// by their content, and the Ogg decoder that streams music piece by piece. A sound
// either decodes into a usable format within the size limit or is refused.
#include <vector>

#include "platform/audio/sound_decode.h"
#include "tests/fuzz/fuzz_support.h"

namespace audio = plat::audio;

namespace {

void CheckPcm(const audio::Pcm& pcm) {
    FUZZ_CHECK(pcm.channels == 1 || pcm.channels == 2);
    FUZZ_CHECK(pcm.rate >= 1000 && pcm.rate <= 384000);
    FUZZ_CHECK(!pcm.samples.empty());
    FUZZ_CHECK(pcm.samples.size() % static_cast<size_t>(pcm.channels) == 0);
    FUZZ_CHECK(pcm.samples.size() * sizeof(int16_t) <= audio::kMaxDecodedBytes);
}

// Music: a few pieces, then back to the start and on again.
void CheckStreaming(const uint8_t* data, size_t size) {
    auto decoder = audio::OggDecoder::OpenMemory({data, size});
    if (!decoder) return;
    FUZZ_CHECK(decoder->Channels() == 1 || decoder->Channels() == 2);
    constexpr size_t kFrames = 1024;
    const size_t channels = static_cast<size_t>(decoder->Channels());
    std::vector<int16_t> piece(kFrames * channels);
    FUZZ_CHECK(decoder->Read(piece.data(), kFrames) <= kFrames);
    for (int i = 0; i < 8 && decoder->Read(piece.data(), kFrames) > 0; ++i) {
    }
    if (decoder->Rewind()) {
        const size_t again = decoder->Read(piece.data(), kFrames);
        FUZZ_CHECK(again <= kFrames);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto pcm = audio::DecodeSound({data, size})) CheckPcm(*pcm);
    CheckStreaming(data, size);
    return 0;
}
