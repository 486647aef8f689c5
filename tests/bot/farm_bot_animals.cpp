#include "farm_bot_player.h"

namespace bot::play {

bool Player::ChaseRodents() {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    for (const auto& field : Fields()) {
        // Only a rodent sitting on the field is swept off.
        const auto rodent = field->Rodent();
        if (!rodent || rodent->rodentState != TRodent::rodentStateIdle || field->broomAnim)
            continue;
        if (bar.HasBoxWithContents(11)) {
            broomTries_ = 0;
            broomTryAt_.reset();
            seedTries_ = 0;
            return ClickObject(field);
        }
        if (bar.GetFreeItem() == -1) return false;
        // A stand that has given no broom after a few tries is left for a while, so that
        // the rest of the farm goes on, and then tried again: left for the level, the
        // rodents kept every field they sat on (three clicks refused within a second at
        // 42 s, the strawberries withered under them until the end of the level).
        if (auto stand = FindObject(TMapObject::objTypeBroom)) {
            // A click counts as a try once she has had time to act on the last: three
            // clicks within half a second, before she set off, gave the stand up for 30 s
            // and the rodent the field.
            if (clock_->MilliSecs() - broomClickMs_ < kBroomRetryMs) {
                wait_ = 10;
                return true;
            }
            if (broomTries_ >= 3) {
                broomTries_ = 0;
                GiveUp(stand.get());
                return false;
            }
            if (GivenUp(stand.get())) return false;
            // Clicks refused where she stands are one try: the step aside takes her to
            // another spot to click from. Counted each, three refusals at the stand's
            // back gave it up just as she stepped aside, and a rodent ate the last corn
            // of the level meanwhile (expert 3.4, seed 1: 111 s against 64 and 73).
            const std::pair<int, int> here(static_cast<int>(farm->player->sx),
                                           static_cast<int>(farm->player->sy));
            if (here != broomTryAt_) ++broomTries_;
            broomTryAt_ = here;
            broomClickMs_ = clock_->MilliSecs();
            return ClickObject(stand);
        }
        if (Offered(TMapObject::objTypeBroom, false))
            return PlanBuyObject(TDizeShop::kPageMakers, u"shopbroom",
                                 TDizeShop::PRICE_MACHINE_BROOM, "broom stand");
        return false;
    }
    // A level with rodents gets its broom stand before the first of them comes, as the
    // start of chapter 2 tells: bought at the first rodent on a field, the stand cost a
    // trip to the shop in the middle of whichever level a rodent first came in time, and
    // that level took half as long again as with the stand already there.
    if (farm->rodents && !farm->rodents->IsEmpty() && !FindObject(TMapObject::objTypeBroom) &&
        Offered(TMapObject::objTypeBroom, false))
        return PlanBuyObject(TDizeShop::kPageMakers, u"shopbroom", TDizeShop::PRICE_MACHINE_BROOM,
                             "broom stand");
    return false;
}

bool Player::Water(std::map<int, int>& wanted) {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    const bool bucket = bar.HasBoxWithContents(10) != 0;
    bool needed = false;
    // A peacock that asks for water, if feathers are wanted or it stands in the way:
    // a thirsty peacock takes every click on the tiles it stands on.
    bool inTheWay = false;
    for (const auto& object : farm->map->StoreSnapshot()) {
        auto* peacock = dynamic_cast<TPeacock*>(object.get());
        if (!peacock || peacock->animalState != TAnimal::animalStateNeedWater) continue;
        for (int c = 0; c < object->tileWidth; ++c)
            for (int r = 0; r < object->tileHeight; ++r) {
                const auto there = farm->map->GetObjectAtMapPosition(
                    static_cast<int>(object->mx) + c, static_cast<int>(object->my) + r, -1);
                if (there && there != object && there->objType != TMapObject::objTypePeacock)
                    inTheWay = true;
            }
    }
    // Feathers lying about count: each watering walks to the well and back, and with the
    // line's feather wanted she watered the peacocks again and again while five feathers
    // lay on the farm and no seed went into the empty fields for 170 s.
    // One that no click reaches does not: a thirsty peacock standing on the planks' last
    // feather took every click there, and she stood idle beside both for 35 s (expert 3.2).
    int feathersShort = wanted[TItem::contents2Feather];
    for (const auto& object : farm->map->StoreSnapshot())
        if (object->objType == TMapObject::objTypeFeather && !GivenUp(object.get()) &&
            AimAt(object))
            --feathersShort;
    if (feathersShort > 0 || inTheWay) {
        for (const auto& object : farm->map->StoreSnapshot()) {
            auto* peacock = dynamic_cast<TPeacock*>(object.get());
            if (!peacock || peacock->animalState != TAnimal::animalStateNeedWater ||
                GivenUp(object.get()))
                continue;
            needed = true;
            if (bucket) {
                if (const auto aim = AimAt(object)) {
                    // Noted like any click on an object, so that a peacock she cannot
                    // reach is given up and the rest of the farm goes on (she clicked
                    // one at the farm's edge for the rest of the level, a feather for
                    // the planks lying beside her).
                    PlanPointAndClick(aim->first, aim->second);
                    clicked_ = object.get();
                    return true;
                }
            }
        }
    }
    // A field whose water sign shows, while its crop still grows.
    const TGameProgress* progress = Progress();
    if (progress && progress->soilNeedWater) {
        for (const auto& field : Fields()) {
            if (field->plant == TSoil::plantNone || !field->growth || !field->waterLevel ||
                field->growth->GetRatio() >= 1.0f || field->objState != 0 || field->Rodent())
                continue;
            if (field->waterLevel->GetRatio() > 0.45f) continue;
            needed = true;
            if (bucket && ClickObject(field)) return true;
        }
    }
    if (needed && !bucket && bar.GetFreeItem() != -1) {
        if (auto well = FindObject(TMapObject::objTypeWell); well && ClickObject(well)) return true;
    }
    return false;
}

bool Player::ServeAnimals(std::map<int, int>& wanted) {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    // Feathers lying on the farm, for the planks' customers only: the barn gives a feather
    // for a customer in line to nobody, and such feathers filled the bar again and again
    // while the hen on the planks' eggs waited for corn (extra 6.5). The feathers of a big
    // feather on the planks count: counted out, the pair's second feather lay beside her
    // for 230 s, both peacocks thirsty, and she stood idle (extra 7.3, seed 5).
    int peacocks = 0;
    std::map<int, int> planks = OnPlanks(), inBar = InBar();
    int feathersForPlanks = planks[TItem::contents2Feather] - inBar[TItem::contents2Feather];
    if (FindObject(TMapObject::objTypeCaldron))
        feathersForPlanks +=
            TCaldron::caldronReq * std::max(0, planks[TItem::contents2Feather + 100] -
                                                   inBar[TItem::contents2Feather + 100]);
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (object->objType == TMapObject::objTypePeacock) ++peacocks;
        if (object->objType != TMapObject::objTypeFeather) continue;
        if (wanted[TItem::contents2Feather] <= 0 || feathersForPlanks <= 0 ||
            bar.GetFreeItem() == -1 || GivenUp(object.get()))
            continue;
        if (const auto aim = AimAt(object)) {
            PlanPointAndClick(aim->first, aim->second);
            clicked_ = object.get();
            return true;
        }
    }
    // Two peacocks while feathers are wanted: a peacock gives its feather only after it has
    // asked for water, at a time of its own, and with one the level's last feather waited
    // for its thirst (expert 2.5, seed 2: 10 s at the crates with nothing else to do).
    if (peacocks < TDizeShop::PEACOCK_MAX && wanted[TItem::contents2Feather] >= peacocks &&
        Offered(TMapObject::objTypePeacock, false) &&
        PlanBuyObject(TDizeShop::kPageAnimals, u"shoppeacock", TDizeShop::PRICE_ANIMAL_PEACOCK,
                      "peacock"))
        return true;
    const int money = Progress() ? Progress()->Score : 0;
    int sheep = 0;
    for (const auto& object : farm->map->StoreSnapshot())
        if (object->objType == TMapObject::objTypeSheep) ++sheep;
    // A second sheep as soon as more wool is wanted than one sheep grows at a time, before
    // the first is tended: bought only once the shearing left her idle, the second sheep
    // came when a single wool was left, and the last wool of a level waited half a minute
    // and more for the one coat to grow again.
    if (sheep > 0 && sheep < kMostSheep && wanted[TItem::contents2Wool] > sheep &&
        money >= TDizeShop::PRICE_ANIMAL_SHEEP + kMoneyKept &&
        Offered(TMapObject::objTypeSheep, false) &&
        PlanBuyObject(TDizeShop::kPageAnimals, u"shopsheep", TDizeShop::PRICE_ANIMAL_SHEEP,
                      "sheep"))
        return true;
    // A product off an animal's plank is picked up for the planks' customers or for a
    // product made of it, as in the clicks ahead; one only a customer in line asks for
    // stays on its plank: the barn gives it to nobody, and the can of milk of the fifth
    // customer went with the planks' eggs, and another took the cow 60 s (relaxed 5.5,
    // seed 6).
    std::map<int, int> forNow = ForPickUp();
    for (const auto& object : farm->map->StoreSnapshot()) {
        auto* animal = dynamic_cast<TAnimal*>(object.get());
        if (!animal || object->objType != TMapObject::objTypeSheep) continue;
        if (wanted[TItem::contents2Wool] <= 0) continue;
        // The wool on the plank into the bar, or the woolly sheep shorn.
        if (forNow[TItem::contents2Wool] > 0 &&
            PlanCollect(animal->FSX, animal->FSY, animal->FSW, animal->FSH, *object))
            return true;
        if (animal->animalState == TAnimal::animalStateReadyForShave &&
            RoomWhileKept(TItem::contents2Wool) && ClickObject(object))
            return true;
    }
    // The cows: their milk off the plank; wheat first into the trough of the cow nearest
    // to a can, so that portions spread over the cows do not leave every can unmade.
    int cows = 0;
    std::vector<std::pair<int, TMapObjectRef>> hungry;
    for (const auto& object : farm->map->StoreSnapshot()) {
        auto* animal = dynamic_cast<TCow*>(object.get());
        if (!animal) continue;
        ++cows;
        if (wanted[TItem::contents2MilkCan] <= 0) continue;
        if (forNow[TItem::contents2MilkCan] > 0 &&
            PlanCollect(animal->FSX, animal->FSY, animal->FSW, animal->FSH, *object))
            return true;
        if (animal->supplyWheat < TAnimal::cowEatReq && PortionsToNextCan(*animal) > 0)
            hungry.emplace_back(PortionsToNextCan(*animal), object);
    }
    std::stable_sort(hungry.begin(), hungry.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (bar.HasBoxWithContents(4))
        for (const auto& [portions, cow] : hungry)
            if (ClickObject(cow)) return true;
    // The hen: corn into her bowl on the coop's right, her eggs from the nest on its left
    // while she is not laying (she pecks a hand in her nest then).
    // Her clicks on the coop are noted like any click on an object, so that a coop she
    // cannot reach is given up for a while: the corn's bowl clicked from beside it for
    // the rest of the level, the goods in her full bar never reached the barn.
    const auto coop = FindObject(TMapObject::objTypeChicken);
    if (coop && wanted[TItem::contents2Eggs] > 0 && !GivenUp(coop.get())) {
        auto& hen = static_cast<TChicken&>(*coop);
        if (coop->finishedSupply > 0 && bar.GetFreeItem() != -1 &&
            forNow[TItem::contents2Eggs] > 0 &&
            hen.animalState != TChicken::animalStateLayingEggs &&
            hen.animalState != TChicken::animalStatePeckingPlayer) {
            // A hand in the nest brings the hen running to peck it, and a peck takes the
            // eggs back: she goes to the nest first, and reaches in once the hen is at the
            // far side of the coop (or has kept her waiting long enough).
            const TPlayer& heroine = *farm->player;
            // She stands at the nest where the game ends her walk to it: clear of the bars.
            const int standX = static_cast<int>(coop->harvestX);
            const int standY = static_cast<int>(TFarmplay::ObjectWalkPointY(
                float(standX), float(static_cast<int>(coop->harvestY))));
            const bool atNest =
                std::fabs(heroine.sx - static_cast<float>(standX)) < 6 &&
                std::fabs(heroine.sy + TPlayer::collisionModifyY - static_cast<float>(standY)) < 6;
            const bool ground =
                standX > TFarmplay::kFieldLeft && standX < TFarmplay::kFieldRight &&
                standY > TFarmplay::kFieldTop && standY < TFarmplay::kFieldBottom &&
                !farm->map->GetObjectAtScreenPos(standX + 1, standY + 1, -1, -1, -1);
            const bool henAway = hen.sx + hen.cx >= coop->sx + 30;
            if (!atNest && ground && eggWaits_ == 0) {
                ++eggWaits_;
                PlanPointAndClick(standX, standY);
                return true;
            }
            if (atNest && !henAway && eggWaits_ < kMostEggWaits) {
                ++eggWaits_;
                wait_ = 10;
                return true;
            }
            if (const auto aim = AimAtSide(coop, false)) {
                eggWaits_ = 0;
                PlanPointAndClick(aim->first, aim->second);
                clicked_ = coop.get();
                return true;
            }
        }
        if (hen.supplyCorn < TAnimal::chickenEatReq && bar.HasBoxWithContents(5)) {
            if (const auto aim = AimAtSide(coop, true)) {
                PlanPointAndClick(aim->first, aim->second);
                clicked_ = coop.get();
                return true;
            }
        }
    }
    // More cows, while the money lasts, when the orders want more cans than one cow gives
    // in good time (the first is bought by BuyMissing).
    const bool moreCows = cows > 0 && cows < kMostCows &&
                          wanted[TItem::contents2MilkCan] > kCansPerCow * cows &&
                          money >= TDizeShop::PRICE_ANIMAL_COW + kMoneyKept;
    if (moreCows && Offered(TMapObject::objTypeCow, false))
        return PlanBuyObject(TDizeShop::kPageAnimals, u"shopcow", TDizeShop::PRICE_ANIMAL_COW,
                             "cow");
    return BuyMissing(wanted);
}

bool Player::BuyMissing(const std::map<int, int>& wanted) {
    // Bought before the watering and the care of the farm: at the hen's first level the
    // egg is the longest chain (three portions of corn, then the laying), and with the
    // hen bought only once the watering left her idle the egg came at 125 s on two seeds
    // and at 69 s on the one whose bar held corn (relaxed 4.2).
    struct Animal {
        int objType, product;
        const char16_t* button;
        int price;
        const char* name;
    };
    static constexpr Animal kAnimals[] = {
        {TMapObject::objTypeChicken, TItem::contents2Eggs, u"shopchicken",
         TDizeShop::PRICE_ANIMAL_CHICKEN, "chicken"},
        {TMapObject::objTypeCow, TItem::contents2MilkCan, u"shopcow", TDizeShop::PRICE_ANIMAL_COW,
         "cow"},
        {TMapObject::objTypeSheep, TItem::contents2Wool, u"shopsheep",
         TDizeShop::PRICE_ANIMAL_SHEEP, "sheep"},
    };
    for (const Animal& animal : kAnimals)
        if (CountOf(wanted, animal.product) > 0 && !FindObject(animal.objType) &&
            Offered(animal.objType, false))
            return PlanBuyObject(TDizeShop::kPageAnimals, animal.button, animal.price, animal.name);
    return false;
}

}  // namespace bot::play
