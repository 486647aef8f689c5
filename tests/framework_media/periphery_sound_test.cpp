// Sounds of the small framework classes: ambient sounds drawn at an interval, the
// flasher's sound at each switch to on, and the picture fade's channel volume.
#include <map>

#include "framework/ambient_sounds.h"
#include "framework/channels.h"
#include "framework/flasher.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "framework/timed_fade.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"
#include "tests/framework_media/media_test_support.h"

using namespace mediatest;

namespace {

class PeripherySound : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        game->ChannelsCreate(4);
        Delta = 1.0f;
    }
    static std::shared_ptr<TGameSound> Sound(const String& name) {
        auto s = std::make_shared<TGameSound>();
        s->name = name;
        s->sound = std::make_shared<plat::Sound>(std::vector<int16_t>(800), 1, 8000, false);
        return s;
    }
    // How many times each sound was cued into a pool channel.
    int Cues(const std::shared_ptr<TGameSound>& s) const {
        int n = 0;
        for (const auto& ch : audio->channels)
            if (ch->sound == s->sound) n += ch->cues;
        return n;
    }
    int AllCues() const {
        int n = 0;
        for (const auto& ch : audio->channels) n += ch->cues;
        return n;
    }
    static plat::Random& Generator() { return plat::Platform().system->random(); }
};

TEST_F(PeripherySound, AmbientDrawsOnAFixedGrid) {
    TAmbientSounds ambient;
    auto a = Sound(u"A");
    ambient.AddSound(a);
    ambient.Init(10000, 100);  // 2000 ticks at 5 ms a tick
    EXPECT_EQ(ambient.SoundCounterMax, 2000);
    for (int tick = 1; tick < 2000; ++tick) ambient.Manage();
    EXPECT_EQ(Cues(a), 0);
    ambient.Manage();  // the 2000th
    EXPECT_EQ(Cues(a), 1);
    // The overshoot is kept: with Delta 1.5 the next draws fall on the same grid.
    Delta = 1.5f;
    for (int tick = 0; tick < 1334; ++tick) ambient.Manage();  // 2001 ticks' worth
    EXPECT_EQ(Cues(a), 2);
    EXPECT_FLOAT_EQ(ambient.SoundCounter, 1999.0f);
}

TEST_F(PeripherySound, ChanceDecidesAndPicksAmongTheSounds) {
    TAmbientSounds ambient;
    std::vector<std::shared_ptr<TGameSound>> sounds;
    for (const char16_t* name : {u"A", u"B", u"C"}) {
        sounds.push_back(Sound(name));
        ambient.AddSound(sounds.back());
    }
    EXPECT_EQ(ambient.TotalSounds, 3);
    // Without Init every tick draws.
    ambient.Chance = 100;
    std::map<plat::Sound*, int> played;
    for (int tick = 0; tick < 300; ++tick) {
        std::vector<int> before;
        for (const auto& ch : audio->channels) before.push_back(ch->cues);
        ambient.Manage();
        for (size_t i = 0; i < before.size(); ++i) {
            const auto& ch = audio->channels[i];
            if (ch->cues > before[i]) ++played[ch->sound.get()];
            ch->ended = true;  // free the pool again
        }
    }
    EXPECT_EQ(AllCues(), 300);
    for (const auto& s : sounds) EXPECT_GT(played[s->sound.get()], 50);

    // Chance 0 draws the percentage but never a slot and never plays.
    ambient.Chance = 0;
    plat::Random mirror;
    Generator().Seed(77);
    mirror.Seed(77);
    for (int tick = 0; tick < 50; ++tick) ambient.Manage();
    for (int i = 0; i < 50; ++i) mirror.Rand(1, 100);
    EXPECT_EQ(Generator().State(), mirror.State());
    EXPECT_EQ(AllCues(), 300);
}

TEST_F(PeripherySound, TheTableHoldsTwentySoundsAndKillEmptiesIt) {
    TAmbientSounds ambient;
    for (int i = 0; i < TAmbientSounds::MAX_SOUNDS + 3; ++i) ambient.AddSound(Sound(u"S"));
    EXPECT_EQ(ambient.TotalSounds, TAmbientSounds::MAX_SOUNDS);  // the rest is not taken
    ambient.Kill();
    EXPECT_EQ(ambient.TotalSounds, TAmbientSounds::MAX_SOUNDS);
    for (const auto& s : ambient.Sounds) EXPECT_EQ(s, nullptr);
    // Managed after Kill anyway: nothing plays, nothing breaks.
    ambient.Chance = 100;
    ambient.Manage();
    EXPECT_EQ(AllCues(), 0);
    // Managed with no sound at all.
    TAmbientSounds empty;
    empty.Chance = 100;
    empty.Manage();
    EXPECT_EQ(AllCues(), 0);
}

TEST_F(PeripherySound, FillNamesTheSoundsByNumber) {
    for (const char* name : {"ab0.wav", "ab1.wav", "ab2.wav"}) WriteSound(name);
    TAmbientSounds ambient;
    ambient.Fill(dir.P("install/data/sound/ab"), 3, u".wav");
    ASSERT_EQ(ambient.TotalSounds, 3);
    EXPECT_EQ(ambient.Sounds[0]->name, u"AB0");
    EXPECT_EQ(ambient.Sounds[2]->name, u"AB2");
    EXPECT_NE(ambient.Sounds[2]->sound, nullptr);
}

TEST_F(PeripherySound, FlasherPlaysAtEachSwitchToOn) {
    auto f = TFlasher::Create(1000, 50, 50, 0);
    auto beep = Sound(u"BEEP");
    f->FlashSound = beep;
    for (int tick = 1; tick <= 21; ++tick) f->Manage();
    EXPECT_EQ(Cues(beep), 0);  // not for the on state at the start, not when going off
    f->Manage();               // tick 22: on again
    EXPECT_EQ(Cues(beep), 1);
    for (const auto& ch : audio->channels) {
        if (ch->cues) {
            EXPECT_FLOAT_EQ(ch->pan, 0.0f);
        }
    }
    // Without a sound or a pool nothing plays.
    f->FlashSound = nullptr;
    EXPECT_EQ(f->PlayFlashSound(), 0);
    game->ChannelsKill();
    f->FlashSound = beep;
    EXPECT_EQ(f->PlayFlashSound(), 0);
}

TEST_F(PeripherySound, FadeChannelFollowsThePicture) {
    auto channel = plat::AllocChannel();
    auto picture = plat::CreateImage(8, 8, 1, -1);
    auto fade = TFade::Create();
    fade->Init(100, picture, channel);
    fade->Full();
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).volume, 0.6f);  // the game's sound volume, 60
    fade->Zero();
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).volume, 0.0f);
    fade->Ratio = 0.5f;
    fade->Draw();
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).volume, 0.3f);
}

}  // namespace
