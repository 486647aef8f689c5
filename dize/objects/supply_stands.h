// The well, the crates, the broom stand and the magic powder jar as their factories
// build them: pictures, animations, anchors and the jar's doses. Their hover, walk
// target and drawing are still the simple ones of the other stand-in objects.
#pragma once

#include "dize/objects/objects_standin.h"

class TWell : public TOffsetObject {
public:
    QMAnimationRef animWellNormal;
    QMAnimationRef animGetWater;
};

class TCrates : public TOffsetObject {
public:
    QMAnimationRef imgCratesShake;
};

class TBroom : public TOffsetObject {};

class TMagicPowder : public TOffsetObject {
public:
    static constexpr int magicPowderMax = 10;
    int powderLevel = 0;
};
