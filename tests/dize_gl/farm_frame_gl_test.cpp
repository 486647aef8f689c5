// The farm screen of a new campaign game on a real display: the program starts up to the
// title screen (every picture catalogued), then the play controller builds the starting
// farm and draws its frame with a money float. The frame is compared with a golden
// picture of our own content; the walk mask is written beside it. The outlines of a
// highlighted and a moved object are found on the edges of the footprint, a watered
// field's puddle and the barn's rising "$" sum where their rules put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "campaign/game_play.h"
#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/objects/barn.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/ice_cream_maker.h"
#include "dize/objects/pie_maker.h"
#include "dize/play_shell.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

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

// The carry bar holding a crate of wheat, milk and the water bucket; then a pie flying
// into the empty slot and the milk flying into the barn with its trail.
TEST_F(FarmFrame, TheCarryBarAndTheFlightsOfItsGoods) {
    const auto farm = StartFarm();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    ASSERT_TRUE(ParticleEffects.fly);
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
    auto draw = [&] { return Shot([&] { farm->Draw(); }); };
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
    const auto farm = StartFarm();
    const TMapObjectRef barn = farm->map->GetFirstBarnForCat();
    ASSERT_TRUE(barn);
    const int left = static_cast<int>(29 * barn->mx + 5);
    const int top = static_cast<int>(27 * barn->my + 18);
    const int y = top + 27 * barn->tileHeight / 2;
    auto shot = [&] { return Shot([&] { farm->map->Draw(); }); };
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

using Rgb = std::array<int, 3>;

Rgb RgbAt(const plat::PixmapPtr& p, int x, int y) {
    const std::uint32_t c = p->ReadPixel(x, y);
    return {int((c >> 16) & 255u), int((c >> 8) & 255u), int(c & 255u)};
}

int Difference(const Rgb& a, const Rgb& b) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

// The box of the pixels that differ between two frames, with the pixel that differs
// most.
struct Changed {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int x = -1, y = -1, most = 0;
};

Changed Compare(const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
    Changed c;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            const int d = Difference(RgbAt(a, x, y), RgbAt(b, x, y));
            if (d <= 8) continue;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
            if (d > c.most) {
                c.most = d;
                c.x = x;
                c.y = y;
            }
        }
    }
    return c;
}

// The pixel lies half of the way from one frame's to another's.
bool HalfWay(const Rgb& half, const Rgb& from, const Rgb& to) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(2 * half[i] - from[i] - to[i]) > 8) return false;
    }
    return true;
}

// A watered field's puddle below its crop at the alpha of the watering left, and the
// barn's rising "$" sum in the price font, centred on its tween and fading in its last
// quarter: each found where the rules put it on the starting farm.
TEST_F(FarmFrame, ThePuddleFadesAndTheSumRisesAboveTheBarn) {
    const auto farm = StartFarm();
    auto shot = [&] { return Shot([&] { farm->map->Draw(); }); };
    const auto field =
        std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtMapPosition(9, 11, 13));
    ASSERT_TRUE(field);
    const plat::PixmapPtr dry = shot();
    field->ReceivedObject(TItem::contentsWater);
    ASSERT_EQ(field->objState, TSoil::objStateBeingWatered);
    const plat::PixmapPtr wet = shot();
    // The puddle (96 x 44) is centred 28 px below the field's point.
    const Changed puddle = Compare(dry, wet);
    ASSERT_GT(puddle.most, 40);
    EXPECT_GE(puddle.left, int(field->sx) - 48);
    EXPECT_LE(puddle.right, int(field->sx) + 48);
    EXPECT_GE(puddle.top, int(field->sy) + 28 - 22);
    EXPECT_LE(puddle.bottom, int(field->sy) + 28 + 22);
    for (int i = 0; i < 300; ++i) field->LogicBeingWatered();
    ASSERT_NEAR(field->waterCounter->GetRatio(), 0.5f, 0.01f);
    const plat::PixmapPtr half = shot();
    EXPECT_TRUE(HalfWay(RgbAt(half, puddle.x, puddle.y), RgbAt(dry, puddle.x, puddle.y),
                        RgbAt(wet, puddle.x, puddle.y)));

    const auto barn = std::dynamic_pointer_cast<TBarn>(farm->map->GetFirstBarnForCat());
    ASSERT_TRUE(barn);
    for (int i = 0; i < 300; ++i) field->LogicBeingWatered();
    const plat::PixmapPtr plain = shot();
    barn->ShowPoints(130);
    const Changed start = Compare(plain, shot());
    ASSERT_GT(start.most, 40);
    EXPECT_NEAR((start.left + start.right) / 2.0, barn->sx, 3);
    EXPECT_GE(start.top, int(barn->sy) - 30);
    EXPECT_LE(start.bottom, int(barn->sy) + 30);
    // Half-way through the 1000 ms the text is 75 px higher.
    for (int i = 0; i < 100; ++i) barn->getPointsAnimation->Manage();
    const Changed risen = Compare(plain, shot());
    EXPECT_NEAR(risen.top, start.top - 75, 1);
    EXPECT_NEAR((risen.left + risen.right) / 2.0, barn->sx, 3);
    // Seven eighths through, the alpha is about 0.5: the pixel lies that far between
    // nothing and the same text drawn whole at the same point.
    for (int i = 0; i < 75; ++i) barn->getPointsAnimation->Manage();
    const float r = barn->getPointsAnimation->Animation->GetRatioInv();
    ASSERT_NEAR(r, 0.875f, 0.01f);
    const float alpha = 1.0f - (r - 0.75f) * 4.0f;
    const plat::PixmapPtr fading = shot();
    const float y = barn->getPointsAnimation->GetCurrentY(0);
    barn->getPointsAnimation->Start(barn->sx, y, barn->sx, y, 0, 1000, 0, 0, 0, 1);
    const plat::PixmapPtr whole = shot();
    const Changed text = Compare(plain, whole);
    ASSERT_GT(text.most, 40);
    const Rgb seen = RgbAt(fading, text.x, text.y);
    const Rgb from = RgbAt(plain, text.x, text.y);
    const Rgb to = RgbAt(whole, text.x, text.y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[c], from[c] + alpha * (to[c] - from[c]), 4) << c;
}

}  // namespace
}  // namespace starttest

namespace starttest {
namespace {

// The starting farm's three fields at their stages: the seedling of the first, the
// second and third pictures of the next, the ripe crop with its thirsty sign, and a
// withered field beside them.
TEST_F(FarmFrame, TheFieldsAtTheirStages) {
    const auto farm = StartFarm();
    const int stages[][2] = {{7, 2}, {9, 5}, {11, 6}};
    const float ratios[] = {0.5f, 0.8f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const auto field = std::dynamic_pointer_cast<TSoil>(
            farm->map->GetObjectAtMapPosition(stages[i][0], 11, TMapObject::objTypeSoil));
        ASSERT_TRUE(field);
        field->SetPlant(stages[i][1], 1);
        field->growth->Counter = field->growth->Length[0] * ratios[i];
        field->SetCorrectPlantImage();
        ASSERT_EQ(field->plantImage, field->plantImages[size_t(stages[i][1])][i + 1]);
    }
    // The ripe one has run low on water.
    const auto ripe =
        std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtMapPosition(11, 11, 13));
    ripe->waterLevel = std::make_shared<TAnimation>();
    ripe->waterLevel->Init(10000, 0, 0, 0, 0);
    ripe->waterLevel->Start();
    ripe->waterLevel->Counter = ripe->waterLevel->Length[0] * 0.2f;
    const auto withered =
        std::static_pointer_cast<TSoil>(farm->map->AddObject(TMapObject::objTypeSoil, 13, 11, 0));
    withered->SetPlant(3, 1);
    withered->plant = 0;
    withered->objState = TSoil::objStateWithered;
    farm->map->UpdateMapLayout(1);
    // The heroine's entrance stands aside, out of the picture's way.
    farm->player->sx = 900;
    farm->player->sy = 650;
    ExpectGolden(Shot([&] { farm->map->Draw(); }), "field_stages");
}

}  // namespace
}  // namespace starttest

namespace starttest {
namespace {

// The machines and stands in our generated pictures: a pie maker idle with its supply
// sign, one smoking while it produces and one covered by the powder-empty picture; the
// cauldron boiling and the four stands; and the ice-cream plank pulsing red, whose
// additive red follows the pulse.
TEST_F(FarmFrame, MachinesCauldronAndStands) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    auto farm = std::make_shared<TFarmplay>();
    gameplay->farmplay = farm;
    farm->Init();
    TDizeMap& map = *farm->map;
    auto shot = [&](const std::vector<TMapObjectRef>& objects) {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        for (const auto& obj : objects) obj->Draw();
        const plat::PixmapPtr p = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return p;
    };
    auto pie = [&](float mx) {
        return std::static_pointer_cast<TPieMaker>(map.AddObject(8, mx, 8, 0));
    };
    const auto idle = pie(1);
    idle->supplyMilk = 1;
    const auto working = pie(12);
    working->FillUpStock(1);
    working->Logic();
    ASSERT_EQ(working->makerState, TMaker::makerStateProducing);
    const auto empty = pie(23);
    empty->FillUpStock(1);
    empty->Logic();
    empty->powderCounter->Init(1000, 1, 0, 0, 0);
    empty->powderCounter->Reset();
    empty->powderCounter->Counter = 0;
    ASSERT_EQ(empty->PowderEmpty(), 1);
    ExpectGolden(shot({idle, working, empty}), "pie_maker_states");

    const auto caldron = map.AddObject(14, 2, 16, 0);
    EXPECT_EQ(caldron->imgHeight, 100);
    std::vector<TMapObjectRef> stands{caldron};
    for (const auto& [type, mx] : {std::pair{9, 8}, {10, 14}, {12, 20}, {17, 25}}) {
        stands.push_back(map.AddObject(type, float(mx), 16, 0));
    }
    for (int i = 0; i < 57; ++i) {
        for (const auto& obj : stands) obj->Logic();
    }
    ExpectGolden(shot(stands), "cauldron_and_stands");

    const auto ice = std::static_pointer_cast<TIceCreamMaker>(map.AddObject(7, 12, 16, 0));
    ice->finishedSupply = 1;
    ice->warningPulse = TSineCounter::Create(0, 255, 1, 0);
    auto pulse = [&](float angle) {
        ice->warningPulse->SetCounter(angle);
        ice->showExclamation = 1;
        return shot({ice});
    };
    const plat::PixmapPtr dark = pulse(270);   // red 0
    const plat::PixmapPtr middle = pulse(0);   // red 127
    const plat::PixmapPtr bright = pulse(90);  // red 255
    // Over the plank the red rises with the pulse (where it is not full already) and
    // nothing else changes.
    const int px = int(ice->sx) - 3 + 40, py = int(ice->sy) - 4 + 20;
    int rising = 0, others = 0;
    for (int y = py - 14; y <= py + 14; ++y) {
        for (int x = px - 54; x <= px + 54; ++x) {
            const std::uint32_t d = dark->ReadPixel(x, y), m = middle->ReadPixel(x, y),
                                b = bright->ReadPixel(x, y);
            const int rd = int((d >> 16) & 255u), rm = int((m >> 16) & 255u),
                      rb = int((b >> 16) & 255u);
            if (rm > rd + 10 && rb > rm + 10) ++rising;
            if ((d & 0xFFFFu) != (b & 0xFFFFu)) ++others;
        }
    }
    EXPECT_GT(rising, 20);
    EXPECT_EQ(others, 0);
    ice->warningPulse->SetCounter(90);
    ice->showExclamation = 1;
    ExpectGolden(shot({ice}), "ice_cream_pulse");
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
