// The game object's music: one piece at a time in MusicChannel, with fades, the music
// switch and its volume.
#include <algorithm>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "platform/audio/audio.h"

namespace {
// (length - counter) / length with the length in ticks; a fade of no length is over.
float FadeRatio(TGame& game, float lengthMs, float counter) {
    const float length = game.CalcAnimLength(static_cast<int>(lengthMs));
    // Also keeps the division below from dividing by zero.
    if (length <= 0.0f) return 1.0f;
    // With 50 ticks in all and 20 left this is 0.6; it rises from 0 to 1 as the counter runs down.
    return (length - counter) / length;
}

float CountDown(float counter) {
    // Stopping at exactly 0 makes the last ratio exactly 1 and ends the fade in the manage
    // methods, which test for a counter above 0.
    return std::max(counter - Delta, 0.0f);
}
}  // namespace

int TGame::MusicLoad(const String& file, int looped) {
    // With music off only the name and loop flag are kept, and MusicOn loads the piece from them
    // later.
    if (Music) {
        MusicStop();
        MusicSample = ccLoadSample(MusicPath + file, looped);
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

int TGame::MusicSet(const std::shared_ptr<plat::Sound>& sound, const String& file, int looped) {
    // With music off the given sound is not kept. MusicOn then loads by name, so the file must
    // exist under MusicPath.
    if (Music) {
        MusicStop();
        MusicSample = sound;
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

int TGame::MusicStop() {
    if (Music && MusicChannel && plat::ChannelPlaying(MusicChannel)) {
        plat::StopChannel(MusicChannel);
        // MusicChannel becomes a new channel here, so a copy of the old handle no longer reaches
        // the music.
        MusicChannel = plat::AllocChannel();
    }
    MusicRestart = 1;
    return 0;
}

int TGame::MusicPlay(int fadeIn, int customVolume, int startSilent) {
    CustomMusicVolume = customVolume;
    if (!Music) {
        MusicRestart = 1;
    } else if (MusicChannel && MusicSample) {
        // One millisecond short of the full length, so the first level is just above
        // silence.
        MusicFadeInCounter = fadeIn ? CalcAnimLength(static_cast<int>(MusicFadeIn - 1.0f)) : 0.0f;
        plat::CueSound(MusicSample, MusicChannel);
        // Set between cueing and resuming, so the piece is not heard at the channel's earlier
        // level. Without a fade the counter is 0 and this gives the full volume.
        MusicFadeInApply();
        // Silence lasts only until something sets the volume again, which a running fade-in does
        // at its next step.
        if (startSilent) plat::SetChannelVolume(MusicChannel, 0.0f);
        plat::ResumeChannel(MusicChannel);
        MusicRestart = 0;
        MusicStopped = 0;
    }
    // Set even when nothing could be played: MusicOn starts a piece only if this name is not
    // "none".
    MusicName = MusicFileName;
    return 0;
}

int TGame::MusicNone() {
    // Only the names change; a piece already sounding is not stopped here.
    MusicFileName = u"none";
    MusicName = u"none";
    MusicRestart = 1;
    return 0;
}

int TGame::GetMusicVolume() {
    // Zero means no custom volume, not silence. Otherwise it is a percentage of the player's
    // setting: 50 of 80 gives 40.
    if (CustomMusicVolume == 0) return MusicVolume;
    return static_cast<int>(static_cast<float>(CustomMusicVolume) / 100.0f *
                            static_cast<float>(MusicVolume));
}

float TGame::MusicFadeInCalc() {
    return FadeRatio(*this, MusicFadeIn, MusicFadeInCounter);
}

float TGame::MusicFadeOutCalc() {
    return FadeRatio(*this, MusicFadeOut, MusicFadeOutCounter);
}

int TGame::MusicFadeInApply() {
    const float f = MusicFadeIn > 0.0f ? MusicFadeInCalc() : 1.0f;
    plat::SetChannelVolume(MusicChannel, static_cast<float>(GetMusicVolume()) / 100.0f * f);
    return 0;
}

int TGame::MusicFadeOutApply() {
    const float f = MusicFadeOut > 0.0f ? MusicFadeOutCalc() : 1.0f;
    plat::SetChannelVolume(MusicChannel,
                           (1.0f - f) * static_cast<float>(GetMusicVolume()) / 100.0f);
    return 0;
}

int TGame::MusicFadeInManage() {
    bool proceed = true;
    if (MusicFadeInDelay > 0.0f) {
        MusicFadeInDelay -= Delta;
        // A delay that lands exactly on 0 waits one more tick. With a Delta of 1, a delay of 1.5
        // lets the fade start on the second tick and a delay of 2 on the third.
        proceed = MusicFadeInDelay < 0.0f;
        if (proceed) MusicFadeInDelay = 0.0f;
    }
    if (proceed && MusicFadeInCounter > 0.0f) {
        MusicFadeInCounter = CountDown(MusicFadeInCounter);
        MusicFadeInApply();
    }
    return 0;
}

int TGame::MusicFadeOutManage() {
    if (MusicFadeOutCounter > 0.0f) {
        // The final step sets the level to 0; the channel itself is not stopped here.
        MusicFadeOutCounter = CountDown(MusicFadeOutCounter);
        MusicFadeOutApply();
    }
    return 0;
}

int TGame::MusicFadeOutSet(int length) {
    // The length stays in milliseconds and the counter is in ticks. FadeRatio converts the length
    // again, so both must come from the same value.
    MusicFadeOut = static_cast<float>(length);
    MusicFadeOutCounter = CalcAnimLength(length);
    return 0;
}

int TGame::MusicSetVolume(int volume, int save) {
    ccRangeCheck100(volume);
    MusicVolume = volume;
    if (MusicChannel)
        plat::SetChannelVolume(MusicChannel, static_cast<float>(GetMusicVolume()) / 100.0f);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::MusicChangeVolume(int delta) {
    int volume = MusicVolume + delta;
    // Limits the sum, so 95 raised by 10 becomes 100.
    ccRangeCheck100(volume);
    return MusicSetVolume(volume, 1);
}

int TGame::ToggleMusic() {
    // Pause has stored the switch and UnPause turns the music on from that copy, so a toggle in
    // between could be undone.
    if (Paused) return 0;
    if (Music == 0)
        MusicOn();
    else
        MusicOff();
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}

int TGame::MusicOff() {
    if (SpecialChannel) plat::PauseChannel(SpecialChannel);
    if (MusicRestart == 1) return 0;
    Music = 0;
    // Paused, not stopped, so MusicOn can go on from the same place.
    if (MusicChannel) plat::PauseChannel(MusicChannel);
    return 1;
}

int TGame::MusicOn() {
    if (SpecialChannel) plat::ResumeChannel(SpecialChannel);
    if (Music == 1) return 0;
    // Must be set before MusicLoad and MusicPlay, which load and start nothing while the switch is
    // off.
    Music = 1;
    if (MusicRestart == 1 || !MusicChannel) {
        if (MusicFileName != u"none") {
            MusicLoad(MusicFileName, MusicLooped);
            if (MusicName != u"none") MusicPlay(1, 0, 0);
        }
    } else if (MusicLooped == 1 || MusicStopped == 0) {
        // A looped piece resumes in any case, a piece played once only while MusicStopped is 0.
        plat::ResumeChannel(MusicChannel);
    }
    return 1;
}

float TGame::PauseFadeCalc() {
    return FadeRatio(*this, PauseFadeLength, PauseFadeCounter);
}

int TGame::PauseFadeApply() {
    float f = 1.0f;
    if (PauseFadeLength > 0.0f) {
        f = PauseFadeCalc();
        // Direction 0 fades down, any other value up: a quarter of the way through, the factor is
        // 0.75 or 0.25.
        if (PauseFadeDirection == 0) f = 1.0f - f;
    }
    plat::SetChannelVolume(MusicChannel, static_cast<float>(GetMusicVolume()) / 100.0f * f);
    return 0;
}

int TGame::PauseFadeManage() {
    if (PauseFadeCounter > 0.0f) {
        PauseFadeCounter = CountDown(PauseFadeCounter);
        PauseFadeApply();
    }
    return 0;
}
