// The framework's positioned, scaled, rotated, faded picture with an optional drop
// shadow, an additive glow, a frame animation and simple motion.
//
// Every draw sets the drawing state it needs and resets it to neutral values
// afterwards (scale 1, rotation 0, alpha 1, white), not to the state before.
#pragma once

#include <functional>

#include "framework/animation.h"
#include "framework/game_image.h"
#include "framework/records.h"
#include "platform/core/object.h"

class TSprite;
using TSpriteRef = plat::Ref<TSprite>;

class TSprite {
public:
    TSprite();
    virtual ~TSprite() = default;

    String name;
    int active = 0;
    int visible = 1;
    float x = 0, y = 0;
    // Shifts only where the sprite is drawn, and only while UseOffset is set; movement and bounds
    // checks use plain x and y.
    float offx = 0, offy = 0;
    int UseOffset = 0;
    // Signed speed per tick, applied by Move.
    float dx = 0, dy = 0;
    // Used by the directional moves: xspeed and yspeed by MoveLeft, MoveRight, MoveUp and
    // MoveDown, speed by MoveForward along Rotation.
    float xspeed = 0, yspeed = 0, speed = 0;
    float xgravity = 0, ygravity = 0;
    // Unscaled sizes copied from the picture by GetSize.
    int w = 0, h = 0;
    float w2 = 0, h2 = 0;
    TGameImageRef image;
    int RoundCoords = 0;
    int ImageFrame = 0;
    TColorRef Color;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f, ShadowAlpha = 0.5f;
    int frame = 0;
    // At 1 or less ManageAnim does nothing.
    int FramesTotal = 1;
    // Position in the animation in ticks, up to AnimLength; at 0 or less ImageFrame is drawn.
    float AnimCounter = 0;
    // In ticks; SetupAnim converts it from milliseconds.
    int AnimLength = 1000;
    // 1 counts up and any other value down, before AnimReverse is applied.
    int AnimCounterDir = 0;
    // Nonzero turns the direction round. A ping-pong animation rewrites it at each end.
    int AnimReverse = 0;
    int PingPong = 0;
    float FrameLength = 0;
    int Loop = 1;
    // Passes left before a looping animation stops; 0 loops without limit. SetupAnim does not
    // touch it.
    int LoopCount = 0;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    // Multiplied with ScaleX and ScaleY when drawing; ClearScale leaves it alone.
    float BaseScaleX = 1.0f, BaseScaleY = 1.0f;
    float ScaleXSpeed = 0.1f, ScaleYSpeed = 0.1f;
    float ScaleCounter = 0;
    int ScaleLength = 1000;
    float Rotation = 0;
    float RotationSpeed = 1.0f;
    // Ticks left of a timed rotation; not used while RotationLoop is set.
    float RotationCounter = 0;
    int RotationLength = 1000;
    int RotationLoop = 0;
    // When 0, the draw methods do not apply Alpha to the picture themselves.
    int UseAlpha = 1;
    float Alpha = 1.0f;
    // 0 draws no glow and any positive mode does. Mode 2 fades Glow down to 0, mode 3 swings it
    // between GlowMin and GlowMax, and other modes leave it steady.
    int GlowMode = 0;
    float Glow = 0, GlowSpeed = 0, GlowMin = 0, GlowMax = 1.0f, GlowRange = 1.0f;
    plat::Ref<TSineCounter> GlowCounter;
    // Drawn in place of image while set; DrawLight clears it after use.
    TGameImageRef AlternativeImage;
    plat::Ref<TSineCounter> MiscSineCounter;
    float cx = 0, cy = 0;
    // Called when a non-looping animation is at its end and when a looping one wraps, but not at a
    // ping-pong turn. Its return value is ignored.
    std::function<int(TSprite&)> AnimStoppedFunction;
    float ox = 0, oy = 0;
    TSpriteRef AttachedSprite;
    // Only the value 1 passes Kill on to the attached sprite; the link itself is dropped either
    // way.
    int KillAttachedSprite = 1;

    virtual int AnimBoundsCheckLower();
    virtual int AnimBoundsCheckUpper();
    virtual int BoundsCheck();
    virtual int Centre();
    virtual int CentreX(int top);
    virtual int ClearRotation();
    virtual int ClearScale();
    virtual int ClearTransformations();
    static TSpriteRef Create(const TGameImageRef& image, float x, float y);
    static TSpriteRef CreateFromFile(const String& file, float x, float y, int centre, int flags);
    virtual int DoDraw();
    virtual int Draw();
    // Additive pass in the given colour scaled by the intensity; 0 when not visible.
    virtual int DrawLight(float intensity, float red, float green, float blue,
                          const TGameImageRef& picture);
    virtual int DrawNormal();
    virtual int DrawRounded();
    virtual int DrawShadow(const TGameImageRef& picture, int frameIndex, int scrolled);
    virtual int DrawWithOffset();
    virtual int GetAnimFrame();
    virtual int GetSize();
    virtual float Height();
    virtual int Init();
    virtual int Kill();
    // 1 in a tick that reaches an end of the animation, else 0.
    virtual int ManageAnim();
    virtual int ManageGlow();
    virtual int ManageRotation();
    virtual int ManageScale();
    virtual int Move();
    virtual int MoveAttachedSprite();
    virtual int MoveDown();
    virtual int MoveForward();
    virtual int MoveLeft();
    virtual int MoveOriginalCoords();
    virtual int MoveRight();
    virtual int MoveUp();
    virtual int OutOfBounds();
    virtual int RandomiseAnimPos();
    virtual int ScaleOriginalCoords();
    virtual int SetGlow(int mode, float glow, float glowSpeed, float minimum, float maximum);
    virtual int SetImage(const TGameImageRef& picture);
    virtual int SetName(const String& newName);
    virtual int SetPosition(float px, float py);
    virtual int SetScaleXY(float sx, float sy);
    virtual int SetShadow(int on, float offsetX, float offsetY, float alpha);
    virtual int SetupAnim(int frames, int lengthMs, int sense, int reverse, int randomStart,
                          int pingPong, int loop);
    virtual int SetupRotation(float rotationSpeed, int lengthMs, int loop, int randomStart);
    virtual int SetupScale(float speedX, float speedY, int lengthMs);
    virtual int Stop();
    virtual int StopAnim();
    virtual int StoreCentreCoords();
    virtual int StoreOriginalCoords();
    virtual float Width();

private:
    // The frame and picture a draw shows.
    int FrameToDraw() const;
    // AlternativeImage when set, otherwise image; may be null, so callers check it before drawing.
    TGameImageRef PictureToDraw() const;
    bool CountsUp() const;
    int DrawFrameAt(bool rounded);
    // Position first (with the speed from before), then gravity on the speed.
    int Step(float& px, float& py);
};
