/*
 * Makes test sounds and measures what OpenAL Soft played. Sine produces interleaved 16-bit
 * samples, and MakeWav or MakeOgg packs them into file bytes for WriteFile. ConfigureOpenALSoft
 * writes a configuration whose wave driver can send the mix to a file, and ReadCapture splits that
 * file into left and right samples. The Capture methods then find sound and silence by comparing
 * samples with one shared noise floor. The configuration has to be in place before OpenAL Soft
 * starts up, as it reads its settings then.
 */
#include "audio_test_support.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace audiotest {

namespace {
// A sample counts as loud when its size is above this value, so 64 itself is still quiet. The
// tones from Sine peak at 12000, far above it.
constexpr int kNoiseFloor = 64;

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is stored as 34
// 12. Bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
// The caller must make sure that four bytes are there. The top byte is widened before the shift
// because b[at + 3] << 24 would be done in a signed int and could reach the sign bit.
uint32_t Get32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
}  // namespace

// Takes one or two channels. rightSilent matters for stereo alone, where it leaves the tone on the
// left so that a test can tell the sides apart.
std::vector<int16_t> Sine(int channels, int rate, double seconds, double hz, bool rightSilent) {
    // A fraction of a frame is cut off: 44100 Hz for 0.5 s gives 22050 frames.
    const auto frames = static_cast<std::size_t>(rate * seconds);
    std::vector<int16_t> out;
    out.reserve(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(
            12000.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        out.push_back(v);
        if (channels == 2) out.push_back(rightSilent ? int16_t{0} : v);
    }
    return out;
}

std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int channels, int rate,
                             int bits) {
    // Counts samples, not frames, so the channels are already included: 100 samples at 16 bits
    // take 200 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * (bits / 8));
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF length leaves out its own 8 header bytes. The 36 are 4 for "WAVE", 24 for the fmt
    // chunk with its header and 8 for the data header.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    // Format 1 is uncompressed PCM, whose fmt chunk is the 16 bytes announced above.
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    Put32(out, rate * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) {
        if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so -32768 becomes 0, 0 becomes
            // 128 and 32767 becomes 255.
            out.push_back(static_cast<uint8_t>((s >> 8) + 128));
        } else {
            Put16(out, static_cast<uint16_t>(s));
        }
    }
    return out;
}

// Encodes in the order the Vorbis library needs: set-up, three header packets, audio in blocks, an
// end mark, then clean-up. Throws when the encoder does not accept the channel count and rate.
std::vector<uint8_t> MakeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) {
        throw std::runtime_error("vorbis encoder set-up failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    ogg_page page;
    auto putPage = [&] {
        // The page points into memory owned by the Ogg stream, so it is copied out before the next
        // call on the stream.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // A decoder needs the three headers first and in this order. The flush after them forces out a
    // page that is not yet full, so the audio data starts on a fresh page as the format demands.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &page) != 0) putPage();

    // Moves everything the encoder has ready from blocks to packets to pages. pageout returns
    // nothing until enough data has gathered, so a rest stays in the stream for the flush at the
    // end.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is passed because the bitrate manager hands the packets out in the loop
            // below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) putPage();
            }
        }
    };
    const std::size_t frames = samples.size() / channels;
    for (std::size_t at = 0; at < frames; at += 1024) {
        // The last block may be shorter: 2500 frames go in as 1024, 1024 and 452.
        const std::size_t n = std::min<std::size_t>(1024, frames - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Vorbis wants a separate float array per channel, so the interleaved samples are
                // split up and scaled to -1.0 up to just below 1.0.
                buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // Writing zero frames marks the end of the stream. The drain after it collects the remaining
    // blocks, and the flush writes the last, partly filled page.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) putPage();

    // Taken down in the reverse order of set-up, since the later objects refer to the earlier
    // ones. The vorbis_info goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Replaces an existing file. The parent folder must already exist.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void ConfigureOpenALSoft(const std::filesystem::path& dir, const std::string& drivers,
                         const std::filesystem::path& waveFile) {
    const auto conf = dir / "alsoft.conf";
    std::ofstream out(conf);
    // The output is fixed to 16-bit stereo because ReadCapture takes samples in frames of that
    // layout.
    out << "[general]\n"
           "drivers = "
        << drivers
        << "\n"
           "channels = stereo\n"
           "sample-type = int16\n"
           "frequency = 44100\n"
           "hrtf = false\n"
           "sources = 24\n"
           "[wave]\n"
           "file = "
        << waveFile.string() << "\n";
    // Closed here so that the text is on disk before the library can look for it.
    out.close();
    // HOME and XDG_CONFIG_HOME are moved as well, so that the user's own OpenAL Soft settings are
    // not mixed in.
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    // This variable would override the drivers line written above.
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("ALSOFT_LOGLEVEL");
}

// A missing, short or non-RIFF file gives an empty Capture. Samples are collected for two channels
// only, so with another count just the rate is filled in.
Capture ReadCapture(const std::filesystem::path& waveFile) {
    std::ifstream in(waveFile, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture cap;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return cap;
    std::size_t pos = 12;
    int channels = 0;
    while (pos + 8 <= b.size()) {
        // A chunk is a 4-byte tag, a 4-byte length and then the body. The loop condition makes
        // sure that the 8 header bytes are there.
        const std::size_t len = Get32(b, pos + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && body + 16 <= b.size()) {
            channels = b[body + 2] | (b[body + 3] << 8);
            cap.rate = static_cast<int>(Get32(b, body + 4));
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            // Still open, the writer has not filled in the length yet: take what is there.
            const std::size_t end = (len == 0 || len > b.size() - body) ? b.size() : body + len;
            // Takes whole 4-byte frames, left before right, and leaves out a frame cut off at the
            // end. It relies on the fmt chunk having come first, as channels is 0 until then.
            for (std::size_t at = body; channels == 2 && at + 4 <= end; at += 4) {
                cap.left.push_back(static_cast<int16_t>(b[at] | (b[at + 1] << 8)));
                cap.right.push_back(static_cast<int16_t>(b[at + 2] | (b[at + 3] << 8)));
            }
            break;
        }
        // Chunks are padded to an even length that the length field does not count: a body of 5
        // bytes moves pos on by 6.
        pos = body + len + (len & 1);
    }
    return cap;
}

// Counts from "from" up to but not including "to". The end is clamped to the capture, so a value
// past it simply means the rest.
std::size_t Capture::LoudFrames(bool leftSide, std::size_t from, std::size_t to) const {
    const auto& side = leftSide ? left : right;
    std::size_t n = 0;
    for (std::size_t i = from; i < std::min(to, side.size()); ++i) {
        if (std::abs(side[i]) > kNoiseFloor) ++n;
    }
    return n;
}

// A frame that is loud on both sides counts once. left and right are indexed together, which works
// because ReadCapture fills them in pairs.
std::size_t Capture::LoudFrames(std::size_t from, std::size_t to) const {
    std::size_t n = 0;
    for (std::size_t i = from; i < std::min(to, left.size()); ++i) {
        if (std::abs(left[i]) > kNoiseFloor || std::abs(right[i]) > kNoiseFloor) ++n;
    }
    return n;
}

std::size_t Capture::FirstLoud() const {
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) > kNoiseFloor || std::abs(right[i]) > kNoiseFloor) return i;
    }
    // SIZE_MAX stands for no loud frame, since 0 is a valid position.
    return SIZE_MAX;
}

std::size_t Capture::LastLoud() const {
    // Compares before it decrements, so the body sees size - 1 down to 0 and an empty capture
    // skips the loop without the unsigned index wrapping.
    for (std::size_t i = left.size(); i-- > 0;) {
        if (std::abs(left[i]) > kNoiseFloor || std::abs(right[i]) > kNoiseFloor) return i;
    }
    return SIZE_MAX;
}

// Finds the longest gap between the first and the last loud frame, so silence before and after the
// sound does not count. Loud, quiet, quiet, loud, quiet gives 2. Zero crossings of a tone can
// count as very short gaps.
std::size_t Capture::LongestQuietInside() const {
    const std::size_t first = FirstLoud(), last = LastLoud();
    // With no loud frame both positions are SIZE_MAX, and the loop would index far outside the
    // samples.
    if (first == SIZE_MAX) return 0;
    std::size_t longest = 0, run = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const bool loud = std::abs(left[i]) > kNoiseFloor || std::abs(right[i]) > kNoiseFloor;
        run = loud ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace audiotest
