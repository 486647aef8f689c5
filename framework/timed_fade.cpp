/*
 * Runs a picture's fade or hold as a blocking loop timed by the millisecond clock. Each turn of
 * FadeDo or WaitForTime measures the time since StartTime, then lets Pass move the background and
 * Draw show the frame. Out tells MoveBackground which alpha curve to follow, while Ratio drives
 * both the picture's alpha and the channel volume. Init or Reset starts the timer, and FadeDo
 * continues from it, so a second fade needs a Reset first.
 */
#include "framework/timed_fade.h"

#include <cmath>

#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "platform/core/object.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/clock.h"

TFadeRef TFade::Create() {
    return std::make_shared<TFade>();
}

// The timer starts here, so time spent between Init and FadeDo already counts toward the fade.
int TFade::Init(float length, const plat::ImagePtr& picture, const plat::ChannelPtr& channel) {
    Length = length;
    Image = picture;
    Channel = channel;
    return Reset();
}

int TFade::Reset() {
    StartTime = Now();
    Elapsed = 0;
    // Keeps the first background step from covering the time before the reset.
    LastTime = StartTime;
    return 0;
}

int TFade::CentreImage() {
    const auto& picture = plat::Deref(Image);
    X = (ScreenWidth - picture.Width()) / 2;
    Y = (ScreenHeight - picture.Height()) / 2;
    return 0;
}

float TFade::Now() const {
    return static_cast<float>(plat::MilliSecs());
}

bool TFade::Skipped() const {
    if (ccMouseButtons() != 0 || ccAnyKeyPressed()) return true;
    // A window close must not wait for the picture: the loop ends and the request
    // stays for the main loop (queued, or already taken up by the game object).
    if (plat::Platform().input->QuitQueued()) return true;
    return Game && (Game->TerminatedEvent != 0 || Game->QuitAccepted != 0);
}

int TFade::Pass(float now) {
    // Moves before drawing, so that the frame shows the alpha belonging to this moment.
    if (Background) MoveBackground(now, Elapsed);
    Draw();
    // Nothing paces the loop without a display: give the time back instead of spinning.
    if (!plat::GraphicsOpen()) plat::Delay(1);
    return 0;
}

int TFade::FadeDo(int direction) {
    Out = direction;
    ccFlushAll();  // nothing pressed before the fade skips it
    // Tests the time of the previous pass, so the last frame drawn is the first one past Length,
    // where the clamp below gives exactly the end state.
    while (Elapsed <= Length) {
        if (Skipped()) {
            ccRestoreSolidMode();
            // Drops the key or click that skipped the fade, so that it does not act on whatever
            // follows.
            ccFlushAll();
            return -1;
        }
        const float now = Now();
        Elapsed = now - StartTime;
        float r = Length > 0 ? Elapsed / Length : 1.0f;
        if (!(r >= 0)) r = 0;  // also a NaN
        if (!(r <= 1)) r = 1;
        // With Length 1000 and Elapsed 250, a fade-in shows 0.25 and a fade-out 0.75.
        Ratio = Out != 0 ? 1.0f - r : r;
        Pass(now);
    }
    ccRestoreSolidMode();
    return 1;
}

// Holds the picture at full alpha. It moves StartTime, so a fade that follows needs a Reset, or
// the wait counts toward it.
int TFade::WaitForTime(float milliseconds) {
    Out = -1;
    Reset();
    Ratio = 1.0f;
    while (Elapsed <= milliseconds) {
        const float now = Now();
        Elapsed = now - StartTime;
        if (Skipped()) return -1;
        Pass(now);
    }
    return 0;
}

int TFade::MoveBackground(float now, float elapsed) {
    // Seconds since the last move, as the speeds are per second: a speed of 50 over 20 ms moves by
    // 1.
    const float dt = (now - LastTime) / 1000.0f;
    BackgroundX += BackgroundXSpeed * dt;
    BackgroundY += BackgroundYSpeed * dt;
    BackgroundZoom += BackgroundZoomSpeed * dt;
    const bool instant = !(BackgroundFadeTime > 0);
    switch (Out) {
        case -1:
            BackgroundAlpha = 1.0f;
            break;
        case 0:
            BackgroundAlpha = instant ? 1.0f : std::fmin(elapsed / BackgroundFadeTime, 1.0f);
            break;
        case 1:
            if (instant) {
                BackgroundAlpha = elapsed >= Length ? 0.0f : 1.0f;
            } else {
                // The fade fills the end of the run: with Length 2000 and a fade time of 500 it
                // starts at 1500, and the alpha is 0.5 at 1750.
                BackgroundAlpha = std::fmax(
                    1.0f - (elapsed - (Length - BackgroundFadeTime)) / BackgroundFadeTime, 0.0f);
            }
            break;
        default:
            break;
    }
    LastTime = now;
    return 0;
}

int TFade::Draw() {
    plat::Cls();
    if (Background) {
        plat::SetBlend(plat::ALPHABLEND);
        plat::SetScale(BackgroundZoom, BackgroundZoom);
        plat::SetAlpha(BackgroundAlpha);
        // The scroll position is in unzoomed picture units: 10 at zoom 2 draws the background 20
        // to the left.
        plat::DrawImage(Background, -BackgroundX * BackgroundZoom, -BackgroundY * BackgroundZoom,
                        0);
        // The picture in front is drawn at its own size, whatever the background's zoom.
        plat::SetScale(1.0f, 1.0f);
    }
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetAlpha(Ratio);
    plat::DrawImage(Image, static_cast<float>(X), static_cast<float>(Y), 0);
    if (Channel) {
        // SoundVolume is a percentage: 80 at Ratio 0.5 sets the channel to 0.4. Without a game
        // object the full volume is assumed.
        const float volume = Game ? static_cast<float>(Game->SoundVolume) / 100.0f : 1.0f;
        plat::SetChannelVolume(Channel, volume * Ratio);
    }
    ccFlip();
    return 0;
}

// Shows a single frame without touching the timer or moving the background.
int TFade::Full() {
    Ratio = 1.0f;
    return Draw();
}

int TFade::Zero() {
    Ratio = 0.0f;
    return Draw();
}
