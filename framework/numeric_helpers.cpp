#include "framework/numeric_helpers.h"

#include <cmath>
#include <numbers>

#include "framework/game.h"
#include "framework/globals.h"

int ccCalcAnimFrame(float counter, int length, int frames, int direction) {
    // A length of 0 has run out at once: show the last frame.
    if (length == 0) return frames > 0 ? frames - 1 : 0;
    const float r = counter / static_cast<float>(length);
    const float f =
        direction == 0 ? static_cast<float>(frames) * (1.0f - r) : static_cast<float>(frames) * r;
    // Clamped before the conversion: a counter far outside its phase (a damaged saved
    // game) has no integer frame, and shows the end it is beyond; NaN the first frame.
    if (!(f >= 0.0f)) return 0;
    if (f >= static_cast<float>(frames)) return frames > 0 ? frames - 1 : 0;
    return static_cast<int>(std::floor(f));
}

float ccCalcMSPerFrame(int ticksPerSecond) {
    return 1000.0f / static_cast<float>(ticksPerSecond);
}

double ccRatioToSine180(float ratio) {
    const double degrees = (static_cast<double>(ratio) - 0.5) * 2.0 * 90.0;
    return 0.5 + std::sin(degrees * std::numbers::pi / 180.0) / 2.0;
}

int ccRangeCheck100(int& value) {
    if (value < 0) value = 0;
    if (value > 100) value = 100;
    return 0;
}

float ccCalcPan(float x) {
    const int w = ScreenWidth;
    const int h = w / 2;
    return (x - static_cast<float>(h)) / static_cast<float>(w);
}

int ccSecondsToGameUnits(int seconds) {
    return static_cast<int>(Game->CalcAnimLength(seconds * 1000));
}

int ccAlmostZero(double value, double tolerance) {
    if (value == 0) return 1;
    if (value > 0 && value < tolerance) return 1;
    if (value < 0 && value > -tolerance) return 1;
    return 0;
}

double ccGetMusicalNote(int semitones) {
    return std::pow(2.0, semitones / 12.0);
}

double ccGetMusicalNoteInScaleC(int step) {
    int s = step;
    for (int threshold : {1, 2, 4, 5, 6, 8, 9, 11, 12, 13}) {
        if (step >= threshold) ++s;
    }
    return std::pow(2.0, s / 12.0);
}

int ccStopChannel(const plat::ChannelPtr& channel) {
    if (channel) plat::StopChannel(channel);
    return 0;
}
