// The farm screen of a new campaign game on a real display: the program starts up to the
// title screen (every picture catalogued), then the play controller builds the starting
// farm and draws its frame with a money float. The frame is compared with a golden
// picture of our own content; the walk mask is written beside it. The outlines of a
// highlighted and a moved object are found on the edges of the footprint.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"
#include "tests/platform_gl/xvfb.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

const fs::path kGolden = BWD_SOURCE_DIR "/tests/dize_gl/golden/farm_frame.png";
const fs::path kOut = BWD_BINARY_DIR "/tests/dize_gl";

class FarmFrame : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        const fs::path conf = folders.Root() / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\n"
                               "sample-type = int16\nfrequency = 44100\nhrtf = false\n[wave]\n"
                               "file = "
                            << (folders.Root() / "out.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::unsetenv("ALSOFT_DRIVERS");
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
    }
    void TearDown() override {
        isLoadingOldGame = 0;
        Shutdown(1);
        ForgetRun();
        currentProfile.reset();
        gameplay.reset();
        plat::ShutdownPlatform();
    }
    void Frame() {
        clock->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
};

// Pixels whose colour differs by more than a little in any channel.
int DifferingPixels(const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
    int n = 0;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            const std::uint32_t p = a->ReadPixel(x, y), q = b->ReadPixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d =
                    static_cast<int>((p >> shift) & 255u) - static_cast<int>((q >> shift) & 255u);
                if (d > 8 || d < -8) {
                    ++n;
                    break;
                }
            }
        }
    }
    return n;
}

TEST_F(FarmFrame, NewGameFarmInDepthOrderWithAMoneyFloat) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    ASSERT_TRUE(gameplay);
    ASSERT_EQ(TPlayShell::Farm(), gameplay->farmplay);

    auto farm = std::make_shared<TFarmplay>();
    gameplay->farmplay = farm;
    farm->Init();
    ASSERT_EQ(farm->map->mapCount, 6);
    ASSERT_TRUE(farm->map->collisionMask);
    // The barn blocks the way; the point where the heroine works at it does not.
    const TMapObjectRef barn = farm->map->GetFirstBarnForCat();
    ASSERT_TRUE(barn);
    EXPECT_EQ(farm->map->IsCrash(barn->sx, barn->sy + 25), 1);
    EXPECT_EQ(farm->map->IsCrash(barn->harvestX, barn->harvestY), 0);
    // A purchase of 5,000 put down at (600, 400).
    farm->buyAnimation = std::make_shared<TLinePosition>();
    farm->buyAnimation->Start(600, 360, 600, 310, 0, TFarmplay::ANIMATION_BUY_FLOAT_LENGTH, 0, 0, 0,
                              1);
    farm->buyAnimationText = u"-" + zqGetMoneyString(5000);
    EXPECT_EQ(farm->buyAnimationText, u"-$5,000");

    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    farm->Draw();
    const plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
    plat::Flip(0);
    ASSERT_TRUE(shot);

    fs::create_directories(kOut);
    ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8((kOut / "farm_frame.png").string())));
    ASSERT_TRUE(plat::SavePixmapPNG(farm->map->collisionMask,
                                    plat::FromUtf8((kOut / "walk_mask.png").string())));
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        fs::create_directories(kGolden.parent_path());
        ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8(kGolden.string())));
    }
    const plat::PixmapPtr golden = plat::LoadPixmap(plat::FromUtf8(kGolden.string()));
    ASSERT_TRUE(golden) << "no golden picture: run with BWD_UPDATE_GOLDEN=1";
    ASSERT_EQ(golden->Width(), 1024);
    ASSERT_EQ(golden->Height(), 768);
    EXPECT_LE(DifferingPixels(shot, golden->Convert(plat::PF_BGRA8888)), 150)
        << "see " << (kOut / "farm_frame.png").string();
}

// Compares the frame with its golden picture (written anew with BWD_UPDATE_GOLDEN=1).
void ExpectGolden(const plat::PixmapPtr& shot, const std::string& name) {
    const fs::path golden = kGolden.parent_path() / (name + ".png");
    fs::create_directories(kOut);
    ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8((kOut / (name + ".png")).string())));
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8(golden.string())));
    }
    const plat::PixmapPtr want = plat::LoadPixmap(plat::FromUtf8(golden.string()));
    ASSERT_TRUE(want) << "no golden picture: run with BWD_UPDATE_GOLDEN=1";
    EXPECT_LE(DifferingPixels(shot, want->Convert(plat::PF_BGRA8888)), 150)
        << "see " << (kOut / (name + ".png")).string();
}

// The carry bar holding a crate of wheat, milk and the water bucket; then a pie flying
// into the empty slot and the milk flying into the barn with its trail.
TEST_F(FarmFrame, TheCarryBarAndTheFlightsOfItsGoods) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    ASSERT_TRUE(ParticleEffects.fly);
    auto farm = std::make_shared<TFarmplay>();
    gameplay->farmplay = farm;
    farm->Init();
    const TEffectHandlerRef effects = gameplay->effectHandler;
    ASSERT_TRUE(effects);
    effects->particleManager->Seed(7);
    TContainer& bar = *farm->container;
    bar.SetNewObject(0, 646, 748, 0, TItem::contentsBox, TItem::contents2Wheat);
    bar.SetNewObject(1, 712, 748, 0, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    bar.SetNewObject(2, 778, 748, 0, TItem::contentsWater, 0);
    bar.Logic();
    for (const TItemRef& item : bar.items) ASSERT_EQ(item->itemState, TItem::itemStateInContainer);
    // As a level start clears them.
    effects->particleManager->ClearAll();
    effects->RemoveAllEffects();
    auto draw = [&] {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        farm->Draw();
        const plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return shot;
    };
    ExpectGolden(draw(), "carry_bar");

    const TMapObjectRef barn = farm->map->GetFirstBarnForCat();
    ASSERT_TRUE(barn);
    bar.items[2]->Clear(1);
    bar.SetNewObject(2, 300, 400, 0, TItem::contentsFinishedSupply, TItem::contents2Pie);
    bar.SendItem(1, int(barn->sx) - 51, int(barn->sy) + 50, barn, 0);
    bar.items[1]->isFlyingTowardsObject = 1;
    for (int i = 0; i < 40; ++i) {
        effects->Logic(0, nullptr);
        bar.Logic();
    }
    ASSERT_EQ(bar.items[1]->itemState, TItem::itemStateFlying);
    ASSERT_EQ(bar.items[2]->itemState, TItem::itemStateFlying);
    ExpectGolden(draw(), "flights");
}

}  // namespace
}  // namespace starttest

namespace starttest {
namespace {

// The highlighted barn's triple outline on the edges of its footprint, over what the
// frame shows there without it: the inner one in (255, 240, 3), the next two blended at
// 0.66 and 0.25; a moved barn's outline in cyan, and red while it crashes.
TEST_F(FarmFrame, HighlightAndMoveOutlinesOnTheFootprint) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    auto farm = std::make_shared<TFarmplay>();
    gameplay->farmplay = farm;
    farm->Init();
    const TMapObjectRef barn = farm->map->GetFirstBarnForCat();
    ASSERT_TRUE(barn);
    const int left = static_cast<int>(29 * barn->mx + 5);
    const int top = static_cast<int>(27 * barn->my + 18);
    const int y = top + 27 * barn->tileHeight / 2;
    auto shot = [&] {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        farm->map->Draw();
        const plat::PixmapPtr p = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return p;
    };
    auto rgb = [](std::uint32_t p) {
        return std::array<int, 3>{int((p >> 16) & 255u), int((p >> 8) & 255u), int(p & 255u)};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 3) return false;
        return true;
    };
    auto mix = [](std::array<int, 3> c, std::array<int, 3> bg, float a) {
        std::array<int, 3> out{};
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<int>(std::lround(c[i] * a + bg[i] * (1 - a)));
        return out;
    };
    const plat::PixmapPtr plain = shot();
    ASSERT_TRUE(plain);
    farm->highlightedObject = barn;
    const plat::PixmapPtr lit = shot();
    const std::array<int, 3> yellow{255, 240, 3};
    ASSERT_FALSE(near(rgb(plain->ReadPixel(left, y)), yellow));
    EXPECT_TRUE(near(rgb(lit->ReadPixel(left, y)), yellow));
    EXPECT_TRUE(near(rgb(lit->ReadPixel(left - 1, y)),
                     mix(yellow, rgb(plain->ReadPixel(left - 1, y)), 0.66f)));
    EXPECT_TRUE(near(rgb(lit->ReadPixel(left - 2, y)),
                     mix(yellow, rgb(plain->ReadPixel(left - 2, y)), 0.25f)));
    EXPECT_TRUE(near(rgb(lit->ReadPixel(left - 4, y)), rgb(plain->ReadPixel(left - 4, y))));

    farm->highlightedObject = nullptr;
    farm->movedObject->objectReference = barn;
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    const plat::PixmapPtr moved = shot();
    EXPECT_TRUE(near(rgb(moved->ReadPixel(left, y)), (std::array<int, 3>{0, 255, 255})));
    farm->crashesWithObject = 1;
    const plat::PixmapPtr crashed = shot();
    EXPECT_TRUE(near(rgb(crashed->ReadPixel(left + 1, y)),
                     mix({250, 30, 30}, rgb(plain->ReadPixel(left + 1, y)), 0.7f)));
    farm->movedObject->objectReference = nullptr;
    farm->dizeState = TFarmplay::dizeStatePlaying;
}

}  // namespace
}  // namespace starttest

namespace starttest {
namespace {

// The farm's frame on black, read back before the flip.
plat::PixmapPtr FarmFrameShot(TFarmplay& farm) {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    farm.Draw();
    plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
    plat::Flip(0);
    return shot;
}

// The window that asks which of a crop field and its magic cloud to move, with its
// Cancel button made on the first tick.
TEST_F(FarmFrame, TheChoiceWindowBetweenAFieldAndItsCloud) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    auto farm = std::make_shared<TFarmplay>();
    gameplay->farmplay = farm;
    farm->Init();
    const auto fields = farm->map->GetObjectList(TMapObject::objTypeSoil);
    ASSERT_TRUE(fields && fields->Count() > 0);
    const TMapObjectRef field = fields->Values().front();
    farm->askObject1 = field;
    farm->askObject2 = farm->map->AddObject(TMapObject::objTypeMagicCloud, field->mx, field->my, 0);
    ASSERT_TRUE(farm->askObject2);
    farm->dizeState = TFarmplay::dizeStateAskWhatToMove;
    farm->LogicAskWhatToMove();
    ASSERT_TRUE(farm->btnCancel);
    EXPECT_EQ(farm->btnCancel->y, 454);
    ExpectGolden(FarmFrameShot(*farm), "choice_window");
}

}  // namespace
}  // namespace starttest
