/*
 * Runs one logic tick and controls the streamed music and the sound channels. A tick reads input
 * first, then passes the pause gate, and only then moves the fade and the current screen. Music is
 * loaded, then played; while it is switched off, both calls just note the file name and set
 * MusicRestart.
 */
#include "studio/corvantis_game.h"

#include "framework/channels.h"
#include "framework/fade.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/audio/audio.h"
#include "platform/system/clock.h"

int StartTime = 0;

namespace {
constexpr int kLeftCommand = 91;
constexpr int kKeyQ = 81;
// A pause or the background does not stop the logic this soon after start-up.
constexpr int kPauseGateMs = 5000;
}  // namespace

// Returns -1 for an instant exit, 0 when the gate holds the tick back and 1 otherwise, even if a
// fade kept the screen logic from running.
int TCorvantisGame::LogicWrapper() {
    Mouse->ClearMouseHit();
    Mouse->Manage();
    DoPeekEvent();
    ReadKeys();
    CheckCommandQForMac();
    if (InstantExit) return -1;
    // Input is read above this gate, so keys and Command+Q still register during a pause, while
    // the fade below stands still.
    if (plat::MilliSecs() - StartTime > kPauseGateMs && (Paused || Suspended)) return 0;
    GameFade->Manage();
    if (!Fading() || GameFade->AllowAnim) {
        ScreenChange();
        if (kmouse) kmouse->UpdateMouseClicks();
        CurrentTScreen->Logic();
        if (Fade == 0) ScreenChange();
    }
    return 1;
}

int TCorvantisGame::CheckCommandQForMac() {
    // Q is asked for (and so used up) only while Command is held.
    if (KeyDown(kLeftCommand) && KeyHit(kKeyQ)) TerminatedEvent = 1;
    return 0;
}

int TCorvantisGame::MusicStreamLoad(const String& file, int loop) {
    if (Music) {
        MusicStop();
        MusicChannel = plat::OpenStreamChannel(MusicPath + file, loop != 0);
    }
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

int TCorvantisGame::MusicStreamPlay() {
    if (!Music) {
        MusicRestart = 1;
    } else if (MusicChannel) {
        // MusicVolume is a percentage, so 70 becomes 0.7; it is set before the paused stream
        // resumes.
        plat::SetChannelVolume(MusicChannel, static_cast<float>(MusicVolume) / 100.0f);
        plat::ResumeChannel(MusicChannel);
        MusicRestart = 0;
        MusicStopped = 0;
    }
    MusicName = MusicFileName;
    return 0;
}

int TCorvantisGame::MusicStreamStop() {
    if (Music && MusicChannel) {
        plat::StopChannel(MusicChannel);
        // The stopped stream is let go here, so MusicStreamLoad must run again before
        // MusicStreamPlay can resume it.
        MusicChannel = plat::AllocChannel();
    }
    MusicRestart = 1;
    return 0;
}

int TCorvantisGame::SoundStop() {
    if (!Channels) return 0;
    for (const auto& member : *Channels) {
        if (!member) continue;
        plat::StopChannel(member->Channel);
        member->Channel = plat::AllocChannel();
    }
    return 0;
}
