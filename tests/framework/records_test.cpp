/*
 * Checks small drawing records against the global colour and alpha of a null platform, plus the
 * start values of two system records. Applying a colour or shadow changes that global state, and
 * Restore, or the end of a box's Draw, leaves white at full alpha. The fixture installs the
 * platform before each test and shuts it down after, so no drawing state has to be cleaned up by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "framework/records.h"
#include "framework/text_drawing.h"
#include "framework/window_helpers.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace {

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }
    static void ExpectState(int r, int g, int b, float alpha) {
        int cr, cg, cb;
        plat::GetColor(cr, cg, cb);
        EXPECT_EQ(cr, r);
        EXPECT_EQ(cg, g);
        EXPECT_EQ(cb, b);
        EXPECT_FLOAT_EQ(plat::GetAlpha(), alpha);
    }
};

TEST_F(RecordsTest, DefaultsAndExactValues) {
    TColor c;
    EXPECT_EQ(c.R + c.G + c.B, 0);
    EXPECT_FLOAT_EQ(c.Alpha, 1.0f);
    TShadow s;
    EXPECT_FLOAT_EQ(s.X, 1.0f);
    EXPECT_FLOAT_EQ(s.Y, 1.0f);
    EXPECT_FLOAT_EQ(s.Alpha, 0.5f);
    // Out-of-range values are stored as given, neither clamped nor rejected.
    auto odd = TColor::Create(300, -5, 0, 2.0f);
    int r, g, b;
    float a;
    odd->GetFull(r, g, b, a);
    EXPECT_EQ(r, 300);
    EXPECT_EQ(g, -5);
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST_F(RecordsTest, ApplyAndRestoreLeaveTheNeutralState) {
    plat::SetColor(10, 20, 30);
    plat::SetAlpha(0.3f);
    auto c = TColor::Create(100, 150, 200, 0.6f);
    c->Apply();
    ExpectState(100, 150, 200, 0.6f);
    // Restore sets a fixed neutral state; it does not bring back the 10, 20, 30 and 0.3 set above.
    c->Restore();
    ExpectState(255, 255, 255, 1.0f);

    plat::SetAlpha(0.3f);
    c->ApplyNoAlpha();
    ExpectState(100, 150, 200, 0.3f);

    auto s = TShadow::Create(2, 3, 0.8f);
    s->Apply();
    ExpectState(0, 0, 0, 0.8f);
    s->Restore();
    ExpectState(255, 255, 255, 1.0f);
    s->ApplyToText();
    EXPECT_FLOAT_EQ(ccShadowTextDepthX, 2.0f);
    EXPECT_FLOAT_EQ(ccShadowTextDepthY, 3.0f);
    EXPECT_FLOAT_EQ(ccShadowTextAlpha, 0.8f);
}

TEST_F(RecordsTest, BoxDrawsOnlyWithAColour) {
    auto box = TBox::Create(1, 2, 3, 4, TColor::Create(9, 9, 9, 0.5f));
    plat::SetColor(10, 20, 30);
    box->Draw();
    ExpectState(255, 255, 255, 1.0f);
    // Kill drops the colour, after which Draw leaves even the caller's own colour and alpha
    // untouched.
    box->Kill();
    EXPECT_FALSE(box->Color);
    plat::SetColor(10, 20, 30);
    plat::SetAlpha(0.25f);
    box->Draw();
    ExpectState(10, 20, 30, 0.25f);
}

TEST(SystemRecords, StartEmptyWithTheServicePackTextIn128Bytes) {
    // A const object without an initializer compiles only if the type initializes its own members,
    // so this declaration is a check as well.
    const TOSVersionInfoEx v;
    // Measured from the start of the text to the end of the padding, so the distance includes
    // both.
    EXPECT_EQ(offsetof(TOSVersionInfoEx, pad15) + sizeof v.pad15 -
                  offsetof(TOSVersionInfoEx, szCSDVersion),
              128u);
    EXPECT_EQ(v.dwOSVersionInfoSize + v.dwVerMajor + v.dwBuildNumber + v.pad14 + v.wSuiteMask +
                  v.wProductType,
              0);
    const TPasswdEntry p;
    EXPECT_EQ(p.pw_name, nullptr);
    EXPECT_EQ(p.pw_shell, nullptr);
    EXPECT_EQ(p.pw_uid + p.pw_gid, 0);
}

}  // namespace
