// The game's sound on OpenAL Soft's wave-file writer: what the player would hear.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "framework/channels.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "platform/audio/audio.h"
#include "platform/services.h"
#include "tests/framework_media/media_test_support.h"
#include "tests/platform_audio/audio_test_support.h"

using namespace mediatest;
namespace fs = std::filesystem;

namespace {

// Turns seconds into frame indexes of the captured file: 0.3 s is 13230 frames.
constexpr int kOutRate = 44100;

// OpenAL Soft reads its configuration once per process.
audiotest::TempDir& ProcessDir() {
    // A function's static, so the folder goes when the process ends.
    static audiotest::TempDir dir;
    // The lambda runs on the first call only, once dir has been built, so every later call returns
    // the same folder and each test's output goes to the same out.wav.
    [[maybe_unused]] static const bool configured = [] {
        audiotest::ConfigureOpenALSoft(dir.Path(), "wave", dir.Path() / "out.wav");
        return true;
    }();
    return dir;
}

class Device : public MediaTest {
protected:
    // ProcessDir comes first so that the configuration is in place before any OpenAL device can be
    // made; UseDevice comes last so that its backend is the one the game starts with.
    void SetUp() override {
        ProcessDir();
        MediaTest::SetUp();
        UseDevice({});
    }
    void TearDown() override {
        plat::Platform().audio = plat::CreateNullAudio();
        MediaTest::TearDown();
    }
    // The fixture's own audio member is emptied because the platform's service is replaced here,
    // so tests of this class must not use it. Call this before StartUp when the seam is meant to
    // decide which driver the game gets.
    void UseDevice(plat::AudioDeviceSeam seam) {
        audio = nullptr;
        plat::Platform().audio = plat::CreateOpenALAudio(std::move(seam));
    }

    // Real time passing while the loop runs its ticks (one each 5 ms); each tick may
    // do some work.
    static void Run(int ms, const std::function<void()>& tick = {}) {
        // The steady clock keeps the length right if the system time is changed. Each sleep lasts
        // at least 5 ms, so Run(600) gives at most about 120 ticks, and fewer on a busy machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            plat::UpdateAudio();
            if (tick) tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The driver is switched off before the file is read, as the wave writer completes its file
    // when the device closes. Checks on playing channels therefore have to come before this call.
    audiotest::Capture Close() {
        plat::SetAudioDriver(u"None");
        return audiotest::ReadCapture(ProcessDir().Path() / "out.wav");
    }

    // Returns the loudest sample of either side from fromSec up to, not including, toSec; 0.05 to
    // 0.25 s covers frames 2205 to 11025. The end is cut to the capture's length, and an empty
    // range gives 0. fromSec must not be negative, since it is cast to an unsigned size.
    static int Peak(const audiotest::Capture& c, double fromSec, double toSec) {
        const size_t from = static_cast<size_t>(fromSec * kOutRate);
        const size_t to = std::min(c.left.size(), static_cast<size_t>(toSec * kOutRate));
        int peak = 0;
        for (size_t i = from; i < to; ++i)
            peak = std::max({peak, std::abs(static_cast<int>(c.left[i])),
                             std::abs(static_cast<int>(c.right[i]))});
        return peak;
    }

    // The wave file stays in the sound folder after loading, so a test can also use Tone just to
    // supply a file that the game then finds by name.
    std::shared_ptr<TGameSound> Tone(const char* name, double seconds) {
        const auto wav = audiotest::MakeWav(audiotest::Sine(1, 22050, seconds), 1, 22050);
        dir.Write(std::string("install/data/sound/") + name, std::string(wav.begin(), wav.end()));
        return TGameSound::Create(dir.P(std::string("install/data/sound/") + name), 0);
    }
};

}  // namespace

TEST_F(Device, ThePoolSpeechAndEscapeSoundReachTheOutput) {
    StartUp();
    ASSERT_EQ(game->SoundDriver, u"OpenAL");
    game->ChannelsCreate(16);
    game->SoundVolume = 100;
    const auto beep = Tone("beep.wav", 0.2);
    const auto first = game->Channels->PlayGameSound(beep, nullptr, 1.0f, 0.0f);
    const auto second = game->Channels->PlayGameSound(beep, nullptr, 1.0f, 0.0f);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first, game->Channels->ChannelByIndex(2));
    EXPECT_EQ(second, game->Channels->ChannelByIndex(3));
    EXPECT_EQ(game->Channels->CountPlaying(), 2);
    // Twice the length of the beeps, so both members have ended by the next check.
    Run(400);
    EXPECT_EQ(game->Channels->CountPlaying(), 0);

    // Only the file matters here; the returned sound is dropped and SetEscapeSound loads its own.
    Tone("buttonclick.wav", 0.1);
    game->SetEscapeSound(u"buttonclick");
    game->EscapeSoundPlay();
    EXPECT_TRUE(plat::ChannelPlaying(game->EscapeChannel));
    game->SpeechPlay(Tone("hello.wav", 0.2), 0);
    EXPECT_TRUE(plat::ChannelPlaying(game->SpeechChannel));
    Run(300);
    EXPECT_FALSE(plat::ChannelPlaying(game->SpeechChannel));
    const auto out = Close();
    // The two beeps overlap for 0.2 s and the click lies within the 0.2 s of speech, about 0.4 s
    // of sound in all. Asking for more than 0.3 s means that neither half is enough alone.
    EXPECT_GT(out.LoudFrames(), static_cast<size_t>(0.3 * kOutRate));
}

TEST_F(Device, TheMusicFadesOutWithTheScreen) {
    StartUp();
    ASSERT_EQ(game->SoundDriver, u"OpenAL");
    const auto wav = audiotest::MakeWav(audiotest::Sine(1, 22050, 1.0), 1, 22050);
    dir.Write("install/data/music/theme.wav", std::string(wav.begin(), wav.end()));
    game->MusicVolume = 100;
    // The 1 makes the music loop. The runs below add up to 1.2 s, so a one-shot of this 1.0 s tone
    // would have ended before the last check on the channel.
    game->MusicLoad(u"theme.wav", 1);
    game->MusicPlay(0, 0, 0);
    Delta = 1.0f;
    Run(300);
    // 400 ms are 80 ticks of 5 ms. The 600 ms run leaves room for up to about 120, so ticks that
    // come late still finish the fade.
    game->GameFade->Init(400.0f, 1, game->MusicChannel, 1, 0, nullptr);
    Run(600, [&] { game->GameFade->Manage(); });
    EXPECT_EQ(game->GameFade->Active, 0);
    Run(300);
    EXPECT_TRUE(plat::ChannelPlaying(game->MusicChannel));  // silent, not stopped
    const auto out = Close();
    const double end = static_cast<double>(out.Frames()) / kOutRate;
    const int before = Peak(out, 0.05, 0.25);
    EXPECT_GT(before, 3000);
    // The last 0.15 s lie within the 300 ms run after the fade. Comparing with the earlier peak
    // avoids a fixed limit: a peak of 6000 allows less than 300.
    EXPECT_LT(Peak(out, end - 0.15, end), before / 20);
}

TEST_F(Device, WithoutADeviceTheDriverIsNoneAndAllIsSilent) {
    plat::AudioDeviceSeam refuse;
    refuse.mayOpen = [] { return false; };
    UseDevice(std::move(refuse));
    StartUp();
    EXPECT_EQ(game->SoundDriver, u"None");
    EXPECT_NE(dir.Read(SettingsFile()).find("SOUND DRIVER=None\r\n"), std::string::npos);
    game->ChannelsCreate(16);
    const auto beep = Tone("beep.wav", 0.2);
    // A member is still handed out without a device, so callers see the same result as with one;
    // only CountPlaying tells that nothing sounds.
    EXPECT_NE(game->Channels->PlayGameSound(beep, nullptr, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(game->Channels->CountPlaying(), 0);
    game->SpeechPlay(beep, 0);
    EXPECT_FALSE(plat::ChannelPlaying(game->SpeechChannel));
    game->MusicSet(beep->sound, u"beep.wav", 1);
    game->MusicPlay(0, 0, 0);
    EXPECT_FALSE(plat::ChannelPlaying(game->MusicChannel));
}
