/*
 * Runs one fade at a time on a tick counter. Init sets it up, Manage advances Counter, turns it
 * into Ratio and scales the sound, and Draw lays black over the finished scene with the opacity
 * that Ratio leaves. Both the natural end and a key or click go through Finish, which settles the
 * final Ratio, stops sound after a fade-out and calls the current screen's hook.
 */
#include "framework/fade.h"

#include "framework/channels.h"

#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"

int TGameFade::Init(float length, int out, std::shared_ptr<plat::Channel> channel, int allowAnim,
                    int startCounter, std::shared_ptr<TGameChannel> channel2) {
    if (Active == 1) return 0;
    Length = static_cast<int>(Game->CalcAnimLength(static_cast<int>(length)));
    Counter = static_cast<float>(startCounter);
    Active = 1;
    Out = out;
    // Input from before the fade is dropped, or an old key press could end it in its first Manage.
    ccFlushAll();
    Done = 0;
    Channel = std::move(channel);
    Channel2 = std::move(channel2);
    AllowAnim = allowAnim;
    FadeInAborted = 0;
    FadeCounterBeforeAbort = 0;
    // Set back for each fade, so a caller that wants a skipped fade-in to keep its partial Ratio
    // must clear it after Init.
    SetToFullOnAbort = 1;
    AbortKey = -1;
    if (Out) Game->FadeMusic = 1;
    Ratio = Out ? 1.0f : 0.0f;
    if (startCounter > 0) CalcRatio();
    // With fading switched off the fade ends inside Init, screen hook included, yet Init still
    // returns 1. The fields above must be set first because Finish reads them.
    if (Game->Fade == 0 || Game->NoFade == 1) Finish();
    return 1;
}

int TGameFade::Manage() {
    if (!Active) return 0;
    const int key = KeyPressed();
    const int clicked = Game->Mouse->GetMh(1);
    // The press that ends the fade is used up: the screen behind takes nothing from it.
    if (clicked != 0) Game->Mouse->UsePress();
    if (clicked != 0 || key != -1) {
        if (Out == 0) {
            FadeInAborted = 1;
            AbortKey = key;
        }
        Finish();
        return -1;
    }
    Counter += Delta;
    CalcRatio();
    FadeChannels();
    if (!(Counter < static_cast<float>(Length))) {
        Finish();
        return 1;
    }
    return 0;
}

int TGameFade::CalcRatio() {
    float r;
    // Avoids dividing by zero when the length came to no whole tick.
    if (Length == 0) {
        r = Counter > 0 ? 1.0f : 0.0f;
    } else {
        r = Counter / static_cast<float>(Length);
    }
    if (r < 0) r = 0;
    if (r > 1) r = 1;
    // Length 60 and Counter 15 give 0.25 for a fade-in and 0.75 for a fade-out.
    Ratio = Out ? 1.0f - r : r;
    return 0;
}

int TGameFade::FadeChannels() {
    if (Channel) {
        plat::SetChannelVolume(Channel,
                               Ratio * static_cast<float>(Game->GetMusicVolume()) / 100.0f);
    }
    if (Channel2 && Channel2->Channel) {
        plat::SetChannelVolume(Channel2->Channel,
                               static_cast<float>(Game->SoundVolume) / 100.0f * Ratio);
    }
    if (Game->SpeechChannel) {
        plat::SetChannelVolume(Game->SpeechChannel,
                               static_cast<float>(Game->SpeechVolume) / 100.0f * Ratio);
    }
    return 0;
}

int TGameFade::Finish() {
    // Cleared before the screen's hook is called, since Init refuses to start another fade while
    // Active is 1.
    Active = 0;
    Done = 1;
    if (Out == 0) {
        if (SetToFullOnAbort) Ratio = 1.0f;
        if (FadeInAborted) FadeCounterBeforeAbort = Counter;
    } else {
        Ratio = 0.0f;
    }
    FadeChannels();
    if (Out) {
        // The further channel ends with the fade-out: through the pool when it is one of
        // the pool's, directly otherwise.
        if (Channel2) {
            if (Channel2IsGameChannelArray == 0 || !Game->Channels) {
                if (Channel2->Channel) plat::StopChannel(Channel2->Channel);
                Channel2.reset();
            } else {
                Game->Channels->StopGameChannel(Channel2);
            }
        }
        Game->SpeechStop();
    }
    if (Out == 0) {
        if (Game->CurrentTScreen) Game->CurrentTScreen->PostFadeIn();
    } else {
        // Draw does nothing once Active is 0, so the full black is shown from here, with the clear
        // colour saved and put back.
        if (Game->Fade != 0 && Game->NoFade == 0) {
            // One black frame ends the fade-out.
            int r = 0, g = 0, b = 0;
            plat::GetClsColor(r, g, b);
            plat::SetClsColor(0, 0, 0);
            plat::Cls();
            plat::SetClsColor(r, g, b);
            if (Game->FadeMouse == 0) Game->Mouse->Draw();
            plat::Flip(1);
        }
        if (Game->CurrentTScreen) Game->CurrentTScreen->PostFadeOut();
    }
    // A NoFade request lasts for one fade only.
    Game->NoFade = 0;
    ccFlushAll();
    return 0;
}

int TGameFade::Draw() {
    if (!Active) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(1.0f - Ratio);
    plat::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
    return 0;
}

int TGameFade::GetDone() {
    const int done = Done;
    Done = 0;
    return done;
}
