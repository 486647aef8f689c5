/*
 * Draws a sprite and steps its motion, frame animation, scale, rotation and glow. The Setup
 * methods and SetGlow store the parameters, and the matching Manage methods advance them by Delta;
 * each is called separately, as no method here runs them all. Draw goes through DoDraw to
 * DrawFrameAt, which paints the shadow and then the picture, and a glow repeats that path through
 * DrawLight. AnimCounter links the animation to the drawing: above 0 it selects the frame,
 * otherwise ImageFrame is shown.
 */
#include "framework/sprite.h"

#include <cmath>
#include <numbers>

#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "framework/sprite_list.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

float HalfScreenWidth() {
    return static_cast<float>(ScreenWidth / 2);
}
float HalfScreenHeight() {
    return static_cast<float>(ScreenHeight / 2);
}
}  // namespace

// Made up front, so SetGlow and ManageGlow can use the counter without a null check.
TSprite::TSprite() : GlowCounter(plat::New<TSineCounter>()) {}

TSpriteRef TSprite::Create(const TGameImageRef& picture, float px, float py) {
    return ccNewSprite<TSprite>(picture, px, py);
}

// The file name comes without its extension, as ".png" is appended. A nonzero centre replaces px
// and py with the screen centre.
TSpriteRef TSprite::CreateFromFile(const String& file, float px, float py, int centre, int flags) {
    auto picture = TGameImage::Create(Game->ImagePath + file + u".png", flags, 1);
    auto s = Create(picture, px, py);
    if (centre) {
        s->x = HalfScreenWidth();
        s->y = HalfScreenHeight();
    }
    return s;
}

int TSprite::SetImage(const TGameImageRef& picture) {
    image = picture;
    return GetSize();
}

// Copies the picture's sizes, which the bounds checks, Width and Height then read. Assigning image
// directly leaves the old sizes until this runs; a null picture also leaves them.
int TSprite::GetSize() {
    if (!image) return 0;
    w = image->w;
    h = image->h;
    w2 = image->w2;
    h2 = image->h2;
    return 0;
}

int TSprite::Init() {
    return 0;
}

int TSprite::Kill() {
    if (AttachedSprite) {
        auto attached = AttachedSprite;
        // The link is cut before the other sprite is killed, so two sprites attached to each other
        // do not call Kill back and forth without end.
        AttachedSprite.reset();
        if (KillAttachedSprite == 1) attached->Kill();
    }
    return 0;
}

int TSprite::SetName(const String& newName) {
    name = plat::Upper(newName);
    return 0;
}

int TSprite::SetPosition(float px, float py) {
    x = px;
    y = py;
    return 0;
}

int TSprite::Centre() {
    // Acts on the picture itself, so other sprites holding the same picture get the new handle
    // too.
    if (image) image->MidHandle(1);
    x = HalfScreenWidth();
    y = HalfScreenHeight();
    return 0;
}

int TSprite::CentreX(int top) {
    if (image) image->MidHandle(1);
    x = HalfScreenWidth();
    y = static_cast<float>(top);
    return 0;
}

int TSprite::StoreCentreCoords() {
    cx = x;
    cy = y;
    return 0;
}

int TSprite::StoreOriginalCoords() {
    ox = x;
    oy = y;
    return 0;
}

// Works from the stored ox, oy, so repeated calls do not compound: ox 100 at BaseScaleX 1.5 gives
// 150 each time. StoreOriginalCoords has to run first, or the sprite lands at 0, 0.
int TSprite::ScaleOriginalCoords() {
    x = ox * BaseScaleX;
    y = oy * BaseScaleY;
    return 0;
}

// Leaves BaseScaleX out: w 64 at ScaleX 0.5 gives 32.
float TSprite::Width() {
    return static_cast<float>(w) * ScaleX;
}
float TSprite::Height() {
    return static_cast<float>(h) * ScaleY;
}

int TSprite::SetScaleXY(float sx, float sy) {
    ScaleX = sx;
    // A zero sy means the same scale both ways, so (2, 0) sets 2 and 2.
    ScaleY = sy == 0 ? sx : sy;
    return 0;
}

int TSprite::ClearScale() {
    ScaleX = ScaleY = 1.0f;
    return 0;
}

int TSprite::ClearRotation() {
    Rotation = 0;
    return 0;
}

int TSprite::ClearTransformations() {
    ClearScale();
    return ClearRotation();
}

int TSprite::SetShadow(int on, float offsetX, float offsetY, float alpha) {
    Shadow = on;
    ShadowX = offsetX;
    ShadowY = offsetY;
    ShadowAlpha = alpha;
    return 0;
}

// ---- Drawing ------------------------------------------------------------------------

int TSprite::FrameToDraw() const {
    // 0 means no animation position, which is why the animation code parks its counter at 0.01
    // rather than at 0.
    if (AnimCounter <= 0) return ImageFrame;
    return ccCalcAnimFrame(AnimCounter, AnimLength, FramesTotal, AnimCounterDir);
}

TGameImageRef TSprite::PictureToDraw() const {
    return AlternativeImage ? AlternativeImage : image;
}

int TSprite::Draw() {
    DoDraw();
    // The glow is a second, additive pass over the finished sprite; the null picture makes it
    // reuse the sprite's own.
    if (GlowMode > 0) DrawLight(Glow, 1.0f, 1.0f, 1.0f, nullptr);
    return 0;
}

int TSprite::DoDraw() {
    if (visible == 0) return 0;
    plat::SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    plat::SetRotation(Rotation);
    if (UseAlpha) plat::SetAlpha(Alpha);
    // Without a Color record the drawing colour already in force is used, which is how DrawLight's
    // tint reaches the picture.
    if (Color) Color->ApplyNoAlpha();
    if (RoundCoords == 0)
        DrawNormal();
    else
        DrawRounded();
    plat::SetScale(1.0f, 1.0f);
    plat::SetRotation(0);
    if (UseAlpha) plat::SetAlpha(1.0f);
    if (Color) plat::SetColor(255, 255, 255);
    return 0;
}

int TSprite::DrawNormal() {
    return DrawFrameAt(false);
}

int TSprite::DrawRounded() {
    return DrawFrameAt(true);
}

int TSprite::DrawFrameAt(bool rounded) {
    const auto picture = PictureToDraw();
    const int f = FrameToDraw();
    DrawShadow(picture, f, 0);  // the shadow stays at the unrounded position
    if (!picture || !picture->image) return 0;
    float px = x, py = y;
    if (UseOffset) px += offx, py += offy;
    // Rounds to the nearest whole pixel after the offset is added, with halves going up: 10.5
    // becomes 11 and -2.5 becomes -2.
    if (rounded) px = std::floor(px + 0.5f), py = std::floor(py + 0.5f);
    plat::DrawImage(picture->image, px, py, f);
    return 0;
}

int TSprite::DrawWithOffset() {
    plat::SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    plat::SetRotation(Rotation);
    if (UseAlpha) plat::SetAlpha(Alpha);
    const auto picture = PictureToDraw();
    const int f = FrameToDraw();
    DrawShadow(picture, f, 1);
    if (picture && picture->image) {
        // Turns a world position into a screen position: x 500 with ScrollX 200 draws at 300.
        float px = x - Game->ScrollX, py = y - Game->ScrollY;
        if (UseOffset) px += offx, py += offy;
        plat::DrawImage(picture->image, px, py, f);
    }
    plat::SetScale(1.0f, 1.0f);
    plat::SetRotation(0);
    if (UseAlpha) plat::SetAlpha(1.0f);
    return 0;
}

// Draws the same frame in black, so the shadow keeps the picture's outline. It runs before the
// picture, so it has to put the colour and alpha back for the draw that follows.
int TSprite::DrawShadow(const TGameImageRef& picture, int frameIndex, int scrolled) {
    if (Shadow == 0) return 0;
    int r, g, b;
    plat::GetColor(r, g, b);
    plat::SetColor(0, 0, 0);
    // The shadow fades with the sprite: ShadowAlpha 0.5 and Alpha 0.5 give 0.25.
    plat::SetAlpha(ShadowAlpha * Alpha);
    if (picture && picture->image) {
        float px = x + ShadowX, py = y + ShadowY;
        if (scrolled) px -= Game->ScrollX, py -= Game->ScrollY;
        if (UseOffset) px += offx, py += offy;
        plat::DrawImage(picture->image, px, py, frameIndex);
    }
    if (Color)
        Color->ApplyNoAlpha();
    else
        plat::SetColor(r, g, b);
    plat::SetAlpha(Alpha);
    return 0;
}

int TSprite::DrawLight(float intensity, float red, float green, float blue,
                       const TGameImageRef& picture) {
    if (visible == 0) return 0;
    plat::SetBlend(plat::LIGHTBLEND);
    // Intensity 0.5 with red 1 gives a red of 127, the fraction being cut off.
    const float k = intensity * 255.0f;
    plat::SetColor(static_cast<int>(k * red), static_cast<int>(k * green),
                   static_cast<int>(k * blue));
    // A temporary override that PictureToDraw reads during DoDraw; null selects the sprite's own
    // image. It is cleared afterwards, so a value set earlier does not survive this call.
    AlternativeImage = picture;
    DoDraw();
    AlternativeImage.reset();
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    return 1;
}

// ---- Motion -------------------------------------------------------------------------

int TSprite::Move() {
    return Step(x, y);
}

// Moves only the stored coordinates; ScaleOriginalCoords carries the result into x and y.
int TSprite::MoveOriginalCoords() {
    return Step(ox, oy);
}

// With dy 2, ygravity 1 and Delta 1, y gains 2 in this tick and 3 in the next.
int TSprite::Step(float& px, float& py) {
    px += dx * Delta;
    py += dy * Delta;
    if (xgravity != 0) dx += xgravity * Delta;
    if (ygravity != 0) dy += ygravity * Delta;
    return 0;
}

// Uses this sprite's current speed. Under gravity, call it before Move, which changes dx and dy
// after stepping; called later, the attached sprite would take a different step.
int TSprite::MoveAttachedSprite() {
    if (AttachedSprite) {
        AttachedSprite->x += dx * Delta;
        AttachedSprite->y += dy * Delta;
    }
    return 0;
}

int TSprite::MoveLeft() {
    x -= xspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveRight() {
    x += xspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveUp() {
    y -= yspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveDown() {
    y += yspeed * Delta;
    return BoundsCheck();
}

// Rotation 0 heads up the screen and 90 heads right. Overwrites dx and dy on each call, so speed
// gained from gravity is not kept.
int TSprite::MoveForward() {
    dx = static_cast<float>(speed * std::sin(Rotation * kDegToRad));
    dy = static_cast<float>(-speed * std::cos(Rotation * kDegToRad));
    return Move();
}

int TSprite::Stop() {
    dx = dy = 0;
    return 0;
}

// Clamps x to w2..ScreenWidth - w2, and y likewise with h2. These sizes ignore the sprite's scale.
int TSprite::BoundsCheck() {
    const float sw = static_cast<float>(ScreenWidth), sh = static_cast<float>(ScreenHeight);
    if (x < w2)
        x = w2;
    else if (x > sw - w2)
        x = sw - w2;
    if (y < h2)
        y = h2;
    else if (y > sh - h2)
        y = sh - h2;
    return 0;
}

// A centred handle allows w2 and h2 beyond each edge. Otherwise x, y is taken as the top left
// corner, so a sprite with w 32 is off on the left only below -32. Scale is not counted.
int TSprite::OutOfBounds() {
    const float sw = static_cast<float>(ScreenWidth), sh = static_cast<float>(ScreenHeight);
    bool off;
    if (image && image->midhandled) {
        off = x < -w2 || x > sw + w2 || y < -h2 || y > sh + h2;
    } else {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        off = x < -fw || x > sw || y < -fh || y > sh;
    }
    return off ? 1 : 0;
}

// ---- Frame animation ----------------------------------------------------------------

bool TSprite::CountsUp() const {
    // The two settings act as an exclusive or: sense 1 counts up unless reversed, and any other
    // sense counts down unless reversed.
    return (AnimCounterDir == 1) != (AnimReverse != 0);
}

int TSprite::SetupAnim(int frames, int lengthMs, int sense, int reverse, int randomStart,
                       int pingPong, int loop) {
    frame = 0;
    FramesTotal = frames;
    AnimLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
    AnimCounterDir = sense;
    AnimReverse = reverse;
    PingPong = pingPong;
    // 60 ticks over 4 frames give 15 ticks a frame; zero frames give 0 instead of a division by
    // zero.
    FrameLength = frames != 0 ? static_cast<float>(AnimLength) / static_cast<float>(frames) : 0;
    Loop = loop;
    if (randomStart) return RandomiseAnimPos();
    // The counter starts at the end it will run away from. With AnimLength 60, sense 1 starts at
    // 0, or at 60 when reversed; any other sense starts at 60, or at 0.01 when reversed.
    const bool senseUp = sense == 1;
    if (!senseUp)
        AnimCounter = reverse == 0 ? static_cast<float>(AnimLength) : 0.01f;
    else
        AnimCounter = reverse == 0 ? 0.0f : static_cast<float>(AnimLength);
    return 0;
}

int TSprite::ManageAnim() {
    if (FramesTotal <= 1) return 0;
    int r;
    if (CountsUp()) {
        AnimCounter += Delta;
        r = AnimBoundsCheckUpper();
    } else {
        AnimCounter -= Delta;
        r = AnimBoundsCheckLower();
    }
    // Taken after the bounds check, so frame follows the wrapped or reflected counter.
    frame = GetAnimFrame();
    return r;
}

int TSprite::AnimBoundsCheckUpper() {
    const float length = static_cast<float>(AnimLength);
    if (AnimCounter < length) return 0;
    if (PingPong) {
        // Reflects the overshoot and goes one frame further back, so the end frame is not shown
        // twice: at length 60 and FrameLength 15, 61 becomes 44.
        AnimCounter = length - (AnimCounter - length) - FrameLength;
        // Chosen so that CountsUp turns false for either sense.
        AnimReverse = AnimCounterDir == 1 ? 1 : 0;
        return 1;
    }
    if (Loop == 0) {
        AnimCounter = length;
        if (AnimStoppedFunction) AnimStoppedFunction(*this);
        return 1;
    }
    if (LoopCount > 0) {
        // A LoopCount of 3 wraps twice and stops at the third end. A count of 0 skips this and
        // loops endlessly.
        if (--LoopCount == 0) {
            Loop = 0;
            AnimCounter = length;
            return 1;
        }
    }
    // Keeps the overshoot, so 61 of 60 goes on from 1 and the timing does not drift.
    AnimCounter -= length;
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
    return 1;
}

int TSprite::AnimBoundsCheckLower() {
    if (AnimCounter > 0) return 0;
    if (PingPong) {
        // The mirror of the upper end: -1 with FrameLength 15 becomes 16.
        AnimCounter = -AnimCounter + FrameLength;
        if (AnimCounter == 0) AnimCounter = 0.01f;
        AnimReverse = AnimCounterDir == 1 ? 0 : 1;
        return 1;
    }
    if (Loop == 0) {
        // Just above 0, so that FrameToDraw still shows the animation's frame and not ImageFrame.
        AnimCounter = 0.01f;
        if (AnimStoppedFunction) AnimStoppedFunction(*this);
        return 1;
    }
    if (LoopCount > 0) {
        if (--LoopCount == 0) {
            Loop = 0;
            AnimCounter = 0.01f;
            return 1;
        }
    }
    AnimCounter += static_cast<float>(AnimLength);
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
    return 1;
}

int TSprite::GetAnimFrame() {
    return ccCalcAnimFrame(AnimCounter, AnimLength, FramesTotal, AnimCounterDir);
}

int TSprite::RandomiseAnimPos() {
    AnimCounter = static_cast<float>(plat::Rnd(0.01, static_cast<double>(AnimLength)));
    return 0;
}

// A zero counter makes drawing fall back to ImageFrame, and a single frame makes ManageAnim return
// at once.
int TSprite::StopAnim() {
    AnimCounter = 0;
    FramesTotal = 1;
    return 0;
}

// ---- Scale, rotation and glow -------------------------------------------------------

int TSprite::SetupScale(float speedX, float speedY, int lengthMs) {
    ScaleXSpeed = speedX;
    ScaleYSpeed = speedY;
    ScaleLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
    ScaleCounter = static_cast<float>(ScaleLength);
    return 0;
}

// The speed is added per tick: 0.01 over 50 ticks adds 0.5. The last step is a full one even when
// less than Delta remains.
int TSprite::ManageScale() {
    if (ScaleCounter > 0) {
        ScaleCounter -= 1.0f * Delta;
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
    }
    return 0;
}

int TSprite::SetupRotation(float rotationSpeed, int lengthMs, int loop, int randomStart) {
    RotationSpeed = rotationSpeed;
    if (loop == 0) {
        RotationLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
        RotationCounter = static_cast<float>(RotationLength);
    } else {
        // A looping rotation has no end, so lengthMs is ignored.
        RotationLoop = 1;
        if (randomStart) Rotation = static_cast<float>(plat::Rnd(0.0, 360.0));
    }
    return 0;
}

int TSprite::ManageRotation() {
    if (RotationLoop == 0) {
        if (RotationCounter > 0) {
            RotationCounter -= 1.0f * Delta;
            Rotation += RotationSpeed * Delta;
        }
        return 0;
    }
    Rotation += RotationSpeed * Delta;
    // 355 plus 10 becomes 5. One correction is enough as long as a single step stays under 360
    // degrees.
    if (Rotation >= 360) Rotation -= 360;
    if (Rotation < 0) Rotation += 360;
    return 0;
}

int TSprite::SetGlow(int mode, float glow, float glowSpeed, float minimum, float maximum) {
    GlowMode = mode;
    Glow = glow;
    GlowSpeed = glowSpeed;
    GlowMin = minimum;
    GlowMax = maximum;
    // Stored once, so a later change to GlowMin or GlowMax needs GlowRange updated as well.
    GlowRange = maximum - minimum;
    if (mode == 3) GlowCounter->Init(0, 360, glowSpeed, 0);
    return 0;
}

int TSprite::ManageGlow() {
    if (GlowMode == 2) {
        if (Glow > 0) {
            Glow -= GlowSpeed * Delta;
            if (Glow <= 0) Glow = 0;
        }
    } else if (GlowMode == 3) {
        GlowCounter->Manage();
        // The absolute value folds the negative half upwards: from 0.2 to 1, a ratio of -0.5 gives
        // 0.6.
        Glow = GlowMin + GlowRange * std::fabs(GlowCounter->ratio);
    }
    return 0;
}
