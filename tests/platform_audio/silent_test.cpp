// The silent back end: what a machine without sound, and every other layer's tests, get.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio.h"
#include "platform/services.h"

using namespace audiotest;

namespace {

TEST(SilentAudio, EveryCallIsHarmlessAndNothingPlays) {
    plat::Platform().audio = plat::CreateNullAudio();
    // This back end has no OpenAL drivers to offer, so the list stays at "None" and choosing
    // "OpenAL" fails, while choosing "None" succeeds.
    EXPECT_FALSE(plat::EnableOpenALAudio());
    EXPECT_EQ(plat::AudioDrivers(), std::vector<String>{u"None"});
    EXPECT_FALSE(plat::SetAudioDriver(u"OpenAL"));
    EXPECT_TRUE(plat::SetAudioDriver(u"None"));
    EXPECT_EQ(plat::AudioDriver(), u"None");

    const auto wav = MakeWav(Sine(1, 22050, 0.1), 1, 22050);
    const auto sound = plat::LoadSound(std::span<const uint8_t>(wav.data(), wav.size()), 0);
    ASSERT_TRUE(sound);  // sounds still load: the game's loaders must not fail
    const auto ch = plat::PlaySound(sound);
    // Callers get a real channel even though nothing will sound, so the calls below run on a
    // channel and not on null.
    ASSERT_TRUE(ch);
    plat::SetChannelVolume(ch, 0.5f);
    plat::SetChannelPan(ch, 1.0f);
    plat::SetChannelRate(ch, 2.0f);
    plat::ResumeChannel(ch);
    // Even after a resume the channel reports that it is not playing, so code that waits for a
    // sound to end does not wait here.
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::PauseChannel(ch);
    plat::StopChannel(ch);
    EXPECT_TRUE(plat::CueSound(sound));
    EXPECT_TRUE(plat::CueSound(nullptr));  // a fresh channel, nothing in it

    // No channel at all is harmless too.
    plat::ResumeChannel(nullptr);
    plat::SetChannelVolume(nullptr, 1.0f);
    EXPECT_FALSE(plat::ChannelPlaying(nullptr));

    TempDir dir;
    // A real file is needed: a stream opens for it but not for the missing one below, even without
    // sound.
    WriteFile(dir.Path() / "m.ogg", MakeOgg(Sine(1, 22050, 0.1), 1, 22050));
    const auto music =
        plat::OpenStreamChannel(plat::FromUtf8((dir.Path() / "m.ogg").string()), true);
    ASSERT_TRUE(music);
    plat::ResumeChannel(music);
    plat::UpdateAudio();
    EXPECT_FALSE(plat::ChannelPlaying(music));
    EXPECT_FALSE(plat::OpenStreamChannel(plat::FromUtf8((dir.Path() / "none.ogg").string()), true));
}

TEST(SilentAudio, ChannelsOfAnotherBackEndAreIgnored) {
    plat::Platform().audio = plat::CreateNullAudio();
    // The channel is held by this pointer and so outlives the back end that made it.
    const auto foreign = plat::AllocChannel();
    plat::Platform().audio = plat::CreateOpenALAudio();
    const auto wav = MakeWav(Sine(1, 22050, 0.1), 1, 22050);
    const auto sound = plat::LoadSound(std::span<const uint8_t>(wav.data(), wav.size()), 0);
    // The OpenAL back end is handed a channel it did not create. It must neither play on it nor
    // crash.
    plat::PlaySound(sound, foreign);
    EXPECT_FALSE(plat::ChannelPlaying(foreign));
    plat::StopChannel(foreign);
    // The back end is global to the process, so the silent one is put back for whatever test runs
    // next.
    plat::Platform().audio = plat::CreateNullAudio();
}

}  // namespace
