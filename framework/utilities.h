// List, distance, rounding, quick-random, number-formatting and folder utilities.
#pragma once

#include "platform/core/list.h"
#include "platform/core/string.h"

// Appends the source's present objects to the destination; 0 when there was nothing
// to append.
template <typename T>
int ccAddLists(plat::TList<T>* destination, const plat::TList<T>* source) {
    if (!destination || !source || source->IsEmpty()) return 0;
    for (const auto& object : *source) {
        if (object) destination->AddLast(object);
    }
    return 1;
}

double ccPointToPointDist(double x1, double y1, double x2, double y2);
double ccCircleHalfWidthAtY(float radius, float y);
int ccCircleLineIntersect2(double x1, double y1, double x2, double y2, double cx, double cy,
                           double r);
// floor(value + 0.5): halves go up, so -2.5 gives -2.
int ccRound(float value);
// Halves away from zero: 2.675 with 2 places gives 2.68.
float ccRoundFloat(float value, int places);
// A value from low to high inclusive from the C library's generator.
int ccFastRand(int low, int high);
int ccFastRandSeed(int seed);
String ccFormatNumber(double value, int decimals, int step, int width);
String ccGetMacProfileUserDataFolder();
String ccGetSharedUserDataFolder();
// One console line per display mode the driver offers.
int ccPrintGraphicsModes();

// Services of other platforms: nothing to do here.
int ccEnableMaximize(long long window);
int ccEnableMinimize(long long window);
String ccGetDirectXVersion();
String ccGetEnvVar();
String ccGetLinuxSharedUserDataFolder();
String ccGetSpecialFolder();
String ccGetVersionString();
int ccVWait();
