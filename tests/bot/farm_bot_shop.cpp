#include "farm_bot_player.h"

namespace bot::play {

bool Player::Obtainable(int code) const {
    // The maker of every product that no field grows, with the shop page it is on.
    static constexpr std::pair<int, int> kMakers[] = {
        {7, TMapObject::objTypePeacock},       {8, TMapObject::objTypeCow},
        {9, TMapObject::objTypeSheep},         {10, TMapObject::objTypeChicken},
        {11, TMapObject::objTypePieMaker},     {12, TMapObject::objTypeSweaterMaker},
        {13, TMapObject::objTypeIceCreamMaker}};
    if (code > 100) {
        return (FindObject(TMapObject::objTypeCaldron) ||
                Offered(TMapObject::objTypeCaldron, false)) &&
               Obtainable(code - 100);
    }
    if (const Product* crop = CropOfProduct(code)) {
        for (const auto& field : Fields())
            if (field->plant == crop->plant) return true;
        return Offered(crop->plant, true);
    }
    for (const auto& [product, maker] : kMakers)
        if (product == code) return FindObject(maker) || Offered(maker, false);
    return false;
}

bool Player::Offered(int buys, bool seeds) {
    for (const auto& page : shoppages::kPages) {
        if (page.seeds != seeds) continue;
        for (int i = 0; i < page.count; ++i)
            if (page.items[i].buys == buys && TDizeShop::IsUnlocked(page.items[i])) return true;
    }
    return false;
}

bool Player::PlanBuySeeds(const Product& crop) {
    TGameProgress* progress = Progress();
    if (!progress || progress->Score < 2000 || seedTries_ >= 6) return false;
    ++seedTries_;
    const String button = crop.shopButton;
    const int plant = crop.plant;
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"shop")); }, 20);
    // The shop opens on the page it was left at: the seeds' tab first.
    Plan(
        [this] {
            const auto& shop = gameplay->DizeShop;
            if (shop && shop->active && shop->MenuPages)
                ClickButton(shop->MenuPages->FindButton(TDizeShop::kPageSeeds));
        },
        5);
    // The items grow in one after the other; the bag's button once it is there.
    Plan(
        [this, button] {
            const auto& shop = gameplay->DizeShop;
            if (!shop || !shop->active || !shop->MenuCrops) return;
            const TButtonRef b = shop->MenuCrops->FindButton(button);
            if (b && !b->Disabled) ClickButton(b);
        },
        120);
    Plan(
        [this, plant, &crop] {
            // Bought when the bag's gauge shows it full.
            // Only a refused purchase counts against the bound: six bags bought in one
            // long level used it up, and the strawberries and melons on the planks were
            // never sown again.
            if (level_ && Progress() && Progress()->numCrops[static_cast<size_t>(plant)] > 0) {
                level_->bought.push_back(std::string(crop.name) + " seeds");
                --seedTries_;
            }
            const auto& shop = gameplay->DizeShop;
            if (shop && shop->active && shop->Menu)
                ClickButton(shop->Menu->FindButton(u"shopclose"));
        },
        30);
    return true;
}

bool Player::PlanSowing(const std::shared_ptr<TSoil>& field, const Product& crop) {
    TGameProgress* progress = Progress();
    if (!progress) return false;
    if (progress->numCrops[static_cast<size_t>(crop.plant)] <= 0) return PlanBuySeeds(crop);
    if (!gameGUI->showCropsMenu) Plan([this] { ClickButton(gameGUI->btnCrops); }, 70);
    const String button = crop.seedButton;
    Plan(
        [this, button] {
            if (gameGUI->cropsMenu) ClickButton(gameGUI->cropsMenu->FindButton(button));
        },
        5);
    Plan([this, field] { ClickObject(field); }, 5);
    // The seed goes back out of the hand.
    PlanDropPointer(&TPlayer::isShowingPlantPointer, 5);
    return true;
}

bool Player::PlanBuyObject(const char16_t* page, const char16_t* button, int price,
                           const char* name) {
    TGameProgress* progress = Progress();
    // What found no room once in this level finds none again (the farm only fills up),
    // and buying it again and again used up the purchases a powder jar needed (relaxed
    // 6.2: a second cow bought and given back three times, the pie maker stood still).
    if (!progress || progress->Score < price || givenBack_ >= 3) return false;
    if (noRoomFor_.count(name)) {
        // Room made for it: the field is gone from under the footprint, and it is bought
        // again; else a field the level does not need is cleared for it first.
        if (!roomMade_ || FieldOn(*roomMade_)) return PlanRoomFor(name);
        noRoomFor_.erase(name);
    }
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"shop")); }, 20);
    Plan(
        [this, page] {
            const auto& shop = gameplay->DizeShop;
            if (shop && shop->active && shop->MenuPages)
                ClickButton(shop->MenuPages->FindButton(page));
        },
        150);
    Plan(
        [this, page, button, name] {
            const auto& shop = gameplay->DizeShop;
            if (!shop || !shop->active) return;
            const TMenuRef menu =
                String(page) == TDizeShop::kPageAnimals ? shop->MenuAnimals : shop->MenuMakers;
            const TButtonRef b = menu ? menu->FindButton(button) : nullptr;
            if (b && !b->Disabled) {
                ClickButton(b);
                placing_ = name;
                placeNext_ = 0;
                placeOffset_.reset();
                heldWorkAt_.reset();
                heldDeliverAt_.reset();
                placeWait_ = 20;
            } else if (shop->Menu) {
                ClickButton(shop->Menu->FindButton(u"shopclose"));
            }
        },
        5);
    return true;
}

// The rows where no object is moved clear of the bars as it is put down.
static constexpr std::pair<int, int> kOffsetRows{8, 16};

// Where a purchase may go, tried in turn: the right half of the farm, then the rest.
static std::vector<std::pair<int, int>> PlaceTiles() {
    std::vector<std::pair<int, int>> tiles;
    for (int c = 24; c <= 32; c += 1)
        for (int r = 3; r <= 22; r += 1) tiles.emplace_back(c, r);
    for (int c = 2; c <= 22; c += 1)
        for (int r = 3; r <= 22; r += 1) tiles.emplace_back(c, r);
    return tiles;
}

bool Player::WorkPlacesFree(const TMapObject& held, float workX, float workY) const {
    // Where the heroine stands to work at the held object lies on no other object, and
    // no other object's working place lies under the held one.
    TFarmplay* farm = Farm();
    auto tile = [farm](float x, float y) {
        return std::pair(farm->ScreenToMapX(static_cast<int>(x)),
                         farm->ScreenToMapY(static_cast<int>(y)));
    };
    const auto [hc, hr] = tile(workX, workY);
    const auto there = farm->map->GetObjectAtMapPosition(hc, hr, -1);
    if (there && there.get() != &held) return false;
    for (const auto& other : farm->map->StoreSnapshot()) {
        if (other.get() == &held) continue;
        const auto [c, r] = tile(other->harvestX, other->harvestY);
        if (held.CoversTile(c, r)) return false;
    }
    return true;
}

// Whether the tile lies on one of the places kept for digging fields.
static bool FieldPlace(int c, int r) {
    for (const auto& [fc, fr] : kFieldPlaces)
        if (fc <= c && c < fc + 2 && fr <= r && r < fr + 2) return true;
    return false;
}

bool Player::FootprintTaken(const TMapObject& held, int left, int top, int ring) const {
    TFarmplay* farm = Farm();
    // The game walks her round an object only where it has anchor points: beside the
    // broom stand, which has none, a one-tile gap is no way through, and a cow put down a
    // tile from the stand could not be reached from its side for the rest of the
    // campaign. With room asked for, the stand and its neighbours keep a tile more.
    const auto anchorless = [](const TMapObject& object) {
        return object.objType == TMapObject::objTypeBroom;
    };
    const int wide = ring > 0 ? ring + 1 : 0;
    for (int c = left - wide; c < left + held.tileWidth + wide; ++c) {
        for (int r = top - wide; r < top + held.tileHeight + wide; ++r) {
            const auto there = farm->map->GetObjectAtMapPosition(c, r, -1);
            if (!there || there.get() == &held) continue;
            const bool inRing = c >= left - ring && c < left + held.tileWidth + ring &&
                                r >= top - ring && r < top + held.tileHeight + ring;
            if (inRing || anchorless(held) || anchorless(*there)) return true;
        }
    }
    // A purchase is not put down where a field is to be dug, but for a field cleared to
    // make room for it.
    for (int c = left; c < left + held.tileWidth; ++c)
        for (int r = top; r < top + held.tileHeight; ++r)
            if (FieldPlace(c, r) && !(roomMade_ && roomMade_->Covers(c, r))) return true;
    return false;
}

bool Player::FieldOn(const Tiles& tiles) const {
    for (const auto& field : Fields())
        if (static_cast<int>(field->mx) == tiles.left && static_cast<int>(field->my) == tiles.top)
            return true;
    return false;
}

bool Player::RoomWithout(const TSoil& field, int width, int height) const {
    TFarmplay* farm = Farm();
    const Tiles gone{static_cast<int>(field.mx), static_cast<int>(field.my), field.tileWidth,
                     field.tileHeight};
    const auto open = [&](int c, int r) {
        if (gone.Covers(c, r)) return true;
        if (FieldPlace(c, r)) return false;
        return !farm->map->GetObjectAtMapPosition(c, r, -1);
    };
    // A footprint over the field's tiles that holds nothing else, clear of the bars.
    for (int top = std::max(3, gone.top - height + 1);
         top <= gone.top + gone.height - 1 && top + height <= TFarmplay::kRowsClearOfToolBar;
         ++top) {
        for (int left = std::max(0, gone.left - width + 1);
             left <= gone.left + gone.width - 1 && left + width <= kMapColumns; ++left) {
            bool free = true;
            for (int c = left; c < left + width && free; ++c)
                for (int r = top; r < top + height && free; ++r) free = open(c, r);
            if (free) return true;
        }
    }
    return false;
}

bool Player::PlanRoomFor(const std::string& name) {
    const auto size = noRoomSize_.find(name);
    if (size == noRoomSize_.end() || roomClears_ >= 4) return false;
    const auto [width, height] = size->second;
    TFarmplay* farm = Farm();
    std::map<int, int> needs = Wanted();
    AddMakerInputs(needs);
    const Outlook outlook = LookAhead(*farm->container, *farm->player);
    std::map<int, int> growing;
    for (const auto& field : Fields())
        if (field->plant != TSoil::plantNone) ++growing[TSoil::ProductOfPlant(field->plant)];
    // An empty field, or one whose crop nothing wants or that grows on more fields than
    // the units wanted of it (its crop goes first, then the field itself), and only where
    // its tiles make room for the purchase.
    for (const auto& field : Fields()) {
        if (field->objState != 0 || field->Rodent() || field->DigActive() || Sowing(*field) ||
            outlook.queued.count(field.get()) || GivenUp(field.get()))
            continue;
        if (field->plant != TSoil::plantNone) {
            const int product = TSoil::ProductOfPlant(field->plant);
            const int need = CountOf(needs, product);
            if (need > 0 && growing[product] <= need) continue;
        }
        if (!RoomWithout(*field, width, height) || !PlanClearField(field)) continue;
        // The remove tool takes a crop first and the empty field at a second click: both
        // at once, before anything is sown there again.
        if (field->plant != TSoil::plantNone) PlanClearField(field);
        roomMade_ = Tiles{static_cast<int>(field->mx), static_cast<int>(field->my),
                          field->tileWidth, field->tileHeight};
        ++roomClears_;
        return true;
    }
    return false;
}

void Player::PlaceTick() {
    TFarmplay* farm = Farm();
    if (!farm || farm->dizeState != TFarmplay::dizeStateMovingObjects || !farm->movedObject ||
        !farm->movedObject->objectReference) {
        if (placeWait_ > 0 && farm && farm->dizeState != TFarmplay::dizeStatePlaying) {
            --placeWait_;
            return;
        }
        // Put down, and paid for then.
        if (placeNext_ > 0 && level_ && !placing_.empty()) level_->bought.push_back(placing_);
        if (placeNext_ > 0) roomMade_.reset();
        // A move leaves the tool on (or nothing was taken up): the right button ends it.
        if (moving_ && farm && farm->dizeState == TFarmplay::dizeStateMovingObjects)
            Press(500, 400, 2);
        moving_ = false;
        placing_.clear();
        placeNext_ = -1;
        wait_ = 20;
        return;
    }
    const TMapObject& held = *farm->movedObject->objectReference;
    if (!heldWorkAt_) {
        // They still lie where they were as it was taken up (or made, for a purchase).
        heldWorkAt_ = std::pair(held.harvestX - held.prevsx, held.harvestY - held.prevsy);
        const auto* coop = dynamic_cast<const TChicken*>(&held);
        heldDeliverAt_ = std::pair(coop ? static_cast<float>(coop->deliverX) - held.prevsx : 0.0f,
                                   coop ? static_cast<float>(coop->deliverY) - held.prevsy : 0.0f);
    }
    if (placeWait_ > 0) {
        --placeWait_;
        return;
    }
    static const std::vector<std::pair<int, int>> tiles = PlaceTiles();
    // Two passes over the places: first with room all round, then wherever it fits.
    const int count = static_cast<int>(tiles.size());
    const int step = placeNext_ / 2 % count;
    const bool roomy = placeNext_ / 2 < count;
    if (placeNext_ / 2 >= 2 * count) {
        // Nowhere to put it: the right button gives it back.
        Press(500, 400, 2);
        if (!moving_) {
            ++givenBack_;
            noRoomFor_.insert(placing_);
            noRoomSize_[placing_] =
                std::pair(static_cast<int>(held.tileWidth), static_cast<int>(held.tileHeight));
            roomMade_.reset();
        }
        moving_ = false;
        placing_.clear();
        placeNext_ = -1;
        wait_ = 20;
        return;
    }
    const auto [c, r] = tiles[static_cast<size_t>(step)];
    const int x = TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 14;
    const int y = TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 13;
    if (placeNext_ % 2 == 0) {
        // Once a first place has shown where the footprint lies against the pointer, a
        // place whose footprint (with its ring, in the first pass) holds another object
        // is passed over without a look.
        if (placeOffset_ && FootprintTaken(held, c + placeOffset_->first, r + placeOffset_->second,
                                           roomy ? 1 : 0)) {
            placeNext_ += 2;
            return;
        }
        plat::MoveMouse(x, y);
        In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        placeWait_ = 3;
        ++placeNext_;
        return;
    }
    // The footprint's offset from the pointer's tile is learnt from a place in the
    // middle rows: near the top and the bottom the game moves a put-down object clear of
    // the bars, and an offset learnt there would shift every later guess.
    if (!placeOffset_ && r >= kOffsetRows.first && r <= kOffsetRows.second)
        placeOffset_ = std::pair(static_cast<int>(held.mx) - c, static_cast<int>(held.my) - r);
    // Where she stands to work at it must be open ground (and, at the coop, where she
    // brings the corn).
    const float workX = held.sx + heldWorkAt_->first, workY = held.sy + heldWorkAt_->second;
    bool open = farm->map->IsCrash(workX, workY) == 0;
    if (dynamic_cast<const TChicken*>(&held))
        open = open && farm->map->IsCrash(held.sx + heldDeliverAt_->first,
                                          held.sy + heldDeliverAt_->second) == 0;
    if (open && farm->crashesWithObject == 0 && WorkPlacesFree(held, workX, workY) &&
        !FootprintTaken(held, static_cast<int>(held.mx), static_cast<int>(held.my),
                        roomy ? 1 : 0)) {
        if (PressHeld()) return;  // the same place again next tick
        Press(x, y, 1);
        placeWait_ = 10;
    }
    ++placeNext_;
}

bool Player::PlanDigField() {
    TFarmplay* farm = Farm();
    for (const auto& [c, r] : kFieldPlaces) {
        // Not where a field was cleared to make room for a purchase.
        bool free = !(roomMade_ && roomMade_->Covers(c, r));
        for (int dc = 0; dc < 2 && free; ++dc)
            for (int dr = 0; dr < 2 && free; ++dr)
                if (farm->map->GetObjectAtMapPosition(c + dc, r + dr, -1)) free = false;
        if (!free) continue;
        const int x = TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 20;
        const int y = TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 20 + 7;
        Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"shovel")); }, 5);
        Plan([this, x, y] { Press(x, y, 1); }, 5);
        PlanDropPointer(&TPlayer::isShowingDigPointer, 60);
        return true;
    }
    return false;
}

bool Player::PlanClearField(const std::shared_ptr<TSoil>& field) {
    const auto aim = AimAt(field);
    if (!aim) return false;
    const int x = aim->first, y = aim->second;
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"remove")); }, 5);
    // Only with the remove pointer in the hand: a plain click would send her to harvest.
    Plan(
        [this, x, y] {
            const TFarmplay* farm = Farm();
            if (farm && farm->player && farm->player->isShowingDeletePointer) {
                plat::MoveMouse(x, y);
                In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
            }
        },
        2);
    Plan(
        [this, x, y] {
            const TFarmplay* farm = Farm();
            if (farm && farm->player && farm->player->isShowingDeletePointer) Press(x, y, 1);
        },
        5);
    // The question names what the click chose: yes only for this field, since the same
    // window would sell the barn or a cow.
    Plan(
        [this, field] {
            TFarmplay* farm = Farm();
            if (!farm || farm->dizeState != TFarmplay::dizeStateAskDeleteItem) return;
            const bool ours = farm->DeleteObject.get() == field.get();
            ClickButton(ours ? farm->btnYes : farm->btnNo);
        },
        5);
    PlanDropPointer(&TPlayer::isShowingDeletePointer, 5);
    return true;
}

std::shared_ptr<TSoil> Player::ClearableField(const std::map<int, int>& needs,
                                              const Outlook& outlook) const {
    const auto fields = Fields();
    std::map<int, int> growing;
    for (const auto& field : fields)
        if (field->plant != TSoil::plantNone) ++growing[TSoil::ProductOfPlant(field->plant)];
    // A crop nothing wants goes first; then one growing on more fields than the units
    // wanted of it: every field held strawberries and corn that were wanted, and the
    // planks' wheat, which grew nowhere, was sown only after 170 s.
    std::shared_ptr<TSoil> surplus;
    for (const auto& field : fields) {
        const bool sowing = Sowing(*field);
        if (field->plant == TSoil::plantNone || field->objState != 0 || field->Rodent() ||
            field->DigActive() || sowing || outlook.queued.count(field.get()) ||
            GivenUp(field.get()))
            continue;
        const int product = TSoil::ProductOfPlant(field->plant);
        const auto it = needs.find(product);
        const int need = it == needs.end() ? 0 : it->second;
        if (need <= 0) return field;
        if (!surplus && growing[product] > need) surplus = field;
    }
    return surplus;
}

}  // namespace bot::play
