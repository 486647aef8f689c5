/*
 * Drives one field through digging, sowing, growing, harvest and withering. AddSpecial starts the
 * sowing animation, and when Logic sees it end, SetPlant starts the growth timer, which
 * LogicNormal then advances as long as water and rodents allow. Clicks go through
 * GetAppropriatePlayerAction and StartAction, and what the bar sends comes back through
 * ReceivedObject. The state lives in objState, plant, life and several timers whose ratios also
 * choose the pictures. Drawing is split in two: DrawSpecial paints the soil and the youngest
 * plant, Draw the rest.
 */
#include "dize/objects/crop_field.h"

#include <algorithm>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/objects/object_keys.h"
#include "dize/objects/objects.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "framework/truncation.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/glow.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

// Builds an animation that plays through once. LeaveActive and Cycle are cleared before Start so
// that the timer goes inactive at its end, which Logic relies on to notice that sowing is over.
// The image count passed is the first strip plus the further names. Gives none when the image
// store or the first strip is missing, so callers must test the result.
QMAnimationRef MakeOnceAnimation(const char16_t* first, std::initializer_list<const char16_t*> more,
                                 int frames, int lengthMs, bool reset) {
    if (!imdb) return nullptr;
    const QMImageRef strip = imdb->FindImage(first);
    if (!strip) return nullptr;
    auto anim = strip->AddAnimation(nullptr, frames, static_cast<float>(lengthMs) / 1000.0f,
                                    static_cast<int>(more.size()) + 1);
    if (!anim) return nullptr;
    for (const char16_t* name : more) anim->AddAnimationImage(imdb->FindImage(name));
    if (anim->admin) {
        anim->admin->LeaveActive = 0;
        anim->admin->Cycle = 0;
        if (reset) anim->admin->Counter = 0;
        anim->admin->Start();
    }
    return anim;
}

void DrawSlot(const QMImageRef& picture, float x, float y) {
    if (picture) picture->Draw(x, y);
}

// Only the timer is stored, after a 1 or 0 that tells Load whether one follows; the pictures are
// rebuilt from their names.
void SaveFlaggedTimer(plat::Stream& stream, const QMAnimationRef& anim) {
    if (!anim) {
        stream.WriteInt(0);
        return;
    }
    stream.WriteInt(1);
    zqSaveTAnimation(&stream, anim->admin.get());
}

}  // namespace

bool TSoil::DigActive() const {
    return digAnim && digAnim->admin && digAnim->admin->Active != 0;
}

// Plant codes and product codes are numbered differently from 3 on: plant 3 yields product 5 and
// plant 5 yields product 3. A code outside the table yields 0.
int TSoil::ProductOfPlant(int plantCode) {
    static constexpr int kProducts[kPlantCount] = {0, 1, 2, 5, 6, 3, 4};
    return plantCode >= 0 && plantCode < kPlantCount ? kProducts[plantCode] : 0;
}

int TSoil::GetGrowthTime(int plantCode) {
    const int g = plantCode >= 0 && plantCode < kPlantCount ? growthTime[plantCode] : 0;
    const int gameType = TGameProgress::RunningGameType();
    const TGameProgress* progress = TGameProgress::Running();
    if (gameType == 3 && progress && progress->currentMonth == 5) {
        // The product is narrowed to float before truncation, and this affects the result: a
        // spread value of 10000 times 1.4f is just under 14000 as a double, rounds to 14000 as a
        // float and so truncates to 14000, not 13999.
        const float longer =
            static_cast<float>(static_cast<double>(1.4f) * SpreadRand(g, growthTimeVariance));
        return TruncateToInt32(longer);
    }
    // The very first level ignores the plant's own growth time and draws from one short range.
    if ((gameType == 0 || gameType == 1) && progress && progress->CurrentChapter == 1 &&
        progress->CurrentLevel == 1) {
        return plat::Rand(6000, 9000);
    }
    return SpreadRand(g, growthTimeVariance);
}

int TSoil::GetLifeCount(int plantCode) {
    const int l = plantCode >= 0 && plantCode < kPlantCount ? lifeCounter[plantCode] : 0;
    return SpreadRand(l, lifeCounterVariance);
}

// One filling is sized to last about as long as all harvests of the plant together: a growth time
// of 10000 with 3 harvests gives 30000 before the random spread.
int TSoil::GetWaterLevelLength(int plantCode) {
    if (plantCode < 0 || plantCode >= kPlantCount) return 0;
    return SpreadRand(growthTime[plantCode] * lifeCounter[plantCode], waterLevelLengthVariance);
}

// A ratio from 0.99 up to just under 1 matches no branch, so the third picture stays until the
// ratio reaches 1. That is the same limit GetAppropriatePlayerAction uses for the harvest, so the
// ripe picture never shows too early.
int TSoil::SetCorrectPlantImage() {
    if (plant < 1 || plant >= kPlantCount || !growth) {
        plantImage = nullptr;
        return 0;
    }
    const float r = growth->GetRatio();
    const auto& row = plantImages[static_cast<size_t>(plant)];
    if (r < 0.33f) {
        plantImage = row[0];
    } else if (r < 0.66f) {
        plantImage = row[1];
    } else if (r < 0.99f) {
        plantImage = row[2];
    } else if (r >= 1.0f) {
        plantImage = row[3];
    }
    return 0;
}

// Mode 1 is a fresh sowing and draws a new number of harvests; mode 2 follows a harvest and uses
// one up. With life 2, the first harvest leaves 1 and the plant regrows, the second leaves 0 and
// the field withers. The growth timer restarts with a newly drawn length either way. previousPlant
// keeps the code after withering, which GrowPlantFullyUp needs to bring the plant back.
int TSoil::SetPlant(int plantCode, int mode) {
    if (!growth) growth = std::make_shared<TAnimation>();
    plant = plantCode;
    previousPlant = plantCode;
    if (Game) {
        growth->Init(GetGrowthTime(plantCode), 1, 1, 0, 0);
        growth->Reset();
    }
    if (mode == 1) {
        life = GetLifeCount(plantCode);
    } else if (mode == 2) {
        --life;
        if (life < 1) {
            objState = objStateWithered;
            plant = plantNone;
            RaiseObjectHint(CHECK_SOIL_NOMORELIVES);
        }
    }
    SetCorrectPlantImage();
    return 0;
}

int TSoil::Logic() {
    CommonLogicCalls();
    switch (objState) {
        case 0:
            LogicNormal();
            break;
        case objStateBeingWatered:
            LogicBeingWatered();
            break;
        case objStateWithered:
            LogicWithered();
            break;
        default:
            break;
    }
    if (DigActive()) {
        digAnim->admin->Manage();
        if (digAnim->admin->Active == 0) {
            // The collision mask is drawn only in the tick in which the digging ends.
            if (const auto farm = TPlayShell::Farm(); farm && farm->map) {
                farm->map->DrawCollisionMask(TruncateToInt32(sx), TruncateToInt32(sy),
                                             shared_from_this());
            }
        }
        if (playedDiggingSound == 0 && digAnim->admin->GetRatio() < 0.74f) {
            PlayFarmSound(u"dig");
            playedDiggingSound = 1;
        }
    }
    if (sowAnim && sowAnim->admin && sowAnim->admin->Active != 0) {
        sowAnim->admin->Manage();
        // The plant code was set when sowing began; only now does it get its growth time and life.
        if (sowAnim->admin->Active == 0) {
            SetPlant(plant, 1);
            sowAnim = nullptr;
        }
    }
    if (broomAnim && broomAnim->admin) {
        broomAnim->admin->Manage();
        const auto pest = Rodent();
        // The rodent is driven off partway through the sweep, once the ratio is below one half.
        // Dropping the link lets the plant grow again, and clearing isScaringRodent releases the
        // heroine from this task. The local pest pointer keeps the rodent alive meanwhile.
        if (broomAnim->admin->GetRatio() < 0.5f && pest &&
            pest->rodentState == TRodent::rodentStateIdle) {
            pest->SetRunOffScreenState();
            rodent.reset();
            if (const auto farm = TPlayShell::Farm(); farm && farm->player) {
                farm->player->isScaringRodent.reset();
            }
            PlayFarmSound(u"broom");
        }
        if (broomAnim->IsFinished() != 0) broomAnim = nullptr;
    }
    ppy = objState == objStateWithered ? sy - 15 : sy + 15;
    return 0;
}

// Growth stops at the warning level, but the water keeps draining, so a thirsty plant stands still
// for a while before it dies. A rodent also halts growth without halting the loss of water.
int TSoil::LogicNormal() {
    if (DigActive() || !growth) return 0;
    // AddSpecial drops the old water timer, so the first tick after sowing makes one with a length
    // drawn for the new plant.
    if (!waterLevel) {
        waterLevel = std::make_shared<TAnimation>();
        waterLevel->Init(GetWaterLevelLength(plant), 0, 0, 0, 0);
        waterLevel->Start();
    }
    const int gameType = TGameProgress::RunningGameType();
    const TGameProgress* progress = TGameProgress::Running();
    const bool needWater = gameType == 3 || (progress && progress->soilNeedWater != 0);
    const bool wet = waterLevel->GetRatio() > CHECK_WATER_LEVEL_WARNING;
    const bool free = !Rodent();
    if (free && (gameType == 3 ? wet : (!needWater || wet))) growth->Manage();
    SetCorrectPlantImage();
    // A ripe plant no longer uses water and so cannot dry out while it waits for the harvest.
    if (growth->GetRatio() < 1.0f && needWater && plant != plantNone) {
        waterLevel->Manage();
        if (waterLevel->GetRatio() == 0.0f) {
            objState = objStateWithered;
            plant = plantNone;
            RaiseObjectHint(CHECK_SOIL_DRIEDUP);
        }
    }
    return 0;
}

// LogicNormal does not run in this state, so neither growth nor water advances until the watering
// timer has run down.
int TSoil::LogicBeingWatered() {
    if (!waterCounter) {
        objState = 0;
        return 0;
    }
    waterCounter->Manage();
    if (waterCounter->GetRatio() == 0.0f) {
        waterCounter->Active = 0;
        objState = 0;
    }
    return 0;
}

// Draws a new length for the present plant as well as refilling. It also sets the state to normal,
// so a caller wanting another state must set it afterwards.
int TSoil::FillWithWater() {
    if (!waterLevel) waterLevel = std::make_shared<TAnimation>();
    waterLevel->Init(GetWaterLevelLength(plant), 0, 0, 0, 0);
    waterLevel->Reset();
    objState = 0;
    return 0;
}

// The order of the tests is the priority. A rodent rules out everything except action 13, and a
// box with contents 10 in the bar comes before the harvest, even on a ripe field. The harvest also
// needs an empty box to go into.
int TSoil::GetAppropriatePlayerAction(int mode) {
    const auto farm = TPlayShell::Farm();
    const TContainerRef bar = farm ? farm->container : nullptr;
    if (Rodent()) return bar && bar->HasBoxWithContents(11) ? 13 : 0;
    if (mode == 0) {
        if (bar && bar->HasBoxWithContents(10) && growth) return 10;
        if (plant != plantNone && growth && growth->GetRatio() >= 1.0f) {
            return bar && bar->GetEmptyBox() != -1 ? 7 : 0;
        }
        return 0;
    }
    if (mode == 1) return plant == plantNone ? 6 : 0;
    return 0;
}

int TSoil::StartAction(int how) {
    const auto farm = TPlayShell::Farm();
    const TContainerRef bar = farm ? farm->container : nullptr;
    if (!bar) return 0;
    if (how == 1 || how == 2) {
        // At most one bucket (resting in the bar) or one broom (in any state) goes,
        // looked for from the third slot to the first.
        const int wanted = how == 1 ? TItem::contentsWater : TItem::contentsBroom;
        for (int slot = TContainer::kSlots - 1; slot >= 0; --slot) {
            const TItemRef item = bar->items[static_cast<size_t>(slot)];
            if (!item || item->contents != wanted) continue;
            if (how == 1 && item->itemState != TItem::itemStateInContainer) continue;
            bar->SendItem(slot, TruncateToInt32(sx), TruncateToInt32(sy), shared_from_this(), 0);
            item->isFlyingTowardsObject = 1;
            break;
        }
        return 0;
    }
    // The harvest, into the first empty crate at rest; without one the crop stays.
    const int slot = bar->GetEmptyBox();
    if (slot < 0 || slot >= TContainer::kSlots) return 0;
    const TItemRef item = bar->items[static_cast<size_t>(slot)];
    if (!item) return 0;
    // The crate is marked as waiting first, so that it no longer counts as one at rest. The flight
    // takes plantImage and the product is read from plant before SetPlant runs, because SetPlant
    // changes the picture and, on the last harvest, clears the plant. Ripeness is not tested here
    // and must be settled before the call.
    item->itemState = TItem::itemStateWaitForIncomingObject;
    const auto effects = TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr;
    const TEffectRef flight =
        effects ? effects->StartFlyImageTowardsContainer(sx, sy, item->sx, item->sy, plantImage)
                : nullptr;
    effect = flight;
    item->effect = flight;
    item->contents2 = ProductOfPlant(plant);
    SetPlant(plant, 2);
    return 0;
}

int TSoil::ReceivedObject(int what) {
    // Water that arrives while a rodent sits here has no effect. On a withered field it restarts
    // the watering timer and splashes, but the state stays withered.
    if (!Rodent() && what == 103) {
        if (!waterCounter) {
            waterCounter = std::make_shared<TAnimation>();
            waterCounter->Init(kWateringMs, 0, 0, 0, 0);
        }
        waterCounter->Reset();
        if (objState != objStateWithered) {
            // FillWithWater resets the state to normal, so the watered state has to be set after
            // it.
            FillWithWater();
            objState = objStateBeingWatered;
        }
        if (ShouldPlaySound != 0) PlayFarmSound(u"splash");
    } else if (Rodent() && what == 104 && !broomAnim) {
        MakeBroomAnimation();
    }
    // Set again after every delivery, so clearing the flag silences just one.
    ShouldPlaySound = 1;
    return 0;
}

// Setting plant at once makes the field count as taken during the sowing, so a second call does
// nothing. The result is 0 in both cases. Clearing objState is what turns a withered field back
// into a usable one.
int TSoil::AddSpecial(int plantCode) {
    if (plant != plantNone || DigActive()) return 0;
    if (plantCode < 0 || plantCode >= kPlantCount) return 0;
    plant = plantCode;
    previousPlant = plantCode;
    MakeSowAnimation();
    waterLevel = nullptr;
    objState = 0;
    return 0;
}

int TSoil::MakeSowAnimation() {
    sowAnim = MakeOnceAnimation(u"animSowing1.png",
                                {u"animSowing2.png", u"animSowing3.png", u"animSowing4.png"}, 61,
                                kSowingMs, true);
    return 0;
}

int TSoil::MakeBroomAnimation() {
    broomAnim = MakeOnceAnimation(u"animBroom1.png", {u"animBroom2.png", u"animBroom3.png"}, 31,
                                  kBroomMs, false);
    return 0;
}

int TSoil::CanBeInfectedByRodent() {
    return !Rodent() && plant != plantNone && objState != objStateWithered ? 1 : 0;
}

// Works from previousPlant, so it also revives a withered field; one that was never sown is left
// alone. Putting the counter at the full length of its phase makes the ratio 1, which
// SetCorrectPlantImage turns into the ripe picture. Life gets the plant's plain count, without the
// random spread of a normal sowing.
int TSoil::GrowPlantFullyUp() {
    if (previousPlant == plantNone || !growth) return 0;
    plant = previousPlant;
    growth->Counter = growth->Length[static_cast<size_t>(growth->CurrentPhase)];
    SetCorrectPlantImage();
    objState = 0;
    life = lifeCounter[static_cast<size_t>(plant)];
    if (!waterLevel) {
        waterLevel = std::make_shared<TAnimation>();
        waterLevel->Init(GetWaterLevelLength(plant), 0, 0, 0, 0);
        waterLevel->Start();
    } else {
        waterLevel->Reset();
    }
    waterLevel->Manage();
    if (const auto effects = TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr)
        effects->StartPlantGrow(sx, sy);
    return 0;
}

int TSoil::UpdateHarvestPosition() {
    harvestX = sx + 15;
    harvestY = sy + 40;
    ppy = sy + 15;
    // The rodent sits on the field, so it has to move along with it.
    if (const auto pest = Rodent()) {
        pest->sx = sx;
        pest->sy = sy;
    }
    // Field and cloud point at each other. Both ends of the old link are cut before the new place
    // is searched, or a cloud left behind would still name this field.
    if (const auto cloud = associatedCloud.lock()) cloud->associatedSoil.reset();
    associatedCloud.reset();
    const auto farm = TPlayShell::Farm();
    if (farm && farm->map) {
        const auto found = std::dynamic_pointer_cast<TMagicCloud>(farm->map->GetObjectAtMapPosition(
            TruncateToInt32(mx), TruncateToInt32(my), objTypeMagicCloud));
        if (found) {
            associatedCloud = found;
            found->associatedSoil = std::static_pointer_cast<TSoil>(shared_from_this());
        }
    }
    return 0;
}

// The soil stays hidden while the digging ratio is at least one half. Only the first growth
// picture is drawn here; DrawNormal skips it and draws the later ones. The shift of sy must last
// until DrawTutorialGlowSpecial has run, since that reads sx and sy itself.
int TSoil::DrawSpecial() {
    sy += 16;
    const float x = sx;
    const float y = sy;
    if (!(DigActive() && digAnim->admin->GetRatio() >= 0.5f)) DrawSlot(image, x, y);
    if (plantImage && plant >= 1 && plant < kPlantCount &&
        plantImage == plantImages[static_cast<size_t>(plant)][0]) {
        plantImage->Draw(x, y);
    }
    if (objState == objStateWithered && imgs) DrawSlot(imgs->plantWithered, x, y + 10);
    if (plant == plantNone) DrawTutorialGlowSpecial();
    sy -= 16;
    return 0;
}

int TSoil::Draw() {
    DrawNormal();
    DrawTutorialGlow();
    return 0;
}

// Digging, sowing and the grown plant exclude one another, while the rodent's icon and the broom
// go on top of whichever is shown. DrawTutorialGlow calls this a second time in the same frame, so
// it must not advance any timer.
int TSoil::DrawNormal() {
    sy += 16;
    const float x = sx;
    const float y = sy;
    CommonDrawCalls();
    if (DigActive()) {
        digAnim->Draw(x + 60, y - 55);
    } else if (sowAnim && sowAnim->admin && sowAnim->admin->Active != 0) {
        sowAnim->Draw(x + 30, y);
    } else {
        if (objState == objStateBeingWatered && waterCounter && imgs && imgs->puddle) {
            // The puddle fades with the watering timer; alpha is global drawing state and has to
            // go back to 1 for what follows.
            plat::SetAlpha(waterCounter->GetRatio());
            imgs->puddle->Draw(x, y + 12);
            plat::SetAlpha(1);
        }
        if (plant != plantNone) {
            if (plantImage && plant < kPlantCount &&
                plantImage != plantImages[static_cast<size_t>(plant)][0]) {
                plantImage->Draw(x, y);
            }
            if (waterLevel && waterLevel->GetRatio() < CHECK_WATER_LEVEL_WARNING) {
                if (imgs) DrawSlot(imgs->needWater, x, y - 10);
                // The hint only asks to be shown; what it changes waits for the tick.
                RaiseObjectHint(CHECK_SOIL_THIRSTY);
            }
        }
    }
    if (const auto pest = Rodent(); pest && pest->rodentState == TRodent::rodentStateIdle && imgs) {
        DrawSlot(imgs->iconRodent, x, y);
    }
    if (broomAnim) broomAnim->Draw(x + 80, y - 50);
    sy -= 16;
    return 0;
}

namespace {

// Gives the glow only to the field the tutorial currently points at, and none at all in game type
// 3.
std::shared_ptr<QMGlow> GlowFor(TMapObject* field) {
    if (TGameProgress::RunningGameType() == 3) return nullptr;
    const auto shell = TPlayShell::Current;
    if (!shell) return nullptr;
    auto glow = shell->TutorialGlow();
    if (!glow || shell->TutorialGlowObject().get() != field) return nullptr;
    return glow;
}

}  // namespace

// Whatever is drawn between the two glow calls is what glows, so the field is drawn again there
// and the calls must stay paired.
int TSoil::DrawTutorialGlow() {
    if (const auto glow = GlowFor(this)) {
        glow->Process1_StartGlow();
        DrawNormal();
        glow->Process2_EndGlow();
    }
    return 0;
}

int TSoil::DrawTutorialGlowSpecial() {
    if (const auto glow = GlowFor(this)) {
        glow->Process1_StartGlow();
        if (!DigActive()) DrawSlot(image, sx, sy);
        glow->Process2_EndGlow();
    }
    return 0;
}

// The record has no field names or lengths, so Load must read the same values in this very order.
int TSoil::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    stream->WriteInt(plant);
    zqSaveTAnimation(stream.get(), growth.get());
    stream->WriteInt(harvestStage);
    stream->WriteInt(associatedContainer);
    zqSaveTAnimation(stream.get(), waterCounter.get());
    zqSaveTAnimation(stream.get(), waterLevel.get());
    stream->WriteInt(previousPlant);
    stream->WriteInt(life);
    SaveFlaggedTimer(*stream, digAnim);
    SaveFlaggedTimer(*stream, sowAnim);
    SaveFlaggedTimer(*stream, broomAnim);
    // A cloud is saved by its present key, and as no link once it has left the farm.
    objectkeys::WriteLink(*stream, associatedCloud.lock());
    return 0;
}

int TSoil::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    if (objState != 0 && objState != objStateBeingWatered && objState != objStateWithered) {
        throw DamagedRecordError();
    }
    if (finishedSupply != 0) throw DamagedRecordError();
    plant = ReadIntInRange(*stream, 0, kPlantCount - 1);
    growth = zqLoadTAnimation(stream.get());
    // Two fields the record keeps that play never changes.
    harvestStage = ReadIntInRange(*stream, 0, 0);
    associatedContainer = ReadIntInRange(*stream, -1, -1);
    waterCounter = zqLoadTAnimation(stream.get());
    waterLevel = zqLoadTAnimation(stream.get());
    previousPlant = ReadIntInRange(*stream, 0, kPlantCount - 1);
    // The harvests left: at most a quarter over the longest-lived plant's count, and a
    // harvest below the last leaves the field withered at 0 or just under.
    const int mostLife = *std::max_element(lifeCounter.begin(), lifeCounter.end());
    life = ReadIntInRange(*stream, -1, mostLife + mostLife / 4 + 1);
    if (ReadIntInRange(*stream, 0, 1) == 1) {
        auto timer = zqLoadTAnimation(stream.get());
        // The timer is read even when there is no digAnim to hold it, otherwise all later fields
        // would be read from the wrong place.
        if (digAnim) digAnim->admin = timer;
    }
    if (ReadIntInRange(*stream, 0, 1) == 1) {
        // The animation is made first for its pictures, then its fresh timer is replaced by the
        // saved one, so sowing goes on where it stopped.
        MakeSowAnimation();
        auto timer = zqLoadTAnimation(stream.get());
        if (sowAnim) sowAnim->admin = timer;
    } else {
        sowAnim = nullptr;
    }
    if (ReadIntInRange(*stream, 0, 1) == 1) {
        MakeBroomAnimation();
        auto timer = zqLoadTAnimation(stream.get());
        if (broomAnim) broomAnim->admin = timer;
    } else {
        broomAnim = nullptr;
    }
    // The picture is not in the record; it follows from the plant and growth just loaded.
    SetCorrectPlantImage();
    associatedCloud.reset();
    if (String cloudKey; objectkeys::ReadLink(*stream, cloudKey))
        associatedCloud = std::dynamic_pointer_cast<TMagicCloud>(objectkeys::Find(cloudKey));
    // Keeps a field saved in the middle of digging from playing the sound again.
    playedDiggingSound = 1;
    return 0;
}
