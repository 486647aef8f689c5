// The farm tests' fixture with a running level of our own (its clock, seconds left,
// limit, payment and whether its orders are done), a shell that counts the tutorial's
// steps, and a sound log. The round-end and round-failed windows of the farm fixture
// record their calls and set the mode 6 or 7 as the level windows do: checks of the
// windows pass against those stand-ins until the real windows land.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../dize/farm_fixture.h"
#include "dize/running_level.h"
#include "framework/channels.h"
#include "framework/sound_bank.h"
#include "platform/core/string_util.h"

namespace clocktest {

// A level as the campaign's running level answers the farm.
class FixtureLevel : public TRunningLevel {
public:
    int complete = 0;
    int timeLeft = 0;
    int limit = 300;
    int payment = 1500;
    std::shared_ptr<TAnimation> clock;

    int IsOrderCompleted() override { return complete; }
    int GetTimeLeft() override { return timeLeft; }
    void SetTimeLeft(int seconds) override { timeLeft = seconds; }
    std::shared_ptr<TAnimation> GetClockTimer() override { return clock; }
    void SetClockTimer(std::shared_ptr<TAnimation> c) override { clock = std::move(c); }
    int TimeLimit() override { return limit; }
    int PaymentScore() override { return payment; }
};

class LevelShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    TRunningLevel* RunningLevel() override { return &level; }
    int TutorialNextBubble() override { return ++bubbles; }
    FixtureLevel level;
    int bubbles = 0;
};

// Every sound asked for by name, played or not.
class NamedSounds : public TSoundBank {
public:
    std::shared_ptr<TGameSound> Find(const String& name) override {
        auto s = std::make_shared<TGameSound>();
        s->name = name;
        return s;
    }
};

class SoundLog : public TChannelArray {
public:
    std::vector<std::string> played;
    std::shared_ptr<TGameChannel> PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                std::shared_ptr<TGameChannel>, float,
                                                float) override {
        played.push_back(sound ? plat::ToUtf8(sound->name) : std::string("(none)"));
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& p : played) n += p == name;
        return n;
    }
};

class ClockTest : public farmtest::FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        levelShell = std::make_shared<LevelShell>(log);
        shell = levelShell;
        TPlayShell::Current = shell;
        farm = Install();
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        sounds = std::make_shared<NamedSounds>();
        channels = std::make_shared<SoundLog>();
        Game->Channels = channels;
        progress->CurrentChapter = 2;
        progress->CurrentLevel = 3;
    }
    void TearDown() override {
        sounds.reset();
        levelShell.reset();
        FarmTest::TearDown();
    }
    FixtureLevel& Level() { return levelShell->level; }
    // The clock set to that many milliseconds left.
    void SetLeft(int ms) { Level().clock->Counter = static_cast<float>(ms / 5); }
    int MsLeft() const { return static_cast<int>(levelShell->level.clock->Counter) * 5; }
    // Playing ticks of the end-of-level check, as LogicPlaying runs it.
    void Check(int n = 1) {
        for (int i = 0; i < n; ++i)
            if (farm->alreadyCheckedIfFinished == 0) farm->IsRoundFinished();
    }

    std::shared_ptr<LevelShell> levelShell;
    std::shared_ptr<TFarmplay> farm;
    std::shared_ptr<SoundLog> channels;
};

}  // namespace clocktest
