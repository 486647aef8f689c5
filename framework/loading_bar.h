// A horizontal progress bar that fills from its left edge in a fixed number of equal
// steps: drawn from pictures (empty bar, full bar, finished bar) or as a box with a
// border over which the full-bar picture is revealed.
#pragma once

#include <memory>

#include "platform/graphics/image.h"

class TLoadingBar;
using TLoadingBarRef = std::shared_ptr<TLoadingBar>;

class TLoadingBar {
public:
    virtual ~TLoadingBar() = default;

    int Mode = 0;  // 0 box and border, 1 empty-bar picture under the fill, 2 fill only
    plat::ImagePtr Image;
    plat::ImagePtr EmptyImage;
    plat::ImagePtr FinalImage;
    int x = 0, y = 0;
    int w = 0, h = 0;
    float Position = 0;
    float Steps = 0;
    float StepSize = 0;
    int CurrentStep = 0;
    int Finished = 0;
    int BgR = 50, BgG = 50, BgB = 50;
    int BorderR = 0, BorderG = 0, BorderB = 0;
    int DrawEmptyUnderFinal = 0;

    // Keeps the pictures (handles to their top-left corners) and starts at step 0.
    virtual int Init(const plat::ImagePtr& bar, const plat::ImagePtr& empty,
                     const plat::ImagePtr& final);
    virtual int Centre(int top);
    virtual int SetSteps(int count);
    virtual int SetBackgroundColour(int r, int g, int b);
    virtual int SetBorderColour(int r, int g, int b);
    // One step. Nothing is clamped: a step past the last keeps counting, and Finished
    // stays set from the step that reaches Steps on.
    virtual int Progress();
    // 0 when nothing was drawn, else 1.
    virtual int Draw();
};
