// The farm's pests and helpers on a real display, drawn with the program's own pictures
// after a real start-up: a raining and a sleeping cloud, the waiting cat, a running
// rodent and a field with an eating rodent's icon, against a golden picture
// (BWD_UPDATE_GOLDEN=1 writes it anew), the sleeping cloud at half alpha, the rain 15
// pixels right of the cloud (its strips add their own 20) and the cat 5 pixels right.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/objects/cat_object.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/magic_cloud.h"
#include "dize/objects/rodent.h"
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

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

const fs::path kGoldenDir = BWD_SOURCE_DIR "/tests/dize_gl/golden";
const fs::path kOut = BWD_BINARY_DIR "/tests/dize_gl";

using Rgb = std::array<int, 3>;

Rgb RgbAt(const plat::PixmapPtr& p, int x, int y) {
    const std::uint32_t v = p->ReadPixel(x, y);
    return {int((v >> 16) & 255u), int((v >> 8) & 255u), int(v & 255u)};
}

// Pixels of the rectangle whose colour differs by more than a little.
int Differing(const plat::PixmapPtr& a, const plat::PixmapPtr& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb p = RgbAt(a, x, y), q = RgbAt(b, x, y);
            for (int i = 0; i < 3; ++i) {
                if (std::abs(p[i] - q[i]) > 8) {
                    ++n;
                    break;
                }
            }
        }
    }
    return n;
}

class PestsFrame : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) {
            clock->Advance(5);
            Game->MainLogicLoop();
            Game->ScreenDraw();
        }
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
        farm = std::make_shared<TFarmplay>();
        gameplay->farmplay = farm;
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        if (!farm->player) farm->player = std::make_shared<TPlayer>();
        Delta = 1.0f;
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
    std::shared_ptr<TSoil> Field(int c, int r) {
        auto field =
            std::static_pointer_cast<TSoil>(farm->map->AddObject(13, float(c), float(r), 0));
        field->SetPlant(TSoil::plantCorn, 1);
        field->growth->Counter = 0;
        field->SetCorrectPlantImage();
        return field;
    }
    TMagicCloudRef Cloud(const std::shared_ptr<TSoil>& on) {
        farm->mouseMapX = int(on->mx);
        farm->mouseMapY = int(on->my);
        return std::static_pointer_cast<TMagicCloud>(farm->map->AddObject(15, on->mx, on->my, 0));
    }
    // The waiting cat as its factory makes it, at (x, y).
    TCatObjectRef WaitingCat(float x, float y) {
        auto cat = std::make_shared<TCatObject>();
        cat->objType = TMapObject::objTypeCatObject;
        cat->image = FactoryPicture(u"catidle");
        cat->animIdle = Strips({u"catidle"}, nullptr, 1, 1.0f, 1, 1, false);
        SetOffset({u"catanimmeow1.png", u"catanimmeow2.png"}, -5, 6);
        cat->animMeowing =
            Strips({u"catanimmeow1.png", u"catanimmeow2.png"}, nullptr, 36, 2.0f, 0, 0, false);
        cat->sx = x;
        cat->sy = y;
        cat->mx = float(farm->ScreenToMapX(int(x)));
        cat->my = float(farm->ScreenToMapY(int(y)));
        cat->UpdateMovement();
        cat->SetAnimation(cat->animIdle);
        farm->map->Insert(cat);
        ++farm->map->mapCount;
        ++farm->map->mapCountUnique;
        return cat;
    }
    static plat::PixmapPtr Shot(const std::function<void()>& draw) {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        plat::SetAlpha(1);
        draw();
        const plat::PixmapPtr p = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return p;
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
    std::shared_ptr<TFarmplay> farm;
};

TEST_F(PestsFrame, CloudsTheWaitingCatARunningRodentAndAFieldWithItsRodent) {
    auto rainField = Field(4, 4);
    auto sleepField = Field(14, 4);
    auto eaten = Field(24, 4);
    auto raining = Cloud(rainField);
    auto sleeping = Cloud(sleepField);
    // The raining cloud mid-circle; the sleeping one after its flight and its fade.
    for (int i = 0; i < 200; ++i) raining->Logic();
    ASSERT_EQ(raining->objState, TMagicCloud::cloudStateWatering);
    int ticks = 0;
    while (sleeping->objState != TMagicCloud::cloudStateNormal || ticks < 10) {
        sleeping->Logic();
        ++ticks;
    }
    for (int i = 0; i < 1100; ++i) sleeping->Logic();
    ASSERT_FLOAT_EQ(sleeping->alphaCOunter->GetRatioInv(), 1.0f);
    // The pointer away from every object: no hover outline.
    farm->mouseMapX = -1;
    farm->mouseMapY = -1;
    farm->highlightedObject = nullptr;
    auto cat = WaitingCat(600, 500);
    auto runner = std::make_shared<TRodent>();
    runner->Init(1, 1);
    runner->SetAnimation(runner->animRunRight);
    runner->sx = 300;
    runner->sy = 600;
    farm->rodents->AddLast(runner);
    auto eater = std::make_shared<TRodent>();
    eater->Init(1, 1);
    eater->rodentState = TRodent::rodentStateIdle;
    eater->targetSoil = eaten;
    eaten->rodent = eater;
    farm->rodents->AddLast(eater);
    farm->map->UpdateMapLayout(1);

    const plat::PixmapPtr shot = Shot([&] { farm->map->Draw(); });
    ASSERT_TRUE(shot);
    const fs::path golden = kGoldenDir / "pests.png";
    fs::create_directories(kOut);
    ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8((kOut / "pests.png").string())));
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8(golden.string())));
    }
    const plat::PixmapPtr want = plat::LoadPixmap(plat::FromUtf8(golden.string()));
    ASSERT_TRUE(want) << "no golden picture: run with BWD_UPDATE_GOLDEN=1";
    EXPECT_LE(Differing(shot, want->Convert(plat::PF_BGRA8888), 0, 0, 1024, 768), 150)
        << "see " << (kOut / "pests.png").string();

    // The sleeping cloud at half alpha: half of the idle picture drawn opaque.
    const int sx = int(sleeping->drawX), sy = int(sleeping->drawY);
    const plat::PixmapPtr asleep = Shot([&] { sleeping->Draw(); });
    const plat::PixmapPtr opaque =
        Shot([&] { sleeping->currentAnim->Draw(sleeping->drawX, sleeping->drawY); });
    const Rgb half = RgbAt(asleep, sx, sy), full = RgbAt(opaque, sx, sy);
    ASSERT_GT(full[0] + full[1] + full[2], 60) << "the cloud's middle is not dark";
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(half[i], full[i] / 2.0, 3) << i;
    // Under the delete pointer it is drawn opaque.
    farm->player->isShowingDeletePointer = 1;
    EXPECT_EQ(Differing(Shot([&] { sleeping->Draw(); }), opaque, sx - 30, sy - 30, 60, 60), 0);
    farm->player->isShowingDeletePointer = 0;
    // In the hand it is drawn opaque too; marked where it may not be dropped, in the
    // crash colour (red at 0.7) once, and the mark is cleared.
    farm->movedObject = std::make_shared<TMovedObject>();
    farm->movedObject->objectReference = sleeping;
    EXPECT_EQ(Differing(Shot([&] { sleeping->Draw(); }), opaque, sx - 30, sy - 30, 60, 60), 0);
    farm->movedObject->doNotDraw = 1;
    EXPECT_EQ(Differing(Shot([&] { sleeping->Draw(); }), Shot([] {}), 0, 0, 1024, 768), 0);
    farm->movedObject.reset();
    sleeping->markAsCrashObject = 1;
    const plat::PixmapPtr marked = Shot([&] { sleeping->Draw(); });
    EXPECT_EQ(sleeping->markAsCrashObject, 0);
    const Rgb red = RgbAt(marked, sx, sy);
    EXPECT_NEAR(red[0], std::lround(full[0] * 250 / 255.0 * 0.7), 4);
    EXPECT_NEAR(red[1], std::lround(full[1] * 30 / 255.0 * 0.7), 4);

    // The rain 15 pixels right of the cloud's draw point, its strips adding their 20.
    const plat::PixmapPtr rain = Shot([&] { raining->Draw(); });
    const plat::PixmapPtr rainAt =
        Shot([&] { raining->currentAnim->Draw(raining->drawX + 15, raining->drawY); });
    EXPECT_EQ(Differing(rain, rainAt, 0, 0, 1024, 768), 0);
    EXPECT_EQ(FactoryPicture(u"magicCloudRain1.png")->modx, 20);

    // The waiting cat 5 pixels right of its place; not at all while objects are moved.
    const plat::PixmapPtr seated = Shot([&] { cat->Draw(); });
    const plat::PixmapPtr at = Shot([&] { cat->currentAnim->Draw(cat->sx + 5, cat->sy); });
    EXPECT_EQ(Differing(seated, at, 0, 0, 1024, 768), 0);
    EXPECT_GT(Differing(seated, Shot([] {}), 560, 460, 80, 80), 100);
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    EXPECT_EQ(Differing(Shot([&] { cat->Draw(); }), Shot([] {}), 0, 0, 1024, 768), 0);
    farm->dizeState = TFarmplay::dizeStatePlaying;

    // The eating rodent is not drawn by itself; its field shows the icon instead.
    EXPECT_EQ(Differing(Shot([&] { eater->Draw(); }), Shot([] {}), 0, 0, 1024, 768), 0);
    eaten->rodent.reset();
    const plat::PixmapPtr bare = Shot([&] { eaten->Draw(); });
    eaten->rodent = eater;
    const plat::PixmapPtr withIcon = Shot([&] { eaten->Draw(); });
    EXPECT_GT(Differing(bare, withIcon, int(eaten->sx) - 20, int(eaten->sy) - 4, 40, 40), 100);
    EXPECT_GT(Differing(Shot([&] { runner->Draw(); }), Shot([] {}), 260, 580, 80, 40), 100);
}

}  // namespace
}  // namespace starttest
