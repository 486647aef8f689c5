// One picture blended into another on the logic clock: the first drawn opaque, the
// second over it with an alpha rising from 0 to 1 over the length. The owner calls
// Manage once per logic tick and Draw once per frame.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "platform/graphics/image.h"

class TCrossFade;
using TCrossFadeRef = std::shared_ptr<TCrossFade>;

class TCrossFade {
public:
    virtual ~TCrossFade() = default;

    plat::ImagePtr Image1;
    plat::ImagePtr Image2;
    float X1 = 0, Y1 = 0;
    float X2 = 0, Y2 = 0;
    std::shared_ptr<TAnimation> Anim;

    // length in milliseconds; a length under one tick shows the second picture at once.
    static TCrossFadeRef Create(const plat::ImagePtr& picture1, const plat::ImagePtr& picture2,
                                int length);
    // Leaves the blend mode at alpha, the alpha at 1.
    virtual int Draw();
    // Restarts the blend with the pictures and a new timeline.
    virtual int Init(const plat::ImagePtr& picture1, const plat::ImagePtr& picture2, int length);
    virtual int Manage();
    virtual int SetImage1Coords(float x, float y);
    virtual int SetImage2Coords(float x, float y);
};
