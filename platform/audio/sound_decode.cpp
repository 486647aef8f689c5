/*
 * Turns WAV and Ogg Vorbis data into interleaved 16-bit samples. DecodeSound picks a decoder by
 * the leading bytes: DecodeWav walks the chunks itself, while DecodeOgg runs an OggDecoder over
 * the memory and collects its output chunk by chunk. OggDecoder can also be used on its own as a
 * stream, opened from a path or from bytes, and read forward with Read. Its State holds the
 * vorbisfile handle and, for memory, the read position that the callbacks share. Bad input ends in
 * an empty result, a null decoder or a short read.
 */
#include "platform/audio/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace plat::audio {

namespace {

// Built byte by byte, so p needs no alignment and the host's byte order does not matter: 0x34 0x12
// gives 0x1234.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before the shift, so a top byte of 0x80 or more does not land in the sign
// bit of an int.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool HasTag(std::span<const uint8_t> bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The sample rates we take from a file; anything else is a broken header.
bool PlausibleRate(long rate) {
    return rate >= 1000 && rate <= 384000;
}

// Folders, devices and pipes are no sound files (a pipe would even block the open).
bool IsRegularFile(const std::string& utf8Path) {
    std::error_code error;
    // With the error code, a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(utf8Path), error);
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveExtensible = 0xFFFE;

}  // namespace

std::optional<Pcm> DecodeSound(std::span<const uint8_t> bytes) {
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return DecodeWav(bytes);
    if (HasTag(bytes, 0, "OggS")) return DecodeOgg(bytes);
    return std::nullopt;
}

std::optional<Pcm> DecodeWav(std::span<const uint8_t> bytes) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return std::nullopt;
    const uint8_t* base = bytes.data();
    const std::size_t size = bytes.size();

    bool haveFormat = false;
    uint16_t tag = 0, channels = 0, align = 0, bits = 0;
    uint32_t rate = 0;
    std::span<const uint8_t> data;
    bool haveData = false;

    std::size_t pos = 12;
    // pos never passes size: the tag check guarantees the first 12 bytes, and each step below
    // stays within the data. The unsigned subtraction therefore cannot wrap.
    while (size - pos >= 8) {
        const uint8_t* chunk = base + pos;
        const std::size_t length = Le32(chunk + 4);
        const std::size_t body = pos + 8;
        // Compared by subtraction, because body + length could overflow where size_t has 32 bits.
        if (length > size - body) return std::nullopt;  // cut short
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return std::nullopt;
            const uint8_t* f = base + body;
            tag = Le16(f);
            channels = Le16(f + 2);
            rate = Le32(f + 4);
            align = Le16(f + 12);
            bits = Le16(f + 14);
            if (tag == kWaveExtensible) {
                // The sub-format GUID starts with the plain format tag.
                if (length < 40) return std::nullopt;
                tag = Le16(f + 24);
            }
            // The format is only judged after the walk, so the chunks may come in either order. A
            // later format chunk replaces an earlier one, whereas the first data chunk is kept.
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            data = bytes.subspan(body, length);
            haveData = true;
        }
        pos = body + length;
        // Chunks start at even offsets: a length of 5 moves on by 6.
        if (length % 2 != 0) {
            if (pos == size) break;  // a missing pad byte at the very end is harmless
            ++pos;
        }
    }
    if (!haveFormat || !haveData || tag != kWavePcm) return std::nullopt;
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return std::nullopt;
    // The align test also keeps the division below from dividing by zero: 16-bit stereo must give
    // 2 * 16 / 8 = 4.
    if (!PlausibleRate(rate) || align != channels * bits / 8) return std::nullopt;

    const std::size_t frames = data.size() / align;  // a partial last frame is dropped
    const std::size_t count = frames * channels;
    if (frames == 0 || count > kMaxDecodedBytes / sizeof(int16_t)) return std::nullopt;

    Pcm pcm;
    pcm.channels = channels;
    pcm.rate = static_cast<int>(rate);
    pcm.samples.resize(count);
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (bits == 8) {
        for (std::size_t i = 0; i < count; ++i)
            pcm.samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            pcm.samples[i] = static_cast<int16_t>(Le16(data.data() + 2 * i));
    }
    return pcm;
}

std::optional<Pcm> DecodeOgg(std::span<const uint8_t> bytes) {
    auto decoder = OggDecoder::OpenMemory(bytes);
    if (!decoder) return std::nullopt;
    Pcm pcm;
    pcm.channels = decoder->Channels();
    pcm.rate = decoder->Rate();
    const std::size_t limit = kMaxDecodedBytes / sizeof(int16_t);
    constexpr std::size_t kChunkFrames = 4096;
    for (;;) {
        const std::size_t have = pcm.samples.size();
        const std::size_t room = kChunkFrames * static_cast<std::size_t>(pcm.channels);
        // Checked before growing, so the buffer stays within the limit. A whole chunk must fit
        // even for the last read, the one that returns nothing.
        if (have + room > limit) return std::nullopt;
        pcm.samples.resize(have + room);
        const std::size_t got = decoder->Read(pcm.samples.data() + have, kChunkFrames);
        // Cuts off the unused room: 1000 stereo frames keep 2000 new samples. A short read does
        // not end the loop, only an empty one does.
        pcm.samples.resize(have + got * static_cast<std::size_t>(pcm.channels));
        if (got == 0) break;
    }
    if (pcm.samples.empty()) return std::nullopt;
    pcm.samples.shrink_to_fit();
    return pcm;
}

// --- OggDecoder ---------------------------------------------------------------------

struct OggDecoder::State {
    OggVorbis_File file{};
    // Set only after a successful open, since ov_clear must not run on a handle that failed to
    // open.
    bool open = false;
    // Memory source.
    std::span<const uint8_t> bytes;
    std::size_t at = 0;

    ~State() {
        if (open) ov_clear(&file);
    }

    // Follows fread: returns whole items, not bytes. With 10 bytes left and a size of 4 it copies
    // 2 items and leaves 2 bytes unread.
    static size_t ReadMem(void* out, size_t size, size_t count, void* self) {
        auto* s = static_cast<State*>(self);
        if (size == 0) return 0;
        const std::size_t left = s->bytes.size() - s->at;
        const std::size_t n = std::min(count, left / size);
        std::memcpy(out, s->bytes.data() + s->at, n * size);
        s->at += n * size;
        return n;
    }
    static int SeekMem(void* self, ogg_int64_t offset, int whence) {
        auto* s = static_cast<State*>(self);
        const auto size = static_cast<ogg_int64_t>(s->bytes.size());
        ogg_int64_t target = offset;
        if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(s->at);
        if (whence == SEEK_END) target += size;
        // The end itself is a valid target, as vorbisfile seeks there to learn the length. A
        // refused seek leaves the position unchanged.
        if (target < 0 || target > size) return -1;
        s->at = static_cast<std::size_t>(target);
        return 0;
    }
    static long TellMem(void* self) { return static_cast<long>(static_cast<State*>(self)->at); }
};

// Uses info unchecked, so UsableFormat must have accepted the handle first.
OggDecoder::OggDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {
    const vorbis_info* info = ov_info(&state_->file, -1);
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
}

OggDecoder::~OggDecoder() = default;

namespace {
bool UsableFormat(OggVorbis_File* file) {
    const vorbis_info* info = ov_info(file, -1);
    return info && (info->channels == 1 || info->channels == 2) && PlausibleRate(info->rate);
}
}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::OpenFile(const std::string& utf8Path) {
    if (!IsRegularFile(utf8Path)) return nullptr;
    auto state = std::make_unique<State>();
    if (ov_fopen(utf8Path.c_str(), &state->file) != 0) return nullptr;
    // Set before the format check, so that a refused file is still closed by the State destructor.
    state->open = true;
    if (!UsableFormat(&state->file)) return nullptr;
    return std::unique_ptr<OggDecoder>(new OggDecoder(std::move(state)));
}

std::unique_ptr<OggDecoder> OggDecoder::OpenMemory(std::span<const uint8_t> bytes) {
    auto state = std::make_unique<State>();
    state->bytes = bytes;
    const ov_callbacks callbacks{&State::ReadMem, &State::SeekMem, nullptr, &State::TellMem};
    // The callbacks get the State's address, which stays the same when the unique_ptr is moved
    // into the decoder. There is no close callback because the bytes belong to the caller.
    if (ov_open_callbacks(state.get(), &state->file, nullptr, 0, callbacks) != 0) {
        return nullptr;
    }
    state->open = true;
    if (!UsableFormat(&state->file)) return nullptr;
    return std::unique_ptr<OggDecoder>(new OggDecoder(std::move(state)));
}

std::size_t OggDecoder::Read(int16_t* out, std::size_t maxFrames) {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels_);
    std::size_t done = 0;
    int holes = 0;
    while (done < maxFrames) {
        // ov_read takes its length as an int, hence the cap of 65536 bytes. It may return less
        // than asked, so the loop goes on until the request is filled.
        const std::size_t want = std::min<std::size_t>((maxFrames - done) * frameBytes, 1 << 16);
        int link = 0;
        char* to = reinterpret_cast<char*>(out + done * static_cast<std::size_t>(channels_));
        const long got = ov_read(&state_->file, to, static_cast<int>(want), 0, 2, 1, &link);
        // Up to 63 gaps are skipped per call; the 64th falls through to the break, so badly
        // damaged data cannot hold the caller here for long.
        if (got == OV_HOLE && ++holes < 64) continue;  // a gap in the data: read on
        if (got <= 0) break;                           // the end, or broken data
        const vorbis_info* info = ov_info(&state_->file, link);
        // Samples from a link with another format are already in out but are not counted in done.
        if (!info || info->channels != channels_ || info->rate != rate_) break;
        done += static_cast<std::size_t>(got) / frameBytes;
    }
    return done;
}

bool OggDecoder::Rewind() {
    return ov_seekable(&state_->file) && ov_raw_seek(&state_->file, 0) == 0;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& utf8Path,
                                                  std::size_t maxBytes) {
    if (!IsRegularFile(utf8Path)) return std::nullopt;
    // Opened at the end so that tellg gives the size, which is checked before allocating.
    std::ifstream in(utf8Path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > maxBytes) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace plat::audio
