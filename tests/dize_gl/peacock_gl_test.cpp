// The peacock and its feather on a real display with the program's own pictures: the
// walking peacock in its depth slot behind the object in front of it and over the one
// behind, its thirst icon, its shift while dragged, a feather with its additive glint,
// and the whole scene against a golden picture (BWD_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/feather.h"
#include "dize/objects/peacock.h"
#include "dize/play_shell.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

const fs::path kGolden = BWD_SOURCE_DIR "/tests/dize_gl/golden/peacock_scene.png";
const fs::path kOut = BWD_BINARY_DIR "/tests/dize_gl";

class PeacockFrame : public ::testing::Test {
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
        farm->Init();
        Delta = 1.0f;
    }
    void TearDown() override {
        farm.reset();
        isLoadingOldGame = 0;
        Shutdown(1);
        ForgetRun();
        currentProfile.reset();
        gameplay.reset();
        plat::ShutdownPlatform();
    }
    // The map drawn on black.
    plat::PixmapPtr Shot() {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(1);
        farm->map->Draw();
        const plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return shot;
    }
    TPeacockRef Bird(float c, float r) {
        return std::static_pointer_cast<TPeacock>(farm->map->AddObject(2, c, r, 0));
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
    std::shared_ptr<TFarmplay> farm;
};

// The box of the pixels that differ between two shots: x0, y0, x1, y1 (x1 < x0 for none).
std::array<int, 4> DiffBox(const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
    std::array<int, 4> box{1024, 768, -1, -1};
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if ((a->ReadPixel(x, y) & 0xFFFFFFu) == (b->ReadPixel(x, y) & 0xFFFFFFu)) continue;
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                   std::max(box[3], y)};
        }
    }
    return box;
}

// The scene: a well in front of the peacock, a grown field behind it.
struct Scene {
    TMapObjectRef well;
    TSoilRef field;
    TPeacockRef bird;
};

TEST_F(PeacockFrame, WalkingPeacockTakesItsDepthSlotBetweenTwoObjects) {
    Scene scene;
    if (farm->player) {
        farm->player->sx = 980;
        farm->player->sy = 600;
    }
    // A well of its own in the open lower left, a field above it.
    scene.well = farm->map->AddObject(TMapObject::objTypeWell, 5, 18, 0);
    ASSERT_TRUE(scene.well);
    const auto& well = scene.well;
    scene.field =
        std::static_pointer_cast<TSoil>(farm->map->AddObject(13, well->mx + 1, well->my - 2, 0));
    scene.field->SetPlant(TSoil::plantWheat, 1);
    scene.field->GrowPlantFullyUp();
    farm->map->UpdateMapLayout(0);
    const plat::PixmapPtr plain = Shot();

    // Walking right, its depth line 5 px below the field's.
    scene.bird = Bird(well->mx, well->my);
    TPeacock& bird = *scene.bird;
    bird.sx = well->sx - 10;
    bird.sy = scene.field->ppy - TPeacock::ymod + 5;
    bird.UpdateHarvestPosition();
    bird.goalx = 980;
    bird.goaly = bird.FootY();
    bird.animalState = TPeacock::animalStateWalkToRestingPlace;
    bird.StartWalking();
    bird.SetWalkingAnimation(0);
    ASSERT_EQ(bird.currentAnim, bird.animWalkRight);
    ASSERT_LT(scene.field->ppy, bird.sy + TPeacock::ymod);
    ASSERT_LT(bird.sy + TPeacock::ymod, well->ppy);
    farm->map->UpdateMapLayout(0);
    const plat::PixmapPtr walking = Shot();
    fs::create_directories(kOut);
    ASSERT_TRUE(
        plat::SavePixmapPNG(walking, plat::FromUtf8((kOut / "peacock_depth.png").string())));

    // Each of the three drawn alone tells where its pixels are.
    auto alone = [&](const TMapObjectRef& keep) {
        const auto saved = farm->map->mapObjects;
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        farm->map->mapObjects->Insert(keep->key, keep);
        farm->map->UpdateMapLayout(0);
        const auto player = farm->player;
        farm->player.reset();
        const plat::PixmapPtr shot = Shot();
        farm->player = player;
        farm->map->mapObjects = saved;
        farm->map->UpdateMapLayout(0);
        return shot;
    };
    const plat::PixmapPtr birdAlone = alone(scene.bird);
    const plat::PixmapPtr wellAlone = alone(well);
    const plat::PixmapPtr fieldAlone = alone(scene.field);
    auto lit = [](const plat::PixmapPtr& p, int x, int y) {
        return (p->ReadPixel(x, y) & 0xFFFFFFu) != 0;
    };
    // The bird's own body: its translucent ground shadow and soft edges, drawn over black,
    // stay dark, and over the field they blend with it.
    auto solid = [](const plat::PixmapPtr& p, int x, int y) {
        const std::uint32_t c = p->ReadPixel(x, y);
        return std::max({c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu}) > 48;
    };
    int underWell = 0, showsOverWell = 0, overField = 0, coversField = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if (!solid(birdAlone, x, y)) continue;
            const std::uint32_t before = plain->ReadPixel(x, y) & 0xFFFFFFu;
            const std::uint32_t after = walking->ReadPixel(x, y) & 0xFFFFFFu;
            // Inside the well's solid body: its soft edge and its translucent ground shadow
            // let what is behind them through.
            const bool insideWell = x > 0 && y > 0 && x < 1023 && y < 767 &&
                                    solid(wellAlone, x - 1, y) && solid(wellAlone, x + 1, y) &&
                                    solid(wellAlone, x, y - 1) && solid(wellAlone, x, y + 1);
            if (insideWell) {
                ++underWell;
                showsOverWell += before != after ? 1 : 0;
            } else if (lit(fieldAlone, x, y)) {
                ++overField;
                coversField += after == (birdAlone->ReadPixel(x, y) & 0xFFFFFFu) ? 1 : 0;
            }
        }
    }
    // Behind the well: where both have pixels the well's stay as they were.
    ASSERT_GT(underWell, 30);
    EXPECT_LT(showsOverWell, underWell / 10);
    // In front of the field: there it shows its own pixels.
    ASSERT_GT(overField, 50);
    EXPECT_GT(coversField, overField * 8 / 10);
}

TEST_F(PeacockFrame, ThirstIconDragShiftFeatherGlintAndTheGoldenScene) {
    if (farm->player) {
        farm->player->sx = 980;
        farm->player->sy = 600;
    }
    const auto bird = Bird(20, 12);
    bird->animalState = TPeacock::animalStateRest;
    bird->SetAnimation(bird->animIdle);
    farm->map->UpdateMapLayout(0);
    const plat::PixmapPtr resting = Shot();
    bird->animalState = TAnimal::animalStateNeedWater;
    const plat::PixmapPtr thirsty = Shot();
    // The icon at (sx - 5, sy - 20) and nothing else changed.
    const auto icon = DiffBox(resting, thirsty);
    ASSERT_GE(icon[2], icon[0]);
    EXPECT_NEAR((icon[0] + icon[2]) / 2.0, bird->sx - 5, 3);
    EXPECT_NEAR((icon[1] + icon[3]) / 2.0, bird->sy - 20, 3);
    EXPECT_LE(icon[2] - icon[0], 40);

    // Dragged, it is drawn 40 px right and 10 px down: its pixels, moved by that much,
    // are those it shows where it stands (the move outline on its tiles aside).
    farm->map->mapObjects->Remove(bird->key);
    farm->map->UpdateMapLayout(0);
    const plat::PixmapPtr empty = Shot();
    farm->map->mapObjects->Insert(bird->key, bird);
    farm->map->UpdateMapLayout(0);
    const plat::PixmapPtr still = Shot();
    farm->movedObject = std::make_shared<TMovedObject>();
    farm->movedObject->objectReference = bird;
    const plat::PixmapPtr dragged = Shot();
    farm->movedObject.reset();
    auto matching = [&](int dx, int dy) {
        int birdPixels = 0, same = 0;
        for (int y = 100; y < 700; ++y) {
            for (int x = 100; x < 900; ++x) {
                const std::uint32_t p = still->ReadPixel(x, y) & 0xFFFFFFu;
                // The bird's body; its translucent shadow takes the colour of the grass under
                // it, which the move changes.
                const std::uint32_t e = empty->ReadPixel(x, y) & 0xFFFFFFu;
                int most = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    most = std::max(
                        most, std::abs(int((p >> shift) & 0xFFu) - int((e >> shift) & 0xFFu)));
                }
                if (most <= 48) continue;
                ++birdPixels;
                same += (dragged->ReadPixel(x + dx, y + dy) & 0xFFFFFFu) == p ? 1 : 0;
            }
        }
        return birdPixels > 0 ? double(same) / birdPixels : 0.0;
    };
    EXPECT_GT(matching(40, 10), 0.8);
    EXPECT_LT(matching(0, 0), 0.5);

    // A feather: plain, then at the top of its glint (additive, never darker).
    const auto feather = std::static_pointer_cast<TFeather>(farm->map->AddObject(18, 8, 20, 0));
    farm->map->UpdateMapLayout(0);
    feather->plankAnimation->CurrentPhase = 2;
    const plat::PixmapPtr dull = Shot();
    feather->plankAnimation->CurrentPhase = 0;
    feather->plankAnimation->Counter = 0;
    const plat::PixmapPtr glint = Shot();
    int brighter = 0, darker = 0;
    for (int y = int(feather->sy) - 12; y < int(feather->sy) + 12; ++y) {
        for (int x = int(feather->sx) - 32; x < int(feather->sx) + 32; ++x) {
            const std::uint32_t a = dull->ReadPixel(x, y), b = glint->ReadPixel(x, y);
            int sumA = 0, sumB = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int ca = int((a >> shift) & 255u), cb = int((b >> shift) & 255u);
                darker += cb < ca - 1 ? 1 : 0;
                sumA += ca;
                sumB += cb;
            }
            brighter += sumB > sumA + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(brighter, 200);
    EXPECT_EQ(darker, 0);
    // Its 2 x 2 white dot.
    EXPECT_EQ(glint->ReadPixel(int(feather->sx), int(feather->sy)) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(dull->ReadPixel(int(feather->sx) + 1, int(feather->sy) + 1) & 0xFFFFFFu, 0xFFFFFFu);

    // The scene: the thirsty peacock and the glinting feather on the starting farm.
    fs::create_directories(kOut);
    ASSERT_TRUE(plat::SavePixmapPNG(glint, plat::FromUtf8((kOut / "peacock_scene.png").string())));
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(plat::SavePixmapPNG(glint, plat::FromUtf8(kGolden.string())));
    }
    const plat::PixmapPtr golden = plat::LoadPixmap(plat::FromUtf8(kGolden.string()));
    ASSERT_TRUE(golden) << "no golden picture: run with BWD_UPDATE_GOLDEN=1";
    int differing = 0;
    const plat::PixmapPtr want = golden->Convert(plat::PF_BGRA8888);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::uint32_t p = glint->ReadPixel(x, y), q = want->ReadPixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = int((p >> shift) & 255u) - int((q >> shift) & 255u);
                if (d > 8 || d < -8) {
                    ++differing;
                    break;
                }
            }
        }
    }
    EXPECT_LE(differing, 150) << "see " << (kOut / "peacock_scene.png").string();
}

}  // namespace
}  // namespace starttest
