// An overlay screen for a lengthy piece of work: it darkens what is behind it, fades in
// a header picture from the image bank and, on the first frame drawn once that picture
// is fully shown, runs the owner's generate callback exactly once. Hide fades picture
// and darkening out again. Its drawing never clears the screen.
#pragma once

#include <functional>
#include <memory>

#include "framework/animation.h"
#include "framework/screen.h"

class QMGenerateScreen : public TScreen {
public:
    int Active = 0;
    // Whether the framework pointer was on when Show was called.
    int MouseState = 0;
    std::shared_ptr<TAnimation> FadeIn;
    std::shared_ptr<TAnimation> FadeOut;
    int HasGenerated = 0;
    String HeaderImage = u"generating";
    // Its result is ignored; the main loop stands still while it runs.
    std::function<int()> GenerateFunction;

    // New 500 ms fades; the next Escape fade leaves the music alone.
    int Load() override;
    int Kill() override;
    // 0 while the fade-out runs (its last tick included), else 1.
    int Logic() override;
    // 0 when inactive, else 1.
    int Draw() override;
    virtual int Show();
    virtual int Hide();

    // The darkening's and the header's alpha for the fades' present state.
    float BackdropAlpha() const;
    float HeaderAlpha() const;
};
