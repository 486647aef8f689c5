// The game object's sound effects, speech, escape sound and audio driver.
#include "framework/channels.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "platform/audio/audio.h"
#include "platform/core/string_util.h"

namespace {
// The float division keeps the fraction: 80 becomes 0.8, where whole numbers would give 0.
float Percent(int volume) {
    return static_cast<float>(volume) / 100.0f;
}

// A sound still playing in the channel goes on quietly under the new one.
void Quieten(const std::shared_ptr<plat::Channel>& channel) {
    if (plat::ChannelPlaying(channel)) plat::SetChannelVolume(channel, 0.1f);
}
}  // namespace

int TGame::ChannelsCreate(int count) {
    Channels = TChannelArray::Create(count);
    Channels->MaxVol = static_cast<float>(count);
    return 0;
}

// The pointer is cleared after Kill, so a second call does nothing.
int TGame::ChannelsKill() {
    if (Channels) {
        Channels->Kill();
        Channels = nullptr;
    }
    return 0;
}

int TGame::ChangeSoundDriver(const String& name, int save) {
    // OpenAL has to be enabled before the driver is selected. Only the first six characters count,
    // so longer names that begin this way match too.
    if (plat::Left(name, 6) == u"OpenAL") plat::EnableOpenALAudio();
    // A driver that cannot be set is recorded as "None", and that is the name IniUpdate finds, not
    // the one asked for.
    SoundDriver = plat::SetAudioDriver(name) ? name : String(u"None");
    IniUpdate(save);
    FixedRateLogic->Init();
    return 0;
}

// The sound is cued, given its volume and only then resumed, so it does not start at another
// level; the other play methods keep this order. The channel is not handed back, so the caller
// cannot change or stop the sound later.
int TGame::SoundPlay(const std::shared_ptr<plat::Sound>& sound) {
    if (!Sound) return 0;
    const auto channel = plat::CueSound(sound);
    plat::SetChannelVolume(channel, Percent(SoundVolume));
    plat::ResumeChannel(channel);
    return 0;
}

// Needs a channel the caller already has and plays nothing without one. The variable keeps the
// same channel.
int TGame::SoundPlaySameChannel(std::shared_ptr<plat::Channel>& channel,
                                const std::shared_ptr<plat::Sound>& sound) {
    if (!Sound || !channel) return 0;
    Quieten(channel);
    plat::CueSound(sound, channel);
    plat::SetChannelVolume(channel, Percent(SoundVolume));
    plat::ResumeChannel(channel);
    return 0;
}

// The new sound gets a channel of its own, which replaces the caller's. The old sound can
// therefore play on at 0.1 while the new one starts. With Sound off, the caller's variable stays
// as it was.
int TGame::SoundPlayReturnChannel(std::shared_ptr<plat::Channel>& channel,
                                  const std::shared_ptr<plat::Sound>& sound, float rate) {
    if (!Sound) return 0;
    Quieten(channel);
    channel = plat::CueSound(sound);
    plat::SetChannelVolume(channel, Percent(SoundVolume));
    plat::SetChannelRate(channel, rate);
    plat::ResumeChannel(channel);
    return 0;
}

int TGame::GameSoundPlay(std::shared_ptr<plat::Channel>& channel, TGameSound& sound, float pan) {
    if (!Sound) return 0;
    Quieten(channel);
    if (!channel) return 0;
    plat::CueSound(sound.sound, channel);
    // The factors multiply: SoundVolume 80, a sound volume of 0.5 and a fade ratio of 0.5 give 0.8
    // * 0.5 * 0.5 = 0.2.
    float volume = Percent(SoundVolume) * sound.volume;
    // A sound started during a screen fade matches the faded music and speech.
    if (GameFade && GameFade->Active == 1) volume *= GameFade->Ratio;
    plat::SetChannelVolume(channel, volume);
    plat::SetChannelPan(channel, pan);
    plat::SetChannelRate(channel, sound.pitch);
    plat::ResumeChannel(channel);
    return 0;
}

// The play methods read SoundVolume when a sound starts, so sounds already playing keep their
// level. SpeechSetVolume differs: it changes its channel at once.
int TGame::SoundSetVolume(int volume, int save) {
    ccRangeCheck100(volume);
    SoundVolume = volume;
    // With any other value the change holds for this run but is not written here. The clock's Init
    // follows the settings write, as it does elsewhere in these methods.
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::SoundChangeVolume(int delta) {
    int volume = SoundVolume + delta;
    ccRangeCheck100(volume);
    return SoundSetVolume(volume, 1);
}

// Unlike SoundOn and SoundOff, which only set the switch, this also writes the settings.
int TGame::ToggleSound() {
    if (Sound == 0)
        SoundOn();
    else
        SoundOff();
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}

// Sounds already started play on; the switch is tested only when a new one is asked for.
int TGame::SoundOff() {
    Sound = 0;
    return 0;
}

int TGame::SoundOn() {
    Sound = 1;
    return 0;
}

int TGame::SpeechStop() {
    if (Speech == 1 && SpeechChannel && plat::ChannelPlaying(SpeechChannel)) {
        plat::StopChannel(SpeechChannel);
        // SpeechPlay cues into the channel held here and gives up without one, so the stopped
        // channel is replaced at once.
        SpeechChannel = plat::AllocChannel();
    }
    return 0;
}

int TGame::SpeechPlay(const std::shared_ptr<TGameSound>& sound, int interrupt) {
    if (Speech != 1 || !SpeechChannel) return 0;
    // With interrupt 0 a running speech is left to finish and the new one is dropped, not queued.
    if (plat::ChannelPlaying(SpeechChannel) && interrupt == 0) return 0;
    plat::CueSound(plat::Deref(sound).sound, SpeechChannel);
    plat::SetChannelVolume(SpeechChannel, Percent(SpeechVolume));
    plat::ResumeChannel(SpeechChannel);
    // Marks the speech as unfinished, so that SpeechOn may resume it after a SpeechOff.
    SpeechStopped = 0;
    return 0;
}

int TGame::SpeechSetVolume(int volume, int save) {
    ccRangeCheck100(volume);
    SpeechVolume = volume;
    if (SpeechChannel) plat::SetChannelVolume(SpeechChannel, Percent(SpeechVolume));
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::SpeechChangeVolume(int delta) {
    int volume = SpeechVolume + delta;
    ccRangeCheck100(volume);
    return SpeechSetVolume(volume, 1);
}

// The channel is paused, not stopped, so SpeechOn can go on from the same place.
int TGame::SpeechOff() {
    Speech = 0;
    if (SpeechChannel) plat::PauseChannel(SpeechChannel);
    return 1;
}

int TGame::SpeechOn() {
    if (Speech == 1) return 0;
    Speech = 1;
    // CheckWindow sets SpeechStopped once a speech has ended; such a channel is not resumed.
    if (SpeechChannel && SpeechStopped == 0) plat::ResumeChannel(SpeechChannel);
    return 1;
}

// Both channels are replaced after stopping, so later music and speech have fresh ones to cue
// into.
int TGame::StopChannels() {
    plat::StopChannel(MusicChannel);
    MusicChannel = plat::AllocChannel();
    plat::StopChannel(SpeechChannel);
    SpeechChannel = plat::AllocChannel();
    return 0;
}

// Takes the bare name: "click" loads click.wav from SoundPath.
int TGame::SetEscapeSound(const String& name) {
    EscapeSound = TGameSound::Create(SoundPath + name + u".wav", 0);
    return 0;
}

int TGame::EscapeSoundPlay() {
    if (EscapeSound) EscapeSound->PlayInChannel(EscapeChannel, 0.0f);
    return 0;
}

int TGame::FadeOff() {
    NoFade = 1;
    return 0;
}
