// The game object's per-tick key handling, pause and game speed.
#include "framework/drawing.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/probes.h"
#include "framework/screen.h"
#include "framework/window_helpers.h"
#include "platform/graphics/graphics.h"

namespace {

// The next audio driver of the sound-driver key; empty for no change.
String NextSoundDriver(const String& current) {
    if (current == u"FreeAudio") return u"DirectSound";
    if (current == u"DirectSound") return u"OpenAL Generic Software";
    if (current == u"OpenAL Generic Software") return u"FreeAudio";
    if (current == u"None") return u"FreeAudio";
    return {};
}

}  // namespace

int TGame::ReadKeys() {
    // 1. Window close. A quit never gets lost: while a fade-in runs (it cannot be cut
    // into) the exit fade waits for its end, and a quit while paused or in the
    // background (where fades stand still) ends at once through the normal shutdown.
    if (CheckWindow() == -1) {
        QuitAccepted = 1;
        if (FadeOnExit == 0 || Paused || Suspended) return -1;
        InstantExit = 0;
        QuitPending = 1;
    }
    if (QuitAccepted && (Paused || Suspended)) {
        InstantExit = 1;
        return -1;
    }
    // The screen logic runs on under the exit fade, and a screen may hand over to another
    // in the meantime (its own destination, its own fade): the quit takes the destination
    // back, and the fade that runs leads to the exit all the same.
    if (QuitAccepted && !QuitPending && DestinationTScreen != ExitScreen) QuitPending = 1;
    if (QuitPending && (!Fading() || GameFade->Out == 1)) {
        // A running fade-out is not restarted; it now leads to the exit.
        GameFade->Init(static_cast<float>(FADE_SPEED), 1, MusicChannel, 1, 0, nullptr);
        DestinationTScreen = ExitScreen;
        QuitPending = 0;
    }

    // 2. A mouse press ends a pause.
    if (Paused == 1 && Mouse->GetMh(1) != 0) {
        Mouse->UsePress();
        TogglePause();
    }

    // 3.
    if (BlockKeys != 0) return 0;

    // 4. Pause key.
    if (IgnorePauseKey == 0 && KeyHit(FRAMEWORK_PAUSE_KEY)) TogglePause();

    // 5. Escape.
    if (KeyHit(KEY_ESCAPE)) {
        if (Fading()) {
            if (GameFade->Out == 0) {
                GameFade->FadeInAborted = 1;
                GameFade->AbortKey = 0;
            }
            GameFade->Finish();
        } else if (Paused == 1) {
            Paused = 0;
            UnPause();
            ccFlushAll();
        } else if (IgnoreEscapeKey == 0) {
            EscapeSoundPlay();
            int length = CurrentTScreen->SetEscDestination();
            if (length == 0) length = FADE_SPEED;
            if (FadeMusic == 1) {
                GameFade->Init(static_cast<float>(length), 1, MusicChannel, 1, 0, nullptr);
            } else {
                GameFade->Init(static_cast<float>(length), 1, nullptr, 1, 0, nullptr);
                FadeMusic = 1;
            }
        } else {
            Keys[KEY_ESCAPE] = 1;  // the screen's own keys still see it
        }
    }

    // 6. Alt+Enter: held states, cleared by the flush, so each switch needs a new press.
    if ((KeyDown(KEY_LALT) || KeyDown(KEY_RALT)) && KeyDown(KEY_ENTER)) {
        ToggleFullScreen();
        FlushKeys();
    }

    // 7. Framework and developer keys.
    if (IgnoreFrameworkKeys == 0) {
        if (KeyHit(FRAMEWORK_VOLUME_DOWN_KEY)) {
            SoundChangeVolume(-10);
            MusicChangeVolume(-10);
            SpeechChangeVolume(-10);
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_VOLUME_UP_KEY)) {
            SoundChangeVolume(10);
            MusicChangeVolume(10);
            SpeechChangeVolume(10);
            FlushKeys();
        }
        if (KeyDown(FRAMEWORK_EXIT_KEY) && (KeyDown(KEY_LCONTROL) || KeyDown(KEY_RCONTROL))) {
            SaveProfileOnGameScreen();
            InstantExit = 1;
        }
        if (KeyHit(FRAMEWORK_FULLSCREEN_KEY)) {
            ToggleFullScreen();
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_BOSS_KEY)) {
            ccMinimiseWindow(WindowHandle);
            plat::Flip(-1);
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_MUSIC_KEY)) {
            ToggleMusic();
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_SOUND_KEY)) {
            ToggleSound();
            FlushKeys();
        }
        if (Debug == 1 && KeyHit(FRAMEWORK_FAST_KEY)) {
            if (Fast == 0) {
                FastOn();
                SlowMotionOff();
            } else {
                FastOff();
            }
            FlushKeys();
        }
        if (Debug == 1 && KeyHit(FRAMEWORK_SLOW_KEY)) {
            if (SlowMotion == 0) {
                SlowMotionOn();
                FastOff();
            } else {
                SlowMotionOff();
            }
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_SCREENSHOT_KEY)) TakeScreenshot();
        if (Debug == 1 && KeyHit(FRAMEWORK_FLIPSYNC_KEY)) {
            ++ccFlipSync;
            if (ccFlipSync == 2) ccFlipSync = -1;
            FlushKeys();
        }
        if (Debug == 1 && KeyHit(FRAMEWORK_NOTIMING_KEY)) {
            NoTiming = NoTiming == 0 ? 1 : 0;
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_VSYNC_KEY)) {
            ToggleVSync();
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_GRAPHICS_KEY)) {
            SetDriver(Driver == 0 ? 1 : 0);
            FlushKeys();
        }
        if (KeyHit(FRAMEWORK_SOUNDDRIVER_KEY)) {
            const String next = NextSoundDriver(SoundDriver);
            if (!next.empty()) ChangeSoundDriver(next, 1);
            FlushKeys();
        }
    }

    // 8. Debug key.
    if (IgnoreDebugKey == 0 && KeyHit(FRAMEWORK_DEBUG_KEY)) {
        Debug = Debug == 0 ? 1 : 0;
        if (Debug == 1) {
            DebugReset();
            LogicTime->Start();
            DebugShowFPSOnly = (KeyDown(KEY_LSHIFT) || KeyDown(KEY_RSHIFT)) ? 1 : 0;
        }
        FlushKeys();
    }

    // 9. Graphic placement.
    if (GraphicPlacement != 0) {
        if (KeyHit(KEY_LEFT)) --gpX;
        if (KeyHit(KEY_RIGHT)) ++gpX;
        if (KeyHit(KEY_UP)) --gpY;
        if (KeyHit(KEY_DOWN)) ++gpY;
    }

    // 10.
    if (Paused == 0 && Suspended == 0) CurrentTScreen->SpecificKeys();
    return 1;
}

int TGame::TogglePause() {
    Paused = Paused == 0 ? 1 : 0;
    if (Paused) {
        Pause();
    } else {
        UnPause();
    }
    ccFlushAll();
    return 0;
}

int TGame::Pause() {
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    if (Music) MusicOff();
    if (Speech) SpeechOff();
    if (PausedUserFunction) PausedUserFunction();
    ccSetPriority(0, 0);
    return 0;
}

int TGame::UnPause() {
    if (PausedMusicState == 1) MusicOn();
    if (PausedSpeechState == 1) SpeechOn();
    SetPriority();
    FixedRateLogic->Init();
    return 0;
}

int TGame::FastOn() {
    Fast = 1;
    LastFlipSync = ccFlipSync;
    ccFlipSync = 0;
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    return 0;
}

int TGame::FastOff() {
    if (Fast != 1) return 0;
    Fast = 0;
    ccFlipSync = LastFlipSync;
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    return 0;
}

int TGame::SlowMotionOn() {
    SlowMotion = 1;
    CurrentSpeed = SlowMotionSpeed;
    FixedRateLogic->Framerate =
        static_cast<float>(FixedRateLogic->FramerateDefault) * SlowMotionSpeed;
    FixedRateLogic->CalcMS();
    FixedRateLogic->Init();
    return 0;
}

int TGame::SlowMotionOff() {
    SlowMotion = 0;
    CurrentSpeed = 1.0f;
    FixedRateLogic->Framerate = static_cast<float>(FixedRateLogic->FramerateDefault);
    FixedRateLogic->CalcMS();
    FixedRateLogic->Init();
    return 0;
}

int TGame::SetFlipSync() {
    ccFlipSync = VSync != 0 ? 1 : 0;
    return 0;
}
