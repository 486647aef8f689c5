// A picture faded in or out, or held, over a time on the millisecond clock, in a
// blocking loop that draws and flips by itself until the time is up or the player
// presses a key or clicks (the splash screens' engine). Behind the picture a second
// picture can scroll and zoom at constant speeds, fading in at the start of a fade-in
// and out at the end of a fade-out; a sound channel can follow the picture's alpha.
//
// The loops do not use the logic clock or Delta. Keys and clicks reach them only
// through polled input (the caller switches it on). A window close ends a loop like a
// skip and stays queued, so the main loop still answers it. Without an open display
// nothing paces the loop, so each pass then sleeps a millisecond.
#pragma once

#include <memory>

#include "platform/audio/audio.h"
#include "platform/graphics/image.h"

class TFade;
using TFadeRef = std::shared_ptr<TFade>;

class TFade {
public:
    virtual ~TFade() = default;

    plat::ChannelPtr Channel;
    plat::ImagePtr Image;
    int X = 0, Y = 0;
    // Milliseconds of a fade; may be set directly between runs.
    float Length = 0;
    float StartTime = 0;
    float Elapsed = 0;
    // The picture's alpha, 0 to 1.
    float Ratio = 0;
    float LastTime = 0;
    plat::ImagePtr Background;
    float BackgroundX = 0, BackgroundY = 0;
    float BackgroundZoom = 1.0f;
    // Per second.
    float BackgroundXSpeed = 0, BackgroundYSpeed = 0;
    float BackgroundZoomSpeed = 0;
    // Milliseconds over which the background fades in or out; 0 or less: it shows
    // fully from the start of a fade-in and vanishes at the end of a fade-out.
    float BackgroundFadeTime = 0;
    float BackgroundAlpha = 0;
    // 0 fading in, 1 fading out, -1 holding.
    int Out = 0;

    static TFadeRef Create();
    virtual int Init(float length, const plat::ImagePtr& picture, const plat::ChannelPtr& channel);
    // Restarts the timer.
    virtual int Reset();
    // For a picture whose handle is its top-left corner.
    virtual int CentreImage();
    // direction 0 in, 1 out. 1 when it ran to its end, -1 when skipped. It runs from
    // the timer's current value: after a completed run without Reset it returns 1
    // without drawing. A length of 0 or less draws the end state at once.
    virtual int FadeDo(int direction);
    virtual int MoveBackground(float now, float elapsed);
    // Restarts the timer itself. 0 when the time ran out, -1 when skipped (the key is
    // not dropped).
    virtual int WaitForTime(float milliseconds);
    // One frame: clear, background, picture, channel volume, flip.
    virtual int Draw();
    virtual int Full();
    virtual int Zero();

private:
    float Now() const;
    bool Skipped() const;
    int Pass(float now);
};
