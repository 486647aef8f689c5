#include "farm_bot_player.h"

namespace bot::play {

// Whether the point lies on the object's product sign, where a click collects instead.
static bool OnSign(const TMapObject& object, int x, int y) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (const auto* animal = dynamic_cast<const TAnimal*>(&object)) {
        left = animal->FSX, top = animal->FSY, right = animal->FSW, bottom = animal->FSH;
    } else if (const auto* maker = dynamic_cast<const TMaker*>(&object)) {
        left = maker->FSX, top = maker->FSY, right = maker->FSW, bottom = maker->FSH;
    } else {
        return false;
    }
    return left - 2 <= x && x <= right + 2 && top - 2 <= y && y <= bottom + 2;
}

bool Player::ThirstyPeacockOn(int c, int r, const TMapObject& aimedAt) const {
    for (const auto& other : Farm()->map->StoreSnapshot()) {
        if (other.get() == &aimedAt || other->objType != TMapObject::objTypePeacock) continue;
        const auto* peacock = dynamic_cast<const TAnimal*>(other.get());
        if (peacock && peacock->animalState == TAnimal::animalStateNeedWater &&
            other->CoversTile(c, r))
            return true;
    }
    return false;
}

std::optional<std::pair<int, int>> Player::AimAt(const TMapObjectRef& object) const {
    TFarmplay* farm = Farm();
    if (!farm || !farm->map || !object) return std::nullopt;
    // The footprint's tiles from its middle outwards; the click's tile is the one the
    // map's pointer test reads (it looks one pixel further on).
    const int left = static_cast<int>(object->mx), top = static_cast<int>(object->my);
    std::vector<std::pair<int, int>> tiles;
    for (int r = 0; r < object->tileHeight; ++r)
        for (int c = 0; c < object->tileWidth; ++c) tiles.emplace_back(left + c, top + r);
    const float midC = left + object->tileWidth / 2.0f, midR = top + object->tileHeight / 2.0f;
    std::stable_sort(tiles.begin(), tiles.end(), [&](const auto& a, const auto& b) {
        auto d = [&](const auto& t) {
            const float dc = t.first + 0.5f - midC, dr = t.second + 0.5f - midR;
            return dc * dc + dr * dr;
        };
        return d(a) < d(b);
    });
    for (const auto& [c, r] : tiles) {
        const auto point = TilePoint(object, c, r);
        if (point && !OnSign(*object, point->first, point->second)) return point;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> Player::TilePoint(const TMapObjectRef& object, int c,
                                                     int r) const {
    TFarmplay* farm = Farm();
    const int x = TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 13;
    const int y = TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 12;
    // A thirsty peacock whose tiles hold the pointer's tile takes the click for itself,
    // whatever lies under the point: a click there sends the heroine to the peacock.
    const int pc = (x + 1 - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth;
    const int pr = (y + 1 - TFarmplay::kFieldTop) / TFarmplay::kTileHeight;
    if (ThirstyPeacockOn(pc, pr, *object)) return std::nullopt;
    const auto* peacock = dynamic_cast<const TAnimal*>(object.get());
    if (object->objType == TMapObject::objTypePeacock && peacock &&
        peacock->animalState == TAnimal::animalStateNeedWater && object->CoversTile(pc, pr))
        return {{x, y}};
    if (farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1) != object) return std::nullopt;
    return {{x, y}};
}

std::optional<std::pair<int, int>> Player::AimAtSide(const TMapObjectRef& object,
                                                     bool right) const {
    // A point on the object's own tiles left or right of its middle (the coop feeds on
    // the right and gives eggs on the left).
    const int left = static_cast<int>(object->mx), top = static_cast<int>(object->my);
    for (int r = object->tileHeight - 1; r >= 0; --r) {
        for (int i = 0; i < object->tileWidth; ++i) {
            const int c = right ? left + object->tileWidth - 1 - i : left + i;
            const auto point = TilePoint(object, c, top + r);
            if (point && (static_cast<float>(point->first) >= object->sx) == right) return point;
        }
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> Player::AimAtSign(int left, int top, int right, int bottom,
                                                     const TMapObject& owner) const {
    // A point strictly inside the sign that lies on its object's own tiles, where the
    // farm gives the pointer to the sign.
    const TFarmplay* farm = Farm();
    for (int y = top + 2; y < bottom - 1; y += 3) {
        for (int x = left + 2; x < right - 1; x += 3) {
            if (farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1).get() == &owner)
                return {{x, y}};
        }
    }
    return std::nullopt;
}

bool Player::PlanCollect(int left, int top, int right, int bottom, const TMapObject& owner) {
    // A good waits on the plank and the bar has room for it.
    if (owner.finishedSupply <= 0 || Farm()->container->GetFreeItem() == -1) return false;
    const int product = SignProduct(owner.objType);
    if (product != 0 && !RoomWhileKept(product)) return false;
    const auto sign = AimAtSign(left, top, right, bottom, owner);
    if (!sign) return false;
    PlanPointAndClick(sign->first, sign->second);
    return true;
}

bool Player::ClickObject(const TMapObjectRef& object) {
    if (GivenUp(object.get())) return false;
    const auto aim = AimAt(object);
    if (!aim) {
        // A thirsty peacock standing on it takes every click there (and may wait for a
        // bucket the full bar cannot take): the move tool takes the peacock off.
        if (const auto peacock = ThirstyPeacockOver(*object); peacock && peacock != object)
            return PlanMoveAway(peacock);
        return false;
    }
    clicked_ = object.get();
    Press(aim->first, aim->second, 1);
    // The heroine takes the click on the next frames.
    wait_ = 3;
    return true;
}

void Player::PlanPointAndClick(int x, int y) {
    // The farm reads what the pointer rests on (a sign or its object) before the press.
    Plan(
        [this, x, y] {
            plat::MoveMouse(x, y);
            In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        },
        2);
    Plan([this, x, y] { Press(x, y, 1); }, 5);
}

void Player::PlanDropPointer(int TPlayer::*pointer, int wait) {
    // The right button puts back what the pointer holds.
    Plan(
        [this, pointer] {
            const TFarmplay* farm = Farm();
            if (farm && farm->player && (*farm->player).*pointer) Press(500, 400, 2);
        },
        wait);
}

TMapObjectRef Player::ThirstyPeacockOver(const TMapObject& object) const {
    for (const auto& other : Farm()->map->StoreSnapshot()) {
        const auto* peacock = dynamic_cast<const TAnimal*>(other.get());
        if (!peacock || other->objType != TMapObject::objTypePeacock ||
            peacock->animalState != TAnimal::animalStateNeedWater)
            continue;
        for (int c = 0; c < object.tileWidth; ++c)
            for (int r = 0; r < object.tileHeight; ++r)
                if (other->CoversTile(static_cast<int>(object.mx) + c,
                                      static_cast<int>(object.my) + r))
                    return other;
    }
    return nullptr;
}

bool Player::PlanMoveAway(const TMapObjectRef& object) {
    if (movesTried_ >= 3) return false;
    const auto aim = AimAt(object);
    if (!aim) return false;
    ++movesTried_;
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"move")); }, 5);
    PlanPointAndClick(aim->first, aim->second);
    Plan(
        [this] {
            moving_ = true;
            placing_.clear();
            placeNext_ = 0;
            placeOffset_.reset();
            heldWorkAt_.reset();
            heldDeliverAt_.reset();
            placeWait_ = 5;
        },
        0);
    return true;
}

bool Player::GivenUp(const TMapObject* object) const {
    const auto given = unreachable_.find(object);
    return given != unreachable_.end() && clock_->MilliSecs() < given->second;
}

void Player::GiveUp(const TMapObject* object) {
    unreachable_[object] = clock_->MilliSecs() + kGiveUpMs;
}

bool Player::StepAside() {
    // Standing idle where the last clicks left her, she is hemmed in on the side she
    // heads for (an object without a way round): a walk to open ground beside her.
    TFarmplay* farm = Farm();
    const TPlayer& heroine = *farm->player;
    const std::pair<int, int> here(static_cast<int>(heroine.sx), static_cast<int>(heroine.sy));
    // What the bar holds: a click that changed it was taken, even where she stood (at the
    // crates or the barn she needs no step to take a crate or hand in the goods).
    std::string bar;
    for (const auto& item : farm->container->items)
        bar += item ? std::to_string(item->contents) + "/" + std::to_string(item->contents2) + " "
                    : "- ";
    if (here != idleAt_ || busy_ || bar != idleBar_) {
        // She set off after the last decision, or its click changed the bar: taken.
        if (clicked_) missedFrom_.erase(clicked_);
        idleBar_ = bar;
        busy_ = false;
        if (here != idleAt_) stepsTried_.clear();
        idleAt_ = here;
        idleClicks_ = 0;
        clicked_ = nullptr;
        steppedAside_ = false;
        return false;
    }
    // The last decision's click on an object was not taken where she stands. That alone
    // says little (from here the way may be blocked, from a step away it may be open):
    // the object is given up only once a click was not taken from two places, or where
    // she has found no step away.
    if (clicked_) {
        auto& places = missedFrom_[clicked_];
        places.insert(here);
        if (places.size() >= 2 || steppedAside_) {
            GiveUp(clicked_);
            missedFrom_.erase(clicked_);
        }
    }
    // Two clicks in a row not taken: a step to open ground, and the clicks again from there.
    if (idleClicks_ < 2) return false;
    idleClicks_ = 0;
    steppedAside_ = true;
    const float feetX = heroine.sx, feetY = heroine.sy + TPlayer::collisionModifyY;
    // Where the missed click sends her. The game walks her round an object on the way
    // only where it has anchor points: the broom stand has none, and from beside it a
    // walk to the well or the barn was dropped at her first step, the step aside led her
    // back to the stand, and no good reached the barn for the rest of the level. A step
    // from which the line to the goal meets no such object goes first.
    std::optional<std::pair<float, float>> goal;
    constexpr float kFirstSteps = 16;
    if (clicked_) goal = std::pair(clicked_->harvestX, clicked_->harvestY);
    const auto meetsAnchorless = [&](float x0, float y0, float reach) {
        const float gx = goal->first, gy = goal->second;
        const float length = std::hypot(gx - x0, gy - y0);
        const int samples = static_cast<int>(length / 2);
        for (int i = 1; i < samples && static_cast<float>(i) * 2 <= reach; ++i) {
            const float part = static_cast<float>(i) / static_cast<float>(samples);
            const float x = x0 + (gx - x0) * part, y = y0 + (gy - y0) * part;
            if (farm->map->IsCrash(x, y) == 0) continue;
            const auto there = farm->map->GetObjectAtScreenPos(
                static_cast<int>(x), static_cast<int>(y), -1, TMapObject::objTypePeacock,
                TMapObject::objTypeFeather);
            // Fields have no anchor points either, but the paths between them lead on.
            if (there && there->objType != TMapObject::objTypeSoil &&
                there->AnchorPoints->IsEmpty())
                return true;
        }
        return false;
    };
    for (const bool roundOnly : {true, false}) {
        // Only where the walk is dropped within her first steps: elsewhere the step aside
        // stays as it was, and so does the play it gives.
        if (roundOnly && (!goal || !meetsAnchorless(feetX, feetY, kFirstSteps))) continue;
        for (int distance : {60, 100, 140}) {
            for (int turn = 0; turn < 16; ++turn) {
                const float angle = static_cast<float>(turn) * 3.14159265f / 8;
                const float tx = feetX + static_cast<float>(distance) * std::cos(angle);
                const float ty = feetY + static_cast<float>(distance) * std::sin(angle);
                if (tx < TFarmplay::kFieldLeft + 10 || tx > TFarmplay::kFieldRight - 10 ||
                    ty < TFarmplay::kFieldTop + 10 || ty > TFarmplay::kFieldBottom - 10)
                    continue;
                // The line looked at every half pixel from her feet: her first step decides
                // whether she sets off at all, and at the broom stand's working place her
                // feet stand a pixel from its mask (a sample two pixels out passed over it,
                // and the same refused step was clicked for the rest of the level).
                if (stepsTried_.count({static_cast<int>(tx), static_cast<int>(ty)})) continue;
                bool clear = true;
                const int samples = distance * 2;
                for (int i = 1; i <= samples && clear; ++i) {
                    const float part = static_cast<float>(i) / static_cast<float>(samples);
                    clear = farm->map->IsCrash(feetX + (tx - feetX) * part,
                                               feetY + (ty - feetY) * part) == 0;
                }
                const int x = static_cast<int>(tx), y = static_cast<int>(ty);
                if (!clear || farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1) ||
                    (roundOnly && meetsAnchorless(tx, ty, 1e6f)))
                    continue;
                // The step is no click on an object: what she missed stays noted. A step not
                // taken from here is not tried again from here.
                stepsTried_.insert({x, y});
                clicked_ = nullptr;
                PlanPointAndClick(x, y);
                return true;
            }
        }
    }
    return false;
}

}  // namespace bot::play
