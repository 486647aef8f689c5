// OpenAL Soft with a driver list that names no back end it has: no device can be
// opened, and the game runs silent with the driver "None".
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio.h"
#include "platform/services.h"

using namespace audiotest;

namespace {

TEST(NoAudioDevice, TheDriverIsNoneAndSoundsStaySilent) {
    TempDir dir;
    ConfigureOpenALSoft(dir.Path(), "nonexistent", dir.Path() / "out.wav");
    plat::Platform().audio = plat::CreateOpenALAudio();
    ASSERT_TRUE(plat::EnableOpenALAudio());
    EXPECT_FALSE(plat::SetAudioDriver(u"OpenAL"));
    EXPECT_EQ(plat::AudioDriver(), u"None");
    EXPECT_FALSE(plat::SetAudioDriver(u"OpenAL Generic Software"));

    const auto wav = MakeWav(Sine(1, 22050, 0.1), 1, 22050);
    const auto ch =
        plat::PlaySound(plat::LoadSound(std::span<const uint8_t>(wav.data(), wav.size()), 0));
    ASSERT_TRUE(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    plat::UpdateAudio();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.wav"));
    plat::Platform().audio = plat::CreateNullAudio();
}

}  // namespace
