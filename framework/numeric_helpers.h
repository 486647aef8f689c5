// Frame counting, timing, easing and clamping helpers.
#pragma once

#include "platform/audio/audio.h"

// Frame index 0 .. frames - 1 of an animation counter running between 0 and length:
// direction 0 counts down from the length, any other value counts up.
int ccCalcAnimFrame(float counter, int length, int frames, int direction);
float ccCalcMSPerFrame(int ticksPerSecond);
// Ease in and out: 0.5 + sin((ratio - 0.5) x 180 degrees) / 2.
double ccRatioToSine180(float ratio);
int ccRangeCheck100(int& value);
// low <= value <= high.
inline bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}
// Stereo pan of a screen x: -0.5 at the left edge, 0.5 at the right.
float ccCalcPan(float x);
int ccSecondsToGameUnits(int seconds);
int ccAlmostZero(double value, double tolerance);
double ccGetMusicalNote(int semitones);
double ccGetMusicalNoteInScaleC(int step);
// Stops the channel; nothing for the empty handle.
int ccStopChannel(const plat::ChannelPtr& channel);
