/*
 * Computes each result from the arguments alone, with no shared state; fractions are dropped
 * through TruncateToInt32 where whole numbers are wanted.
 */
#include "studio/geometry.h"

#include <cmath>

#include "framework/truncation.h"

namespace {
int Sign(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
}  // namespace

int zqIsInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
    const float c23 = x2 * y3 - y2 * x3;
    const float c31 = x3 * y1 - y3 * x1;
    const float c12 = x1 * y2 - y1 * x2;
    const float d1 = x1 * py - y1 * px;
    const float d2 = x2 * py - y2 * px;
    const float d3 = x3 * py - y3 * px;
    // The sum is twice the signed area, and its sign makes the three edge tests work for either
    // winding; a sum of 0 makes them all fail. For (0,0), (4,0), (0,4) and the point (1,1) the
    // tested terms are 8, 4 and 4, so the result is 1.
    const float s = static_cast<float>(Sign(c23 + c31 + c12));
    return (c23 - d2 + d3) * s > 0 && (c31 - d3 + d1) * s > 0 && (c12 - d1 + d2) * s > 0 ? 1 : 0;
}

double zqGetDistance(float x1, float y1, float x2, float y2) {
    const int dx = TruncateToInt32(std::fabs(x1 - x2));
    const int dy = TruncateToInt32(std::fabs(y1 - y2));
    // Offsets of 3.9 and 4.9 have become 3 and 4, giving 5; the products are taken in double
    // because int ones could overflow.
    const double squares = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return std::sqrt(static_cast<double>(TruncateToInt32(squares)));
}

float zqWrapAngle(float angle) {
    // Infinity would otherwise reach fmod and come back as NaN.
    if (!std::isfinite(angle)) return angle;
    // Where one turn no longer changes the float, finish the wrap in one go instead of
    // looping for ever (no angle of the game comes near).
    while (angle > 360.0f) {
        const float next = angle - 360.0f;
        if (next == angle) return std::fmod(angle, 360.0f);
        angle = next;
    }
    while (angle < -360.0f) {
        const float next = angle + 360.0f;
        if (next == angle) return std::fmod(angle, 360.0f);
        angle = next;
    }
    return angle;
}

int zqGetPercentageValue(float percent, float value) {
    const long double product = static_cast<long double>(percent) / 100.0L * value;
    return TruncateToInt32(static_cast<double>(product));
}

int zqGetPercentageOfValueInValue(float whole, float part) {
    if (whole == 0.0f) return 0;
    const long double share = static_cast<long double>(part) / whole * 100.0L;
    return TruncateToInt32(static_cast<double>(share));
}
