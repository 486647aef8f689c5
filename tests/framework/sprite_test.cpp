/*
 * Checks sprites without a screen: drawing, placement, movement, frame animation and the glow,
 * scale and rotation tweens, plus the names and sizes of the picture wrapper. The fixture replaces
 * the platform's graphics layer with one that logs quads, so a test calls Draw and then reads the
 * log in drawing order, while the state left behind is read through the plat getters. Delta is
 * fixed at 1, which makes one call of a Manage method one tick, and 100 ms come out as 20 ticks.
 * The base SetUp has to run first because it installs the platform and the game object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/game_image.h"
#include "framework/sprite.h"
#include "platform/graphics/graphics.h"
#include "test_game.h"

namespace {

// Records the drawing state at every drawn quad.
class RecordingGraphics : public plat::Graphics {
public:
    struct Drawn {
        float x, y;
        int r, g, b;
        float alpha;
        int blend;
    };
    std::vector<Drawn> drawn;

protected:
    // The state is read while the quad is being drawn, since Draw may reset it before a test can
    // look. Corner 0 of the quad serves as the logged position.
    void DeviceQuad(plat::Image::Frame*, int, const plat::Quad& q, const float*,
                    const float*) override {
        int r, g, b;
        GetColor(r, g, b);
        drawn.push_back({q.x[0], q.y[0], r, g, b, GetAlpha(), GetBlend()});
    }
};

class SpriteTest : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The raw pointer is taken before the move, because ownership then passes to the platform;
        // gfx only borrows the layer and must not be used after the platform drops it.
        auto g = std::make_unique<RecordingGraphics>();
        gfx = g.get();
        plat::Platform().graphics = std::move(g);
        gfx->OpenGraphics(1024, 768, 0, 60, 0);
        picture = TGameImage::CreateFromImage(plat::CreateImage(33, 20, 4, -1), u"pic", 0);
        sprite = TSprite::Create(picture, 10, 20);
        Delta = 1.0f;
    }
    void ExpectNeutral() {
        int r, g, b;
        plat::GetColor(r, g, b);
        // 765 is 3 * 255, so one sum checks for full white.
        EXPECT_EQ(r + g + b, 765);
        EXPECT_FLOAT_EQ(plat::GetAlpha(), 1.0f);
        float sx, sy;
        plat::GetScale(sx, sy);
        EXPECT_FLOAT_EQ(sx, 1.0f);
        EXPECT_FLOAT_EQ(sy, 1.0f);
        EXPECT_FLOAT_EQ(plat::GetRotation(), 0.0f);
    }
    RecordingGraphics* gfx = nullptr;
    TGameImageRef picture;
    TSpriteRef sprite;
};

TEST_F(SpriteTest, CreateTakesThePictureSize) {
    EXPECT_EQ(sprite->w, 33);
    EXPECT_EQ(sprite->h, 20);
    // Half of 33 is expected as 16, not 16.5: the fraction is dropped.
    EXPECT_FLOAT_EQ(sprite->w2, 16.0f);
    EXPECT_FLOAT_EQ(sprite->x, 10.0f);
    EXPECT_TRUE(sprite->GlowCounter);
    EXPECT_EQ(sprite->GlowCounter->Active, 1);
    EXPECT_FALSE(sprite->MiscSineCounter);
}

TEST_F(SpriteTest, DrawSetsTheStateAndResetsToNeutral) {
    sprite->Alpha = 0.5f;
    sprite->Color = TColor::Create(10, 20, 30, 0.1f);
    sprite->SetShadow(1, 3, 4, 0.5f);
    plat::SetColor(1, 2, 3);
    plat::SetAlpha(0.7f);
    sprite->Draw();
    ASSERT_EQ(gfx->drawn.size(), 2u);
    // The shadow is drawn before the body, so it is entry 0. Its alpha is the product 0.5 * 0.5 =
    // 0.25, and its place is (10 + 3, 20 + 4).
    const auto& shadow = gfx->drawn[0];
    EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0);
    EXPECT_FLOAT_EQ(shadow.alpha, 0.25f);
    EXPECT_FLOAT_EQ(shadow.x, 13.0f);
    EXPECT_FLOAT_EQ(shadow.y, 24.0f);
    const auto& body = gfx->drawn[1];
    EXPECT_EQ(body.r, 10);
    EXPECT_EQ(body.b, 30);
    EXPECT_FLOAT_EQ(body.alpha, 0.5f);
    ExpectNeutral();
}

TEST_F(SpriteTest, UntouchedStateIsLeftAsItWas) {
    // A draw resets only what the sprite itself set: with no alpha in use and no colour given, the
    // caller's values survive.
    sprite->UseAlpha = 0;
    plat::SetColor(1, 2, 3);
    plat::SetAlpha(0.7f);
    sprite->Draw();
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.7f);
    // With UseAlpha 0 and a shadow, the shadow step leaves the alpha at Alpha.
    sprite->Shadow = 1;
    sprite->Alpha = 0.3f;
    sprite->Draw();
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.3f);
}

TEST_F(SpriteTest, InvisibleSpritesDrawOnlyWithOffset) {
    sprite->visible = 0;
    sprite->Draw();
    EXPECT_EQ(sprite->DrawLight(1, 1, 1, 1, nullptr), 0);
    EXPECT_TRUE(gfx->drawn.empty());
    // DrawWithOffset ignores visible and subtracts the scroll: 10 - 5 = 5.
    Game->ScrollX = 5;
    sprite->DrawWithOffset();
    ASSERT_EQ(gfx->drawn.size(), 1u);
    EXPECT_FLOAT_EQ(gfx->drawn[0].x, 5.0f);
}

TEST_F(SpriteTest, RoundedDrawAndFrameChoice) {
    sprite->RoundCoords = 1;
    sprite->x = 10.5f;
    sprite->frame = 3;  // not consulted: the counter is 0, so ImageFrame is drawn
    sprite->Draw();
    // Halves round upwards, also below zero: 10.5 gives 11 and -0.5 gives 0.
    sprite->x = -0.5f;
    sprite->Draw();
    ASSERT_EQ(gfx->drawn.size(), 2u);
    EXPECT_FLOAT_EQ(gfx->drawn[0].x, 11.0f);
    EXPECT_FLOAT_EQ(gfx->drawn[1].x, 0.0f);
}

TEST_F(SpriteTest, GlowPassIsAdditiveAndEndsInAlphaBlend) {
    sprite->SetGlow(1, 0.5f, 0, 0, 1);
    sprite->Draw();
    ASSERT_EQ(gfx->drawn.size(), 2u);
    EXPECT_EQ(gfx->drawn[1].blend, plat::LIGHTBLEND);
    // 0.5 * 255 is 127.5, cut to 127.
    EXPECT_EQ(gfx->drawn[1].r, 127);
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
    ExpectNeutral();
}

TEST_F(SpriteTest, PlacementHelpers) {
    // A second scale of 0 means "same as the first", so ScaleY becomes 2 here.
    sprite->SetScaleXY(2.0f, 0);
    EXPECT_FLOAT_EQ(sprite->ScaleY, 2.0f);
    sprite->SetScaleXY(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(sprite->ScaleY, 0.5f);
    sprite->BaseScaleX = 3;
    // Width counts ScaleX but not BaseScaleX: 33 * 2 = 66. Centre then uses half of the 1024
    // screen and also changes the shared picture, which becomes midhandled.
    EXPECT_FLOAT_EQ(sprite->Width(), 66.0f);
    sprite->Centre();
    EXPECT_FLOAT_EQ(sprite->x, 512.0f);
    EXPECT_EQ(picture->midhandled, 1);
    sprite->SetName(u"ok");
    EXPECT_EQ(sprite->name, u"OK");

    auto attached = TSprite::Create(picture, 0, 0);
    int kills = 0;
    struct Counting : TSprite {
        int* kills;
        int Kill() override { return ++*kills; }
    };
    auto child = std::make_shared<Counting>();
    child->kills = &kills;
    sprite->AttachedSprite = child;
    // With 2 the attached sprite is let go without its Kill being called; with 1 it is killed too.
    // Both ways clear the reference, so the second Kill in a row finds nothing and the count stays
    // at 1.
    sprite->KillAttachedSprite = 2;
    sprite->Kill();
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(sprite->AttachedSprite);
    sprite->AttachedSprite = child;
    sprite->KillAttachedSprite = 1;
    sprite->Kill();
    sprite->Kill();
    EXPECT_EQ(kills, 1);
}

TEST_F(SpriteTest, MotionAndBounds) {
    sprite->dy = 0;
    sprite->ygravity = 0.5f;
    // The position moves by the old dy before gravity is added, so y stays at 20 on the first tick
    // while dy is already 0.5.
    sprite->Move();
    EXPECT_FLOAT_EQ(sprite->y, 20.0f);
    EXPECT_FLOAT_EQ(sprite->dy, 0.5f);
    sprite->ygravity = 0;
    sprite->Rotation = 90;
    sprite->speed = 2;
    sprite->MoveForward();
    EXPECT_NEAR(sprite->dx, 2.0f, 1e-6);
    EXPECT_NEAR(sprite->dy, 0.0f, 1e-6);

    auto big = TSprite::Create(
        TGameImage::CreateFromImage(plat::CreateImage(100, 100, 1, -1), u"b", 1), -50, 0);
    // The picture is mid-handled, so at x -50 its right edge lies exactly on 0 and still counts as
    // inside; half a pixel further is out. BoundsCheck is stricter and pushes x to 50, where the
    // whole picture fits.
    EXPECT_EQ(big->OutOfBounds(), 0);
    big->x = -50.5f;
    EXPECT_EQ(big->OutOfBounds(), 1);
    big->x = -10;
    big->BoundsCheck();
    EXPECT_FLOAT_EQ(big->x, 50.0f);
}

TEST_F(SpriteTest, FrameAnimationLoopsHoldsAndCountsPasses) {
    int hooks = 0;
    sprite->AnimStoppedFunction = [&](TSprite&) { return ++hooks; };
    sprite->SetupAnim(4, 100, 1, 0, 0, 0, 1);
    EXPECT_EQ(sprite->AnimLength, 20);
    EXPECT_FLOAT_EQ(sprite->FrameLength, 5.0f);
    std::vector<int> frames;
    for (int t = 1; t <= 19; ++t) {
        EXPECT_EQ(sprite->ManageAnim(), 0);
        frames.push_back(sprite->frame);
    }
    // Entry 3 is tick 4. Frames last 5 ticks, so frame 1 starts at tick 5 and tick 19 is still in
    // frame 3; tick 20 ends the pass, wraps to frame 0 and calls the hook.
    EXPECT_EQ(frames[3], 0);
    EXPECT_EQ(frames[4], 1);
    EXPECT_EQ(frames[18], 3);
    EXPECT_EQ(sprite->ManageAnim(), 1);
    EXPECT_EQ(sprite->frame, 0);
    EXPECT_EQ(hooks, 1);

    sprite->SetupAnim(4, 100, 1, 0, 0, 0, 0);
    // Without looping the counter holds at 20 on the last frame, and each further call reports the
    // end and runs the hook again: 1 + 2 = 3.
    for (int t = 1; t <= 19; ++t) sprite->ManageAnim();
    EXPECT_EQ(sprite->ManageAnim(), 1);
    EXPECT_EQ(sprite->ManageAnim(), 1);
    EXPECT_EQ(sprite->frame, 3);
    EXPECT_FLOAT_EQ(sprite->AnimCounter, 20.0f);
    EXPECT_EQ(hooks, 3);

    hooks = 0;
    sprite->SetupAnim(4, 100, 1, 0, 0, 0, 1);
    // The end of the first pass calls the hook, the end of the second only clears Loop, and the
    // next tick then ends as an unlooped animation, which calls the hook again.
    sprite->LoopCount = 2;
    for (int t = 1; t <= 20; ++t) sprite->ManageAnim();
    EXPECT_EQ(hooks, 1);
    for (int t = 1; t <= 20; ++t) sprite->ManageAnim();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(sprite->Loop, 0);
    sprite->ManageAnim();
    EXPECT_EQ(hooks, 2);
}

TEST_F(SpriteTest, PingPongTurnsOneFrameInside) {
    sprite->SetupAnim(4, 100, 0, 0, 0, 1, 1);
    EXPECT_FLOAT_EQ(sprite->AnimCounter, 20.0f);
    // The counter runs down from 20; on reaching 0 it is put at 5, one frame length in, so the end
    // frame is not shown twice. Going up, 5 + 15 reaches 20 and is put back to 15.
    for (int t = 0; t < 20; ++t) sprite->ManageAnim();
    EXPECT_FLOAT_EQ(sprite->AnimCounter, 5.0f);
    for (int t = 0; t < 15; ++t) sprite->ManageAnim();
    EXPECT_FLOAT_EQ(sprite->AnimCounter, 15.0f);
    EXPECT_EQ(sprite->AnimReverse, 0);

    auto one = TSprite::Create(picture, 0, 0);
    EXPECT_EQ(one->ManageAnim(), 0);
    EXPECT_FLOAT_EQ(one->AnimCounter, 0.0f);
}

TEST_F(SpriteTest, GlowScaleAndRotationTweens) {
    sprite->SetGlow(3, 0, 1.0f, 0, 0.5f);
    for (int t = 0; t < 90; ++t) sprite->ManageGlow();
    EXPECT_NEAR(sprite->Glow, 0.5f, 1e-6);
    for (int t = 0; t < 90; ++t) sprite->ManageGlow();
    EXPECT_NEAR(sprite->Glow, 0.0f, 1e-5);

    sprite->SetGlow(2, 1.0f, 0.1f, 0, 1);
    // Ten steps of 0.1 leave a float remainder near 0, hence the tolerance; the eleventh call must
    // land on 0 itself.
    for (int t = 0; t < 10; ++t) sprite->ManageGlow();
    EXPECT_NEAR(sprite->Glow, 0.0f, 1e-6);
    sprite->ManageGlow();
    EXPECT_FLOAT_EQ(sprite->Glow, 0.0f);

    sprite->SetupScale(0.1f, 0.2f, 10);  // 2 ticks
    // The three calls past the 2 ticks change nothing: 1 + 2 * 0.1 = 1.2 and 1 + 2 * 0.2 = 1.4.
    for (int t = 0; t < 5; ++t) sprite->ManageScale();
    EXPECT_FLOAT_EQ(sprite->ScaleX, 1.2f);
    EXPECT_FLOAT_EQ(sprite->ScaleY, 1.4f);

    sprite->SetupRotation(100, 0, 1, 0);
    for (int t = 0; t < 4; ++t) sprite->ManageRotation();
    EXPECT_FLOAT_EQ(sprite->Rotation, 40.0f);
    // 40 - 50 = -10, which wraps to 350.
    sprite->RotationSpeed = -50;
    sprite->ManageRotation();
    EXPECT_FLOAT_EQ(sprite->Rotation, 350.0f);
}

TEST_F(SpriteTest, ImageWrapperSizesAndNames) {
    EXPECT_EQ(ccImageLookupName(u"data/graphics/Paused.png"), u"PAUSED");
    EXPECT_EQ(ccImageLookupName(u"a.b.png"), u"A.B");
    // Both kinds of slash end a folder, and a dot inside a folder name does not start an
    // extension.
    EXPECT_EQ(ccImageLookupName(u"old.dir\\paused"), u"PAUSED");
    auto strip = TGameImage::CreateFromImage(plat::CreateImage(100, 50, 3, -1), u"logo", 1);
    EXPECT_EQ(strip->name, u"logo");
    // RAM is 100 * 50 * 3 frames * 4 bytes. VRAM first raises each side to a power of two: 128 *
    // 64 * 3 * 4 = 98304.
    EXPECT_EQ(strip->CalcRAM(), 60000);
    EXPECT_EQ(strip->CalcVRAM(), 98304);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(strip->image), 50.0f);
    EXPECT_EQ(ccPow2Size(1), 1);
    EXPECT_EQ(ccPow2Size(0), 1);
    EXPECT_EQ(ccPow2Size(33), 64);
}

}  // namespace
