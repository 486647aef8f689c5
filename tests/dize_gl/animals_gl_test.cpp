// The livestock on a real display, drawn with the program's own pictures after a real
// start-up: a cow, a sheep and a coop on the starting farm against a golden picture
// (BWD_UPDATE_GOLDEN=1 writes it anew), the new cow's supply sign, the hovered milk
// sign with its outlines and its lit plank, a heart on its way up, and the coop's bowl
// and nest lit by the half of the coop the pointer is on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/sheep.h"
#include "dize/play_shell.h"
#include "framework/logic_clock.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"

namespace starttest {
namespace {

// Registered during static initialisation, so the environment is set up before the first test;
// googletest takes ownership of the pointer.
const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

// The golden picture lives in the source tree, while the frame of the current run goes to the
// build tree.
const fs::path kGoldenDir = BWD_SOURCE_DIR "/tests/dize_gl/golden";
const fs::path kOut = BWD_BINARY_DIR "/tests/dize_gl";

using Rgb = std::array<int, 3>;

// Alpha is dropped: 0xFFFFF003 becomes {255, 240, 3}.
Rgb RgbAt(const plat::PixmapPtr& p, int x, int y) {
    const std::uint32_t v = p->ReadPixel(x, y);
    return {int((v >> 16) & 255u), int((v >> 8) & 255u), int(v & 255u)};
}

// The tolerance is inclusive and holds per channel: with 3, a channel that is off by 3 passes and
// one off by 4 fails.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Pixels of the rectangle whose colour differs by more than a little.
int Differing(const plat::PixmapPtr& a, const plat::PixmapPtr& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!Near(RgbAt(a, x, y), RgbAt(b, x, y), 8)) ++n;
    return n;
}

// Each test starts the program afresh, puts three animals on the farm, sets their state by hand
// and compares shots.
class LivestockFrame : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        plat::InstallPlatform(plat::Backend::Real);
        // Only the system services are swapped for the null backend; this has to follow
        // InstallPlatform, which sets up the real one.
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        // Gives the start-up at most three frames to reach the title screen, moving the fake clock
        // 5 on before each.
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) {
            clock->Advance(5);
            Game->MainLogicLoop();
            Game->ScreenDraw();
        }
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
        farm = std::make_shared<TFarmplay>();
        gameplay->farmplay = farm;
        farm->Init();
        // The casts are unchecked, so each type constant must match its class; the assertion below
        // catches only null.
        cow = std::static_pointer_cast<TCow>(farm->map->AddObject(TMapObject::objTypeCow, 1, 1, 0));
        sheep = std::static_pointer_cast<TSheep>(
            farm->map->AddObject(TMapObject::objTypeSheep, 1, 14, 0));
        coop = std::static_pointer_cast<TChicken>(
            farm->map->AddObject(TMapObject::objTypeChicken, 24, 20, 0));
        ASSERT_TRUE(cow && sheep && coop);
        farm->map->UpdateMapLayout(1);
        kmouse->x = 0;
        kmouse->y = 0;
    }
    void TearDown() override {
        isLoadingOldGame = 0;
        Shutdown(1);
        ForgetRun();
        currentProfile.reset();
        gameplay.reset();
        plat::ShutdownPlatform();
    }
    // Draws the map alone and runs no logic tick, so a test changes state between two shots and
    // compares them. The picture is grabbed before the flip, after which the back buffer need not
    // keep its contents.
    plat::PixmapPtr Shot() {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        farm->map->Draw();
        const plat::PixmapPtr p = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return p;
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
    std::shared_ptr<TFarmplay> farm;
    TCowRef cow;
    TSheepRef sheep;
    TChickenRef coop;
};

TEST_F(LivestockFrame, ACowASheepAndACoopOnTheFarm) {
    const plat::PixmapPtr shot = Shot();
    ASSERT_TRUE(shot);
    const fs::path golden = kGoldenDir / "livestock.png";
    fs::create_directories(kOut);
    // Saved before the comparison, so a failing run leaves its frame to look at.
    ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8((kOut / "livestock.png").string())));
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the golden picture; the comparison then runs against the
    // file just written.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8(golden.string())));
    }
    const plat::PixmapPtr want = plat::LoadPixmap(plat::FromUtf8(golden.string()));
    ASSERT_TRUE(want) << "no golden picture: run with BWD_UPDATE_GOLDEN=1";
    const plat::PixmapPtr have = want->Convert(plat::PF_BGRA8888);
    // Up to 150 of the 786,432 pixels may be off by more than 8 in some channel.
    EXPECT_LE(Differing(shot, have, 0, 0, 1024, 768), 150)
        << "see " << (kOut / "livestock.png").string();
}

TEST_F(LivestockFrame, TheNewCowsSupplySignAndTheHoveredMilkSign) {
    const plat::PixmapPtr hungry = Shot();
    // The sign at (sx + 18, sy + 28), the shifted point plus (10, 40).
    const int px = static_cast<int>(cow->sx) + 18;
    const int py = static_cast<int>(cow->sy) + 28;
    cow->supplyWheat = 3;
    const plat::PixmapPtr fed = Shot();
    EXPECT_GT(Differing(hungry, fed, px - 20, py - 20, 40, 40), 200);
    // A square away from the sign must stay identical, which shows that the change is local.
    EXPECT_EQ(Differing(hungry, fed, px + 60, py + 60, 20, 20), 0);

    cow->finishedSupply = 1;
    // The unhovered shot is also the background from which the blended outline colours are worked
    // out.
    const plat::PixmapPtr can = Shot();
    cow->mouseAboveFinishedSupply = 1;
    const plat::PixmapPtr hovered = Shot();
    const Rgb yellow{255, 240, 3};
    const int left = cow->FSX - 9;
    const int top = cow->FSY - 4;
    // FSH serves as a lower edge, not a height: with FSY 100 and FSH 175, top is 96 and midY is 96
    // + 60 / 2 = 126.
    const int midY = top + (cow->FSH - cow->FSY - 15) / 2;
    EXPECT_TRUE(Near(RgbAt(hovered, left, midY), yellow));
    // Rules out a picture that is already yellow at this spot.
    EXPECT_FALSE(Near(RgbAt(can, left, midY), yellow));
    // Expected colour of c laid over bg at alpha a: 255 over 100 at 0.66 gives 202, at 0.25 gives
    // 139.
    auto mix = [](Rgb c, Rgb bg, float a) {
        Rgb out{};
        for (int i = 0; i < 3; ++i) out[i] = int(std::lround(c[i] * a + bg[i] * (1 - a)));
        return out;
    };
    EXPECT_TRUE(
        Near(RgbAt(hovered, left - 1, midY), mix(yellow, RgbAt(can, left - 1, midY), 0.66f)));
    EXPECT_TRUE(
        Near(RgbAt(hovered, left - 2, midY), mix(yellow, RgbAt(can, left - 2, midY), 0.25f)));
    // The opaque plank once more, added in grey 128: half its colour again.
    const int plankX = static_cast<int>(cow->sx) + 78;
    const int plankY = static_cast<int>(cow->sy) + 8;
    const Rgb plain = RgbAt(can, plankX, plankY);
    const Rgb lit = RgbAt(hovered, plankX, plankY);
    for (int i = 0; i < 3; ++i) {
        // A channel of 100 becomes 150, while 200 would reach 300 and is capped at 255.
        EXPECT_NEAR(lit[i], std::min(255, plain[i] + plain[i] * 128 / 255), 4) << i;
    }
}

TEST_F(LivestockFrame, AHeartOnItsWayUpAndTheCoopsLitHalves) {
    const plat::PixmapPtr before = Shot();
    cow->ReceivedObject(TItem::contents2Wheat);
    // Only the heart is ticked, so the rest of the cow's logic stands still.
    for (int i = 0; i < 60; ++i) cow->LogicHeartAnimation();
    const plat::PixmapPtr rising = Shot();
    // 30 % up its 50 pixels.
    const int hx = static_cast<int>(cow->sx) - 40;
    const int hy = static_cast<int>(cow->sy) - 30 - 15;
    EXPECT_GT(Differing(before, rising, hx - 8, hy - 8, 16, 16), 100);
    // This strip covers the heart's starting height, 15 px below hy, so a heart that had not risen
    // would fail here.
    EXPECT_EQ(Differing(before, rising, hx - 8, hy + 12, 16, 8), 0);

    farm->highlightedObject = coop;
    // Set by hand, since no farm logic runs here to derive the map position from the pointer.
    farm->mouseMapX = static_cast<int>(coop->mx) + 6;
    farm->mouseMapY = static_cast<int>(coop->my);
    // With the map position fixed, only the pointer's side of coop->sx differs between the next
    // two shots.
    kmouse->x = static_cast<int>(coop->sx) + 10;
    const plat::PixmapPtr right = Shot();
    kmouse->x = static_cast<int>(coop->sx) - 10;
    const plat::PixmapPtr leftHalf = Shot();
    farm->highlightedObject = nullptr;
    const plat::PixmapPtr plain = Shot();
    const int bowlX = static_cast<int>(coop->sx) + 75;
    const int bowlY = static_cast<int>(coop->sy) + 27;
    const int nestX = static_cast<int>(coop->sx) - 82;
    const int nestY = static_cast<int>(coop->sy) + 17;
    // Checked crosswise: the pointer on the right changes the bowl and leaves the nest alone, and
    // on the left the reverse.
    EXPECT_GT(Differing(plain, right, bowlX - 5, bowlY - 5, 10, 10), 50);
    EXPECT_EQ(Differing(plain, right, nestX - 5, nestY - 5, 10, 10), 0);
    EXPECT_EQ(Differing(plain, leftHalf, bowlX - 5, bowlY - 5, 10, 10), 0);
    EXPECT_GT(Differing(plain, leftHalf, nestX - 5, nestY - 5, 10, 10), 50);
}

}  // namespace
}  // namespace starttest
