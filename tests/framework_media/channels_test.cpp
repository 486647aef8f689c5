// The channel pool: the round-robin search, protected members and volume balancing.
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "tests/framework_media/media_test_support.h"

using namespace mediatest;

namespace {

class Pool : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        sound = std::make_shared<TGameSound>();
        sound->sound = std::make_shared<plat::Sound>(std::vector<int16_t>(800), 1, 8000, false);
    }

    // Plays one sound in the member, as if it still sounded.
    void Busy(const std::shared_ptr<TGameChannel>& member) {
        game->GameSoundPlay(member->Channel, *sound, 0.0f);
    }
    static FakeChannel& Ch(const std::shared_ptr<TGameChannel>& member) {
        return FakeAudio::Of(member->Channel);
    }

    std::shared_ptr<TGameSound> sound;
};

}  // namespace

TEST_F(Pool, TheSearchGoesRoundStartingAfterTheLastChoice) {
    auto pool = TChannelArray::Create(3);
    const auto m1 = pool->ChannelByIndex(1), m2 = pool->ChannelByIndex(2),
               m3 = pool->ChannelByIndex(3);
    EXPECT_EQ(pool->Current, m1);
    EXPECT_EQ(pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f), m2);
    Ch(m2).ended = true;
    EXPECT_EQ(pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f), m3);
    Ch(m3).ended = true;
    EXPECT_EQ(pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f), m1);
    // A member still playing its protected sound is passed over.
    Ch(m2).ended = false;
    EXPECT_EQ(pool->GetChannel(), m3);
    // Index rules: below 1 is the first, past the end none.
    EXPECT_EQ(pool->ChannelByIndex(0), m1);
    EXPECT_EQ(pool->ChannelByIndex(4), nullptr);
}

TEST_F(Pool, NoFreeMemberDropsTheSoundAndKeepsCurrent) {
    auto pool = TChannelArray::Create(16);
    const auto current = pool->Current;
    for (const auto& member : *pool)
        if (member != current) Busy(member);
    EXPECT_EQ(pool->CountPlaying(), 15);
    EXPECT_EQ(pool->GetChannel(), nullptr);
    EXPECT_EQ(pool->Current, current);
    EXPECT_EQ(pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f), nullptr);

    // A member that may be cut is chosen although it plays; a reserved one never.
    pool->ChannelByIndex(5)->PlayWhenFinished = 0;
    pool->ChannelByIndex(3)->PlayWhenFinished = 0;
    pool->ChannelByIndex(3)->Reserved = 1;
    EXPECT_EQ(pool->GetChannel(), pool->ChannelByIndex(5));
}

TEST_F(Pool, PoolsOfOneOrNoneNeverYieldAMember) {
    auto one = TChannelArray::Create(1);
    EXPECT_EQ(one->GetChannel(), nullptr);
    EXPECT_EQ(one->GetChannel(), nullptr);
    auto none = TChannelArray::Create(0);
    EXPECT_EQ(none->Current, nullptr);
    EXPECT_EQ(none->GetChannel(), nullptr);
    EXPECT_EQ(none->PlayGameSound(sound, nullptr, 1.0f, 0.0f), nullptr);
}

TEST_F(Pool, PlayingSoundsShareTheMaximumVolume) {
    game->SoundVolume = 60;
    auto pool = TChannelArray::Create(4);
    EXPECT_FLOAT_EQ(pool->MaxVol, 1.5f);
    const auto a = pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Ch(a).volume, 0.6f);  // 1.5 / 1 capped at 1
    const auto b = pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Ch(b).volume, 0.6f * 0.75f);
    EXPECT_FLOAT_EQ(Ch(a).volume, 0.6f * 0.75f);
    const auto c = pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    for (const auto& member : {a, b, c}) EXPECT_FLOAT_EQ(Ch(member).volume, 0.6f * 0.5f);
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);  // the balanced volume stays on the sound
    // An idle member gets the factor too, from its own original volume.
    EXPECT_FLOAT_EQ(Ch(pool->ChannelByIndex(1)).volume, 0.6f * 0.5f);
    Ch(c).ended = true;
    EXPECT_FLOAT_EQ(pool->BalanceVolumes(0), 0.75f);
}

TEST_F(Pool, APlayingMemberGivenByTheCallerIsCut) {
    game->SoundVolume = 100;
    auto pool = TChannelArray::Create(2);
    pool->MaxVol = 2.0f;
    const auto member = pool->ChannelByIndex(2);
    Busy(member);
    Ch(member).volumes.clear();
    EXPECT_EQ(pool->PlayGameSound(sound, member, 0.5f, -1.0f), member);
    // Lowered to 0.1 before the new sound replaces it in the same channel.
    ASSERT_GE(Ch(member).volumes.size(), 2u);
    EXPECT_FLOAT_EQ(Ch(member).volumes[Ch(member).volumes.size() - 2], 0.1f);
    EXPECT_FLOAT_EQ(Ch(member).volume, 0.5f);
    EXPECT_FLOAT_EQ(Ch(member).pan, -1.0f);
    EXPECT_EQ(Ch(member).cues, 2);
}

TEST_F(Pool, AStoppedMemberIsReplacedOnce) {
    auto pool = TChannelArray::Create(3);
    const auto member = pool->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    pool->StopGameChannel(member);
    EXPECT_TRUE(Ch(member).stopped);
    EXPECT_EQ(pool->Count(), 3u);
    EXPECT_FALSE(pool->Contains(member));
    EXPECT_EQ(pool->Current, pool->ChannelByIndex(3));
    const auto fresh = pool->Current;
    pool->StopGameChannel(member);  // no longer a member: only its channel is stopped
    EXPECT_EQ(pool->Count(), 3u);
    EXPECT_EQ(pool->Current, fresh);
}

TEST_F(Pool, TheGameObjectMakesAndKillsItsPool) {
    game->ChannelsCreate(16);
    EXPECT_EQ(game->Channels->Count(), 16u);
    EXPECT_FLOAT_EQ(game->Channels->MaxVol, 16.0f);
    const auto member = game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    const auto pool = game->Channels;
    game->Kill();  // also without music, speech or escape channels
    EXPECT_EQ(game->Channels, nullptr);
    EXPECT_TRUE(pool->IsEmpty());
    EXPECT_EQ(member->Channel, nullptr);
    EXPECT_EQ(pool->GetChannel(), nullptr);
    game->Kill();  // twice is harmless
}
