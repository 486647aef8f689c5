// The OpenAL back end against a real OpenAL Soft device: its wave-file writer, which
// mixes in real time into a file that the tests read back after closing the device.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/audio.h"
#include "platform/services.h"

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

constexpr int kOutRate = 44100;  // the rate the configuration gives the writer

// One folder and one OpenAL Soft configuration per test process: the library reads
// its configuration once, at its first use.
TempDir& ProcessDir() {
    // A function's static, so the folder goes when the process ends.
    static TempDir dir;
    [[maybe_unused]] static const bool configured = [] {
        ConfigureOpenALSoft(dir.Path(), "wave", dir.Path() / "out.wav");
        return true;
    }();
    return dir;
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(seconds * kOutRate);
}

class WaveDevice : public ::testing::Test {
protected:
    void SetUp() override { ProcessDir(); }
    void TearDown() override { plat::Platform().audio = plat::CreateNullAudio(); }

    void Open(plat::AudioDeviceSeam seam = {}) {
        plat::Platform().audio = plat::CreateOpenALAudio(std::move(seam));
        ASSERT_TRUE(plat::EnableOpenALAudio());
        ASSERT_TRUE(plat::SetAudioDriver(u"OpenAL"));
        ASSERT_EQ(plat::AudioDriver(), u"OpenAL");
    }

    // Closes the device, which completes the file, and reads it.
    Capture Close() {
        EXPECT_TRUE(plat::SetAudioDriver(u"None"));
        return ReadCapture(ProcessDir().Path() / "out.wav");
    }

    // The main loop: UpdateAudio at about 60 frames a second for ms milliseconds.
    static void Run(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            plat::UpdateAudio();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    static plat::SoundPtr Tone(double seconds, int flags = 0, int channels = 1) {
        const auto wav = MakeWav(Sine(channels, 22050, seconds), channels, 22050);
        return plat::LoadSound(std::span<const uint8_t>(wav.data(), wav.size()), flags);
    }

    static String OggFile(const char* name, double seconds) {
        const fs::path path = ProcessDir().Path() / name;
        WriteFile(path, MakeOgg(Sine(1, 22050, seconds), 1, 22050));
        return plat::FromUtf8(path.string());
    }
};

TEST_F(WaveDevice, APlayedSoundReachesTheOutputAndEnds) {
    Open();
    const auto ch = plat::PlaySound(Tone(0.2));
    ASSERT_TRUE(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    Run(450);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    const Capture out = Close();
    ASSERT_GT(out.Frames(), Frames(0.4));
    EXPECT_NEAR(static_cast<double>(out.LoudFrames()), Frames(0.2), Frames(0.02));
}

TEST_F(WaveDevice, ACuedSoundWaitsPausedUntilResumed) {
    Open();
    const auto ch = plat::CueSound(Tone(0.2, plat::kSoundLoop));
    ASSERT_TRUE(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    Run(250);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    plat::PauseChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::ResumeChannel(ch);
    Run(300);
    EXPECT_TRUE(plat::ChannelPlaying(ch));  // it loops
    plat::StopChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    const Capture out = Close();
    EXPECT_GE(out.FirstLoud(), Frames(0.2));
    EXPECT_GT(out.LoudFrames(), Frames(0.2));
}

TEST_F(WaveDevice, VolumeAndPanShapeTheOutput) {
    struct Case {
        const char* name;
        int channels;
        float volume, pan;
        bool leftLoud, rightLoud;
    };
    const Case cases[] = {
        {"silent", 1, 0.0f, 0.0f, false, false},      {"mono centre", 1, 1.0f, 0.0f, true, true},
        {"mono left", 1, 1.0f, -1.0f, true, false},   {"mono right", 1, 1.0f, 1.0f, false, true},
        {"stereo right", 2, 1.0f, 1.0f, false, true}, {"stereo left", 2, 1.0f, -1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        const auto ch = plat::CueSound(Tone(0.1, plat::kSoundLoop, c.channels));
        plat::SetChannelVolume(ch, c.volume);
        plat::SetChannelPan(ch, c.pan);
        plat::ResumeChannel(ch);
        Run(250);
        const Capture out = Close();
        const std::size_t left = out.LoudFrames(true), right = out.LoudFrames(false);
        EXPECT_EQ(left > Frames(0.1), c.leftLoud) << left;
        EXPECT_EQ(right > Frames(0.1), c.rightLoud) << right;
        if (c.leftLoud != c.rightLoud) {
            EXPECT_LT(std::min(left, right), Frames(0.01));
        }
    }
}

TEST_F(WaveDevice, RateChangesHowLongAOneShotPlays) {
    Open();
    const auto ch = plat::CueSound(Tone(0.3));
    plat::SetChannelRate(ch, 2.0f);
    plat::ResumeChannel(ch);
    Run(220);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    const Capture out = Close();
    EXPECT_NEAR(static_cast<double>(out.LoudFrames()), Frames(0.15), Frames(0.02));
}

TEST_F(WaveDevice, ALoopingStreamPlaysOnThroughItsEndWithoutAGap) {
    Open();
    const auto ch = plat::OpenStreamChannel(OggFile("loop.ogg", 0.3), true);
    ASSERT_TRUE(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));  // created paused
    plat::SetChannelVolume(ch, 1.0f);
    plat::ResumeChannel(ch);
    Run(1100);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    const Capture out = Close();
    ASSERT_NE(out.FirstLoud(), SIZE_MAX);
    EXPECT_GT(out.LastLoud() - out.FirstLoud(), Frames(0.9));  // three passes
    EXPECT_LT(out.LongestQuietInside(), Frames(0.002));
}

TEST_F(WaveDevice, AOneShotStreamEndsAfterOnePass) {
    Open();
    const auto ch = plat::OpenStreamChannel(OggFile("once.ogg", 0.3), false);
    ASSERT_TRUE(ch);
    plat::ResumeChannel(ch);
    Run(200);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    Run(500);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    const Capture out = Close();
    EXPECT_NEAR(static_cast<double>(out.LoudFrames()), Frames(0.3), Frames(0.03));
}

TEST_F(WaveDevice, AStreamStarvedByABlockingLoopStartsAgain) {
    Open();
    const auto ch = plat::OpenStreamChannel(OggFile("starve.ogg", 0.3), true);
    ASSERT_TRUE(ch);
    plat::ResumeChannel(ch);
    plat::UpdateAudio();
    // A loading screen holds the main loop longer than the stream has buffered.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    Run(400);
    const Capture out = Close();
    ASSERT_GT(out.Frames(), Frames(1.9));
    EXPECT_GT(out.LongestQuietInside(), Frames(0.3));  // it did run dry ...
    const std::size_t end = out.Frames();
    EXPECT_GT(out.LoudFrames(end - Frames(0.2), end), Frames(0.15));  // ... and is back
}

TEST_F(WaveDevice, ManyChannelsLiveAtOnceShareTheDeviceSources) {
    // The configuration allows 24 sources.
    Open();
    const auto loop = Tone(0.1, plat::kSoundLoop);
    std::vector<plat::ChannelPtr> held;
    for (int i = 0; i < 40; ++i) held.push_back(plat::AllocChannel());
    for (int i = 0; i < 30; ++i) {
        plat::SetChannelVolume(held[i], 0.0f);
        plat::PlaySound(loop, held[i]);
    }
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(plat::ChannelPlaying(held[i])) << i;
    for (auto& ch : held) plat::StopChannel(ch);

    // Short sounds that have ended give their sources back without being stopped.
    const auto blip = Tone(0.03);
    for (int i = 0; i < 24; ++i) {
        plat::SetChannelVolume(held[i], 0.0f);
        plat::PlaySound(blip, held[i]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Only these are audible, and only if they found a source.
    for (int i = 24; i < 40; ++i) plat::PlaySound(loop, held[i]);
    Run(200);
    const Capture out = Close();
    EXPECT_GT(out.LoudFrames(), Frames(0.1));
}

TEST_F(WaveDevice, ALostDeviceGoesSilentAndComesBackWhenReopened) {
    struct Stand {
        bool present = true;
        int opens = 0;
    };
    auto stand = std::make_shared<Stand>();
    plat::AudioDeviceSeam seam;
    seam.mayOpen = [stand] { return stand->present && ++stand->opens > 0; };
    seam.connected = [stand](bool reported) { return reported && stand->present; };
    seam.retryMs = 50;
    Open(seam);

    // Music on the left, a looping effect on the right, both started on the first device.
    const auto music = plat::OpenStreamChannel(OggFile("lost.ogg", 0.3), true);
    ASSERT_TRUE(music);
    plat::SetChannelPan(music, -1.0f);
    plat::ResumeChannel(music);
    const auto hum = plat::CueSound(Tone(0.2, plat::kSoundLoop));
    plat::SetChannelPan(hum, 1.0f);
    plat::ResumeChannel(hum);
    Run(200);

    stand->present = false;  // the headset is pulled
    plat::UpdateAudio();
    // Both should still be playing; calls meanwhile do no harm.
    EXPECT_TRUE(plat::ChannelPlaying(music));
    EXPECT_TRUE(plat::ChannelPlaying(hum));
    const auto blip = plat::PlaySound(Tone(0.05));
    plat::SetChannelVolume(blip, 0.0f);
    plat::SetChannelRate(blip, 1.5f);
    Run(150);
    EXPECT_FALSE(plat::ChannelPlaying(blip));
    EXPECT_EQ(plat::AudioDriver(), u"OpenAL");
    EXPECT_EQ(stand->opens, 1);
    const Capture before = ReadCapture(ProcessDir().Path() / "out.wav");
    EXPECT_GT(before.LoudFrames(true), Frames(0.1));
    EXPECT_GT(before.LoudFrames(false), Frames(0.1));

    stand->present = true;  // a device is there again
    // The wave-file device writes in real time; on a loaded machine (or under the
    // sanitizers) 400 ms of wall time can give less than 0.2 s of sound, so keep the
    // loop running until both sides have had time to be heard, within a bound.
    Run(400);
    for (int i = 0; i < 40; ++i) {
        const Capture sofar = ReadCapture(ProcessDir().Path() / "out.wav");
        if (sofar.LoudFrames(true) > Frames(0.3) && sofar.LoudFrames(false) > Frames(0.3)) break;
        Run(100);
    }
    EXPECT_EQ(stand->opens, 2);
    EXPECT_TRUE(plat::ChannelPlaying(music));
    EXPECT_TRUE(plat::ChannelPlaying(hum));
    const Capture after = Close();
    EXPECT_GT(after.LoudFrames(true), Frames(0.2));   // the music carried on
    EXPECT_GT(after.LoudFrames(false), Frames(0.2));  // the effect too, uploaded again
}

TEST_F(WaveDevice, ARefusedDeviceLeavesTheDriverNoneAndEverythingHarmless) {
    plat::AudioDeviceSeam seam;
    seam.mayOpen = [] { return false; };
    plat::Platform().audio = plat::CreateOpenALAudio(seam);

    // Before the OpenAL drivers are made available only "None" is known.
    EXPECT_EQ(plat::AudioDrivers(), std::vector<String>{u"None"});
    EXPECT_FALSE(plat::SetAudioDriver(u"OpenAL"));
    ASSERT_TRUE(plat::EnableOpenALAudio());
    EXPECT_EQ(plat::AudioDrivers(),
              (std::vector<String>{u"None", u"OpenAL", u"OpenAL Generic Software"}));
    EXPECT_FALSE(plat::SetAudioDriver(u"FreeAudio"));
    EXPECT_FALSE(plat::SetAudioDriver(u"OpenAL"));
    EXPECT_EQ(plat::AudioDriver(), u"None");

    const auto ch = plat::PlaySound(Tone(0.1));
    ASSERT_TRUE(ch);
    plat::SetChannelVolume(ch, 2.0f);
    plat::SetChannelPan(ch, -7.0f);
    plat::SetChannelRate(ch, 0.0f);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    const auto music = plat::OpenStreamChannel(OggFile("none.ogg", 0.2), true);
    ASSERT_TRUE(music);
    plat::ResumeChannel(music);
    plat::UpdateAudio();
    EXPECT_FALSE(plat::ChannelPlaying(music));
    EXPECT_FALSE(plat::OpenStreamChannel(u"/nonexistent/music.ogg", true));
    plat::PauseChannel(ch);
    plat::StopChannel(ch);
    EXPECT_TRUE(plat::SetAudioDriver(u"None"));
}

}  // namespace
