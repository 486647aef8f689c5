/*
 * Audio calls only change flags and values on channel records, so a test can read back what the
 * framework asked for without a sound device. SetUp hands the service to the null platform, keeps
 * a plain pointer to it and makes a first game. StartUp replaces that game and runs the settings
 * steps; calling it again in one test plays the next run on the same folders.
 */
#include "tests/framework_media/media_test_support.h"

#include "framework/errors.h"
#include "framework/logic_clock.h"
#include "platform/io/filesystem.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "tests/platform_audio/audio_test_support.h"

namespace mediatest {

// Refused requests are recorded too, and the driver drops to None first: "FreeAudio" returns false
// and leaves None, stopping all channels on the way.
bool FakeAudio::SetDriver(const String& name) {
    driverRequests.push_back(name);
    for (auto& ch : channels) ch->stopped = true;
    driver = u"None";
    if (name == u"None") return true;
    const bool openal = name == u"OpenAL" || name == u"OpenAL Generic Software";
    if (!openal || !openalEnabled || !openalAvailable) return false;
    driver = name;
    return true;
}

plat::ChannelPtr FakeAudio::AllocChannel() {
    // The id is the count before the push, so it equals the index in channels.
    auto ch = std::make_shared<FakeChannel>(this, static_cast<int>(channels.size()));
    channels.push_back(ch);
    return ch;
}

void FakeAudio::Cue(plat::Channel& channel, const plat::SoundPtr& sound) {
    FakeChannel& ch = Of(channel);
    ch.sound = sound;
    ch.cued = true;
    // A cued sound waits for Resume before Playing reports true; volume, pan and rate carry over.
    ch.resumed = false;
    ch.stopped = false;
    ch.ended = false;
    ++ch.cues;
}

void FakeAudio::SetVolume(plat::Channel& channel, float volume) {
    Of(channel).volume = volume;
    Of(channel).volumes.push_back(volume);
}

void FakeAudio::Stop(plat::Channel& channel) {
    // Resume does not clear this flag, so a stopped channel needs a new Cue to play.
    Of(channel).stopped = true;
    Of(channel).resumed = false;
}

bool FakeAudio::Playing(plat::Channel& channel) {
    const FakeChannel& ch = Of(channel);
    return ch.cued && ch.resumed && !ch.stopped && !ch.ended;
}

std::vector<uint8_t> TinyWav() {
    return audiotest::MakeWav(audiotest::Sine(1, 8000, 1.0), 1, 8000);
}

void MediaTest::SetUp() {
    plat::InstallPlatform(plat::Backend::Null);
    plat::InstallFakeClock(1000);
    auto fake = std::make_unique<FakeAudio>();
    // Taken before the move, which empties fake.
    audio = fake.get();
    plat::Platform().audio = std::move(fake);
    plat::Platform().dataPrefix = dir.S("install") + "/";
    ccGraphicalErrors = 0;
    game = NewGame();
}

void MediaTest::TearDown() {
    // Both handles go before the platform shuts down, so the game is not left to outlive its
    // services.
    game.reset();
    Game.reset();
    ccErrorPath.clear();
    ccGraphicalErrors = 1;
    plat::ShutdownPlatform();
}

std::shared_ptr<MediaGame> MediaTest::NewGame() {
    auto made = std::make_shared<MediaGame>();
    Game = made;
    made->FixedRateLogic->Create();
    made->FixedRateLogic->Init();
    // The start-up sets these before the settings file is read.
    made->MusicSetVolume(25, 0);
    made->SoundSetVolume(60, 0);
    made->SpeechSetVolume(80, 0);
    return made;
}

std::shared_ptr<MediaGame> MediaTest::StartUp() {
    game = NewGame();
    game->DataInAppBundle = 1;
    // The folders come first, because CheckGoodExit looks for markers there and may rebuild the
    // settings that Init then reads.
    game->SetSubPathWrapper(u"Corvantis Games/Bramblewick Deza/CorvantisGames", 0);
    game->CheckGoodExit();
    game->Init(0, 0);
    return game;
}

std::string MediaTest::UserFolder() const {
    return "home/.local/share/Corvantis Games/Bramblewick Deza/CorvantisGames/";
}

std::string MediaTest::SettingsFile() const {
    const std::string exe = plat::ToUtf8(plat::ExecutablePath());
    return UserFolder() + std::filesystem::path(exe).stem().string() + ".ini";
}

void MediaTest::WriteSound(const std::string& name) const {
    const auto bytes = TinyWav();
    // Built from a range, so zero bytes in the WAV do not cut it short.
    dir.Write("install/data/sound/" + name, std::string(bytes.begin(), bytes.end()));
}

std::vector<String> MediaTest::Alerts() const {
    std::vector<String> texts;
    for (const auto& m : plat::RecordedSystem()->Messages()) texts.push_back(m.text);
    return texts;
}

}  // namespace mediatest
