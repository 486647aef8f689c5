// A scripted audio service that remembers every channel's state, and a fixture that
// gives each test its own home, data folder and game object on the null platform.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/game.h"
#include "platform/audio/audio.h"
#include "tests/framework/temp_dir.h"

namespace mediatest {

// A channel of the scripted service. Tests read its state and decide whether its
// sound still plays (`ended`).
class FakeChannel final : public plat::Channel {
public:
    explicit FakeChannel(const void* owner, int id) : plat::Channel(owner), id(id) {}
    int id;
    plat::SoundPtr sound;
    bool cued = false;
    bool resumed = false;
    bool stopped = false;
    bool ended = false;  // the sound came to its end by itself
    float volume = 1.0f;
    float pan = 0.0f;
    float rate = 1.0f;
    // Every volume given, in order (to see a sound lowered before it was replaced).
    std::vector<float> volumes;
    int cues = 0;
};

class FakeAudio final : public plat::Audio {
public:
    bool openalAvailable = true;  // false: the OpenAL drivers cannot be opened
    bool openalEnabled = false;
    String driver = u"None";
    std::vector<String> driverRequests;
    std::vector<std::shared_ptr<FakeChannel>> channels;

    bool EnableOpenAL() override {
        openalEnabled = true;
        return true;
    }
    std::vector<String> Drivers() const override { return {u"None", u"OpenAL"}; }
    bool SetDriver(const String& name) override;
    String Driver() const override { return driver; }

    plat::ChannelPtr AllocChannel() override;
    void Cue(plat::Channel& channel, const plat::SoundPtr& sound) override;
    void SetVolume(plat::Channel& channel, float volume) override;
    void SetPan(plat::Channel& channel, float pan) override { Of(channel).pan = pan; }
    void SetRate(plat::Channel& channel, float rate) override { Of(channel).rate = rate; }
    void Resume(plat::Channel& channel) override { Of(channel).resumed = true; }
    void Pause(plat::Channel& channel) override { Of(channel).resumed = false; }
    void Stop(plat::Channel& channel) override;
    bool Playing(plat::Channel& channel) override;
    plat::ChannelPtr OpenStream(const String&, bool) override { return AllocChannel(); }
    void Update() override {}

    static FakeChannel& Of(plat::Channel& channel) { return static_cast<FakeChannel&>(channel); }
    static FakeChannel& Of(const plat::ChannelPtr& channel) { return Of(*channel); }
};

// The game's own object: only the tick is the subclass's.
class MediaGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

// A tiny one-second mono WAV (16-bit, 8 kHz).
std::vector<uint8_t> TinyWav();

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game object as the start-up makes it, with its three volumes set.
    std::shared_ptr<MediaGame> NewGame();
    // The start-up's part of the settings: folders, the lock, the markers and Init.
    std::shared_ptr<MediaGame> StartUp();
    // The settings file of the current game object.
    std::string SettingsFile() const;
    std::string UserFolder() const;  // relative to the temp folder, ending in "/"
    // A sound file under the install's data/sound.
    void WriteSound(const std::string& name) const;
    // Messages shown through the system alert.
    std::vector<String> Alerts() const;

    fwtest::TempDir dir;
    FakeAudio* audio = nullptr;
    std::shared_ptr<MediaGame> game;
};

}  // namespace mediatest
