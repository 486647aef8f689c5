/*
 * Supplies plane geometry, rounding, random integers and number formatting, and passes folder and
 * display-mode requests on to the platform layer. The circle test builds on the point distance,
 * and the number formatter edits printed text rather than doing arithmetic. The functions from
 * ccEnableMaximize on do no work and answer 0 or an empty string.
 */
#include "framework/utilities.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/folders.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"

double ccPointToPointDist(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// y is measured from the centre: radius 5 at y 3 gives 4. Beyond the radius the root is of a
// negative number and the result is NaN.
double ccCircleHalfWidthAtY(float radius, float y) {
    return std::sqrt(static_cast<double>(radius) * radius - static_cast<double>(y) * y);
}

// Finds the point of the segment nearest to the centre and compares its distance with r. For (0,0)
// to (10,0) and centre (4,3), t is 0.4 and the distance 3, so r 4 hits but r 3, merely touching,
// does not.
int ccCircleLineIntersect2(double x1, double y1, double x2, double y2, double cx, double cy,
                           double r) {
    double t = ((cx - x1) * (x2 - x1) + (cy - y1) * (y2 - y1)) /
               ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // The negated tests also catch the NaN of a segment with no length, which is then treated as
    // its start point.
    if (!(t >= 0)) t = 0;
    if (!(t <= 1)) t = 1;
    const double px = t * x2 + (1 - t) * x1;
    const double py = t * y2 + (1 - t) * y1;
    return ccPointToPointDist(cx, cy, px, py) < r ? 1 : 0;
}

int ccRound(float value) {
    return static_cast<int>(std::floor(value + 0.5f));
}

float ccRoundFloat(float value, int places) {
    const int p = static_cast<int>(std::pow(10.0, places));
    if (p == 0) return 0.0f;  // negative places: no decimal grid to round to
    const float scaled = value * static_cast<float>(p);
    // Half a step in the value's own direction, so the truncation below rounds halves away from
    // zero: 1.25 to one place gives 1.3 and -1.25 gives -1.3.
    const float half = 0.5f * static_cast<float>((value > 0) - (value < 0));
    const float sum = scaled + half;
    const int n = static_cast<int>(sum);
    return static_cast<float>(n) / static_cast<float>(p);
}

int ccFastRand(int low, int high) {
    // Both ends are included, hence the 1. The wider type keeps a range across most of the
    // integers from overflowing.
    const long long span = static_cast<long long>(high) - low + 1;
    if (span <= 0) return low;  // an empty range has only its low end to give
    return static_cast<int>(plat::CRand() % span + low);
}

int ccFastRandSeed(int seed) {
    plat::CSeedRand(seed);
    return 0;
}

// Cuts surplus decimals without rounding. 1234567.891 with decimals 2, step 3 and width 12 becomes
// 1234567.89, then 1,234,567.89, then gets three leading spaces to fill 15 characters.
String ccFormatNumber(double value, int decimals, int step, int width) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%#.17g", value);
    std::string s = buffer;
    const size_t dot = s.find('.');
    long long p =
        dot == std::string::npos ? static_cast<long long>(s.size()) : static_cast<long long>(dot);
    // Makes keep equal to p, so that the point goes along with the decimals.
    if (decimals == 0) decimals = -1;
    const long long keep = p + decimals + 1;
    if (keep < 0)
        s.clear();
    else if (static_cast<long long>(s.size()) > keep)
        s.resize(static_cast<size_t>(keep));
    else
        s.append(static_cast<size_t>(keep) - s.size(), ' ');
    if (step > 0) {
        // Works from the point to the left, so each insertion leaves the positions still to be
        // visited unchanged.
        while (p > step) {
            s.insert(static_cast<size_t>(p - step), 1, ',');
            p -= step;
        }
    }
    if (width != 0) {
        // The width covers the part before the point, commas included; the point and decimals come
        // on top. Text that does not fit is replaced by the word Error, itself padded or cut on
        // the left to this size.
        const long long w = static_cast<long long>(width) + decimals + 1;
        if (static_cast<long long>(s.size()) > w) s = "Error";
        if (w <= 0)
            s.clear();
        else if (static_cast<long long>(s.size()) < w)
            s.insert(0, static_cast<size_t>(w) - s.size(), ' ');
        else
            s = s.substr(s.size() - static_cast<size_t>(w));
    }
    return plat::FromLatin1(s);
}

String ccGetMacProfileUserDataFolder() {
    return plat::ApplicationSupportFolder();
}
String ccGetSharedUserDataFolder() {
    return plat::SharedUserDataFolder();
}

// Prints one line per mode, with the index the platform uses for it, counted from 0.
int ccPrintGraphicsModes() {
    using plat::IntToString;
    const int count = plat::CountGraphicsModes();
    for (int i = 0; i < count; ++i) {
        int w = 0, h = 0, depth = 0, hertz = 0;
        plat::GetGraphicsMode(i, w, h, depth, hertz);
        plat::PrintLine(IntToString(i) + u" Width: " + IntToString(w) + u" Height: " +
                        IntToString(h) + u" Depth: " + IntToString(depth) + u" Hertz: " +
                        IntToString(hertz));
    }
    return 0;
}

int ccEnableMaximize(long long) {
    return 0;
}
int ccEnableMinimize(long long) {
    return 0;
}
String ccGetDirectXVersion() {
    return String();
}
String ccGetEnvVar() {
    return String();
}
String ccGetLinuxSharedUserDataFolder() {
    return String();
}
String ccGetSpecialFolder() {
    return String();
}
String ccGetVersionString() {
    return String();
}
int ccVWait() {
    return 0;
}
