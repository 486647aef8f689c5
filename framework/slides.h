// A full-screen slide show: pictures brought in, held and taken out by transition
// effects (fades to and from black, a cross fade from the previous picture, a growing
// or shrinking mask picture, scrolling and zooming), with optional black letter-box
// bars above and below.
#pragma once

#include <functional>
#include <memory>

#include "framework/game_image.h"
#include "platform/core/list.h"
#include "platform/core/string.h"

class TTransitionEffect;
using TTransitionEffectRef = std::shared_ptr<TTransitionEffect>;

// The parameters of one effect. Speeds are per tick (times Delta).
class TTransitionEffect {
public:
    static constexpr int PLAIN = 0;
    static constexpr int FADE_IN = 1;
    static constexpr int FADE_OUT = 2;
    static constexpr int CROSS_FADE = 3;

    virtual ~TTransitionEffect() = default;

    int EffectType = PLAIN;
    // Logic ticks.
    int Length = 0;
    float ScrollSpeedX = 0;
    float ScrollSpeedY = 0;
    float ZoomSpeed = 0;
    // Drawn centred on the screen over the slide, at a scale.
    TGameImageRef MaskImage;
    float MaskStartSize = 1.0f;
    // The mask's scale at the end of a fade, and its fixed scale for plain and cross fade.
    float MaskEndSize = 1.0f;
    // 1: a fade with a mask also darkens the screen.
    int MaskAndFade = 0;

    // length in milliseconds, turned into whole ticks at the current game speed.
    static TTransitionEffectRef Create(int type, int length);
    // Every field copied; the mask picture is shared, not duplicated.
    virtual TTransitionEffectRef CreateCopy() const;
};

class TSlide;
using TSlideRef = std::shared_ptr<TSlide>;
using SlideHook = std::function<int(TSlide&)>;

// One picture of the show, running its in, hold and out effects in turn (skipping
// those it was not given).
class TSlide {
public:
    virtual ~TSlide() = default;

    String name;
    TGameImageRef Image;
    TTransitionEffectRef InEffect;
    TTransitionEffectRef HoldEffect;
    TTransitionEffectRef OutEffect;
    TTransitionEffectRef CurrentEffect;
    // Ticks run in the current effect.
    float Counter = 0;
    float x = 0, y = 0;
    float ox = 0, oy = 0;
    float scale = 1.0f;
    // The picture has a centre handle and starts at the screen centre.
    int Centred = 1;
    // The slide shown before this one, drawn under a cross fade.
    TSlideRef LastSlide;
    // Asked each tick whether the slide moves (0: it stands still, its time runs on).
    SlideHook UserManage;
    // Draws over the slide, at its scale.
    SlideHook UserDraw;

    // An empty path makes a slide without a picture. The name argument is not used.
    static TSlideRef Create(const String& path, int flags, int centred,
                            const TTransitionEffectRef& in, const TTransitionEffectRef& hold,
                            const TTransitionEffectRef& out, const String& unusedName);
    // To the screen centre when there is a picture.
    virtual int CentreCoords();
    // Releases the picture and the previous slide.
    virtual int Kill();
    virtual int StoreOriginalCoords();
    // One tick: 1 in the tick the last effect ends (and at once for a slide without
    // any effect), else 0. The ticks beyond an effect's end carry into the next one.
    virtual int Manage();
    // r = ticks run / the effect's length: 1 for an effect under one tick. A cross
    // fade without a previous slide draws this slide alone, at alpha r.
    virtual int Draw();
    virtual int DrawMask(float size);

private:
    // Which of in (0), hold (1), out (2) runs: effects may be one shared record.
    int stage_ = 0;
    float EffectRatio() const;
    bool EnterStage(int from);
};

using TSlideShowRef = std::shared_ptr<class TSlideShow>;

// The show is the list of its slides, in the order they were added.
class TSlideShow : public plat::TList<TSlide> {
public:
    virtual ~TSlideShow() = default;

    int CurrentSlide = 0;
    // Height of the picture band between the two black bars; 0 or less: no bars.
    int LetterBoxHeight = 0;
    int Finished = 0;

    static TSlideShowRef Create();
    virtual TSlideRef AddSlide(const String& path, int flags, int centred,
                               const TTransitionEffectRef& in, const TTransitionEffectRef& hold,
                               const TTransitionEffectRef& out, const String& name);
    // Kills every slide and empties the show; CurrentSlide and Finished stay.
    virtual int Kill();
    virtual TSlideRef GetCurrentSlide();
    virtual int PreCache();
    // 0 while a slide runs, 2 in the tick the show moves on to the next slide, 1 once,
    // in the tick the last slide ends (at once for an empty show); 0 ever after.
    virtual int Manage();
    // 1 when drawn; 0 once the show has finished (nothing drawn, not even the bars).
    virtual int Draw();
};
