// Loading sounds whole: WAV and Ogg Vorbis, from memory and from files, and the
// broken files that must be refused without a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "audio_test_support.h"
#include "platform/audio/audio.h"
#include "platform/services.h"

using namespace audiotest;

namespace {

// The span only borrows the vector's memory. A temporary may be passed straight in, as in
// LoadSound(Bytes(MakeWav(...)), 0), because it lives until the whole expression ends. The tests
// read Samples() after that, so a sound must hold samples of its own.
std::span<const uint8_t> Bytes(const std::vector<uint8_t>& v) {
    return {v.data(), v.size()};
}

// Little-endian, as RIFF fields are: 0xFFFFFFF0 is stored as F0 FF FF FF. There is no bounds
// check, so at + 4 must not pass the end of b.
void Set32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Set16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Offsets in the 44-byte header MakeWav writes.
constexpr std::size_t kFmtTag = 20, kChannels = 22, kRate = 24, kAlign = 32, kBits = 34,
                      kDataTag = 36, kDataSize = 40;

TEST(SoundDecode, WavVariantsDecodeToTheirSamples) {
    struct Case {
        const char* name;
        int channels, rate, bits;
    };
    for (const Case& c : {Case{"8-bit mono", 1, 11025, 8}, Case{"16-bit mono", 1, 22050, 16},
                          Case{"16-bit stereo", 2, 44100, 16}, Case{"8-bit stereo", 2, 8000, 8}}) {
        SCOPED_TRACE(c.name);
        const auto pcm = Sine(c.channels, c.rate, 0.1);
        const auto sound = plat::LoadSound(Bytes(MakeWav(pcm, c.channels, c.rate, c.bits)), 0);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->Channels(), c.channels);
        EXPECT_EQ(sound->Rate(), c.rate);
        EXPECT_EQ(sound->Frames(), pcm.size() / c.channels);
        EXPECT_FALSE(sound->Loops());
        // 8-bit keeps the high byte only.
        const int tolerance = c.bits == 8 ? 256 : 0;
        // The step is odd, so with interleaved stereo the checks fall on the left and the right
        // channel in turn.
        for (std::size_t i = 0; i < pcm.size(); i += 37) {
            ASSERT_NEAR(sound->Samples()[i], pcm[i], tolerance) << "sample " << i;
        }
    }
}

TEST(SoundDecode, EightBitSamplesAreUnsignedAroundTheMiddle) {
    // The three zeros only give the file its size. Their data bytes follow the 44-byte header, at
    // 44 to 46, and are overwritten below.
    auto wav = MakeWav({0, 0, 0}, 1, 8000, 8);
    wav[44] = 0x00;
    wav[45] = 0x80;
    wav[46] = 0xFF;
    const auto sound = plat::LoadSound(Bytes(wav), 0);
    ASSERT_TRUE(sound);
    // Each byte b becomes (b - 128) * 256, so 0x00 gives -32768, 0x80 gives 0 and 0xFF gives 127 *
    // 256 = 32512. Full positive scale is not reached.
    EXPECT_EQ(sound->Samples(), (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(SoundDecode, WavChunksAreWalkedWithTheirPadding) {
    // A "LIST" chunk of odd length (with its pad byte) between "fmt " and "data", and
    // the extensible form of the format chunk.
    const auto pcm = Sine(1, 22050, 0.05);
    const auto plain = MakeWav(pcm, 1, 22050);
    // The new file is pieced together from the plain one, beginning with its 12 bytes of RIFF,
    // size and WAVE.
    std::vector<uint8_t> wav(plain.begin(), plain.begin() + 12);
    // The chunk's length of 40 must match what is put after it: 4 bytes of tag and channels here,
    // 12 copied from the plain header and 24 of extension.
    const uint8_t fmt[] = {'f', 'm', 't', ' ', 40, 0, 0, 0, 0xFE, 0xFF, 1, 0};
    wav.insert(wav.end(), std::begin(fmt), std::end(fmt));
    wav.insert(wav.end(), plain.begin() + 24, plain.begin() + 36);  // rate .. bits
    const uint8_t ext[] = {22, 0, 16,   0, 4,    0, 0, 0,    1, 0,    0,    0,
                           0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    wav.insert(wav.end(), std::begin(ext), std::end(ext));
    // The size says 3 but 4 bytes follow. A reader that stepped on by 3 would land on the pad byte
    // and miss the "data" tag by one.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.end(), std::begin(list), std::end(list));
    wav.insert(wav.end(), plain.begin() + 36, plain.end());
    // The RIFF size counts what follows its first 8 bytes. The longer format chunk adds 24 bytes
    // and the LIST chunk 12, so the copied value would be 36 too small.
    Set32(wav, 4, static_cast<uint32_t>(wav.size() - 8));

    const auto sound = plat::LoadSound(Bytes(wav), plat::kSoundLoop);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->Loops());
    EXPECT_EQ(sound->Samples(), pcm);
}

TEST(SoundDecode, BrokenWavFilesAreRefused) {
    const auto good = MakeWav(Sine(1, 22050, 0.05), 1, 22050);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The offsets hold for the plain header of good: 16 is the format chunk's length, 12 its tag.
    // The block size of 4 is wrong because a mono 16-bit frame has 2 bytes. The size 0xFFFFFFF0
    // also catches wrapped sums: 44 added to it in 32 bits gives 28, which would seem to lie
    // inside the file.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"RIFF only", [](auto& b) { b.resize(4); }},
        {"not WAVE", [](auto& b) { std::memcpy(&b[8], "AVI ", 4); }},
        {"cut inside the format chunk", [](auto& b) { b.resize(30); }},
        {"cut inside the data", [](auto& b) { b.resize(b.size() - 10); }},
        {"data longer than the file", [](auto& b) { Set32(b, kDataSize, 0xFFFFFFF0u); }},
        {"format chunk too short", [](auto& b) { Set32(b, 16, 12); }},
        {"float samples", [](auto& b) { Set16(b, kFmtTag, 3); }},
        {"24-bit", [](auto& b) { Set16(b, kBits, 24); }},
        {"no channels", [](auto& b) { Set16(b, kChannels, 0); }},
        {"three channels", [](auto& b) { Set16(b, kChannels, 3); }},
        {"block size not the frame size", [](auto& b) { Set16(b, kAlign, 4); }},
        {"zero rate", [](auto& b) { Set32(b, kRate, 0); }},
        {"no data chunk", [](auto& b) { std::memcpy(&b[kDataTag], "junk", 4); }},
        {"empty data",
         [](auto& b) {
             // The size field and the bytes go together, so the data chunk is consistent and what
             // gets refused is a sound without frames.
             Set32(b, kDataSize, 0);
             b.resize(44);
         }},
        {"no format chunk", [](auto& b) { std::memcpy(&b[12], "junk", 4); }},
        {"noise",
         [](auto& b) {
             // Each byte becomes its own index modulo 256, found from its address. The pattern is
             // the same on each run and starts 0, 1, 2, 3 where "RIFF" should be.
             for (auto& x : b) x = static_cast<uint8_t>(&x - b.data());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's damage does not reach the next.
        auto bytes = good;
        c.spoil(bytes);
        EXPECT_FALSE(plat::LoadSound(Bytes(bytes), 0));
    }
}

TEST(SoundDecode, OggDecodesWholeAndBrokenOggIsRefused) {
    const auto pcm = Sine(2, 22050, 0.5, 440.0, true);
    const auto ogg = MakeOgg(pcm, 2, 22050);
    const auto sound = plat::LoadSound(Bytes(ogg), plat::kSoundLoop);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Channels(), 2);
    EXPECT_EQ(sound->Rate(), 22050);
    EXPECT_TRUE(sound->Loops());
    // The count is exact although the codec is lossy: Vorbis works in blocks, and the position
    // stored in the last Ogg page tells the decoder where to trim.
    EXPECT_EQ(sound->Frames(), pcm.size() / 2);
    // Lossy, but the loud left and the silent right survive.
    long long left = 0, right = 0;
    for (std::size_t i = 0; i < sound->Samples().size(); i += 2) {
        left += std::abs(sound->Samples()[i]);
        right += std::abs(sound->Samples()[i + 1]);
    }
    // This also fails if the channels are swapped or mixed together.
    EXPECT_GT(left, 50 * right);

    // Vorbis needs its three header packets before it can decode audio, so such short beginnings
    // can yield no sound.
    for (std::size_t cut : {std::size_t{4}, std::size_t{40}, std::size_t{200}}) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> head(ogg.begin(), ogg.begin() + cut);
        EXPECT_FALSE(plat::LoadSound(Bytes(head), 0));
    }
    // Cut in the middle of the audio: whatever comes out is shorter, and nothing breaks.
    std::vector<uint8_t> half(ogg.begin(), ogg.begin() + ogg.size() / 2);
    if (const auto partial = plat::LoadSound(Bytes(half), 0)) {
        EXPECT_LT(partial->Frames(), sound->Frames());
    }
    auto garbage = ogg;
    // The first 100 bytes stay whole, so the file still begins as an Ogg file. XOR with a non-zero
    // value changes each byte it touches. Both a refusal and a sound of bounded length are
    // accepted.
    for (std::size_t i = 100; i < garbage.size(); i += 7) garbage[i] ^= 0x5A;
    if (const auto spoilt = plat::LoadSound(Bytes(garbage), 0)) {
        EXPECT_LE(spoilt->Frames(), sound->Frames() + 4096);
    }
}

TEST(SoundDecode, FilesAreReadByTheirUtf8PathAndRecognisedByContent) {
    TempDir dir;
    const auto wav = MakeWav(Sine(1, 22050, 0.05), 1, 22050);
    const auto ogg = MakeOgg(Sine(1, 22050, 0.2), 1, 22050);
    // The content decides, not the name.
    WriteFile(dir.Path() / "Grüße.ogg", wav);
    WriteFile(dir.Path() / "music.wav", ogg);
    const String base = plat::FromUtf8(dir.Path().string());

    const auto a = plat::LoadSound(base + u"/Grüße.ogg", 0);
    ASSERT_TRUE(a);
    // Half of the 44-byte header is 22, and a mono 16-bit frame has 2 bytes. With 1102 frames the
    // file has 2248 bytes, and 2248 / 2 - 22 = 1102.
    EXPECT_EQ(a->Frames(), wav.size() / 2 - 22);
    const auto b = plat::LoadSound(base + u"/music.wav", 0);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Rate(), 22050);

    EXPECT_FALSE(plat::LoadSound(base + u"/missing.wav", 0));
    EXPECT_FALSE(plat::LoadSound(base, 0));  // a folder
    // A pipe nobody writes to must not hold the game up.
    ASSERT_EQ(mkfifo((dir.Path() / "pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(plat::LoadSound(base + u"/pipe.wav", 0));
    EXPECT_FALSE(plat::OpenStreamChannel(base + u"/pipe.wav", true));
}

// Decoded ahead on worker threads, the loads get the same samples as a load of their
// own, in their order, with their own loop flag; a bad file fails exactly its own load,
// a file named twice is decoded for each load, and once the prefetch ends (or for a file
// it was not given) the loads read the files themselves.
TEST(SoundDecode, PrefetchedSoundsAreTheLoadsOwnAndOnlyTheBadOnesFail) {
    plat::InstallPlatform(plat::Backend::Null);
    TempDir dir;
    const String base = plat::FromUtf8(dir.Path().string()) + u"/";
    std::vector<String> files;
    // Even numbers are mono WAV files, odd ones stereo Ogg files. Length and pitch grow with i, so
    // a load that was handed another file's samples would show up in the comparison below.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "s" + std::to_string(i) + (i % 2 ? ".ogg" : ".wav");
        files.push_back(base + plat::FromUtf8(name));
        // The name is already in the list, so the prefetch is asked for a file that does not
        // exist.
        if (i == 7) continue;  // missing
        const auto pcm = Sine(1 + i % 2, 22050, 0.05 + 0.01 * i, 300.0 + 50 * i);
        auto bytes = i % 2 ? MakeOgg(pcm, 1 + i % 2, 22050) : MakeWav(pcm, 1, 22050);
        if (i == 3) bytes.resize(bytes.size() / 3);  // damaged
        WriteFile(dir.Path() / name, bytes);
    }
    // Entry 10 repeats entry 1, so one path has to serve two loads.
    files.push_back(files[1]);
    plat::PrefetchSounds(files);
    std::vector<plat::SoundPtr> got;
    // The prefetch is given paths but no flags, so looping can come only from each load. Entries
    // 0, 3, 6 and 9 ask for it.
    for (std::size_t i = 0; i < files.size(); ++i)
        got.push_back(plat::LoadSound(files[i], int(i % 3 == 0 ? plat::kSoundLoop : 0)));
    // It has to end before the loop below, whose loads are the yardstick and must read the files
    // directly.
    plat::EndSoundPrefetch();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const auto own = plat::LoadSound(files[i], 0);
        if (i == 3 || i == 7) {
            EXPECT_FALSE(got[i]);
            EXPECT_FALSE(own);
            continue;
        }
        ASSERT_TRUE(got[i]);
        ASSERT_TRUE(own);
        EXPECT_EQ(got[i]->Samples(), own->Samples());
        EXPECT_EQ(got[i]->Channels(), own->Channels());
        EXPECT_EQ(got[i]->Rate(), own->Rate());
        // Compared with the index and not with own, which was loaded without the loop flag.
        EXPECT_EQ(got[i]->Loops(), i % 3 == 0);
    }
    // A second end, with no prefetch running, must do no harm.
    plat::EndSoundPrefetch();
    plat::ShutdownPlatform();
}

}  // namespace
