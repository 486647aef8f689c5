// A pulsing brightness for a picture: the absolute sine of an angle advanced every
// logic tick. The owner calls Logic each tick and wraps its own drawing of the picture
// in Process1_StartGlow (light blend, grey of the brightness) and Process2_EndGlow.
#pragma once

#include <memory>

#include "framework/animation.h"

class QMGlow {
public:
    virtual ~QMGlow() = default;

    std::shared_ptr<TSineCounter> GlowCounter = std::make_shared<TSineCounter>();
    float Glow = 0;
    float GlowModifier = 0.3f;  // the strength of the swing
    float lastCounter = 0;
    int numWraps = 0;
    // 1: dips from 1 by strength x |sine|; 0: rises from 0 by it.
    int reverse = 1;

    // The counter always repeats: flag is not read.
    static std::shared_ptr<QMGlow> Create(float speed, float strength, float start, float end,
                                          int flag);
    // A fresh counter over the same range and speed; wraps, last angle and glow to 0.
    virtual int Reset();
    virtual int Logic();
    // 1 (and one more wrap counted) when the angle went down since the last call.
    virtual int CheckCounter();
    virtual int Process1_StartGlow();
    virtual int Process2_EndGlow();
};
