// Where the peacock goes next (a free spot to rest or shed at, a planted field to eat
// from), whether another peacock stands somewhere, and its need for water.
#include <algorithm>
#include <array>
#include <utility>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/peacock.h"
#include "dize/objects/peacock_map.h"
#include "dize/play_shell.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/sound_bank.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"

namespace {

using peacock_map::HasQueuedClicks;
using peacock_map::Map;
using peacock_map::TileX;
using peacock_map::TileY;

int TileLeft(int column) {
    return column * TFarmplay::kTileWidth + TFarmplay::kFieldLeft;
}
int TileTop(int row) {
    return row * TFarmplay::kTileHeight + TFarmplay::kFieldTop;
}

bool Planted(const TMapObjectRef& obj) {
    const auto* soil = dynamic_cast<const TSoil*>(obj.get());
    return soil && obj->objType == TMapObject::objTypeSoil && soil->plant != TSoil::plantNone;
}

}  // namespace

// The peacock passes its own goalx and goaly here. 0 means no goal: the random search has by then
// changed the peacock's state, while GetNearestWalk leaves it alone. x and y count only when
// nearest is set.
int TPeacock::GetWalk(int nearest, int x, int y, float& goalX, float& goalY, int forShedding) {
    goalX = 0;
    goalY = 0;
    if (nearest == 0) return GetRandomWalk(goalX, goalY, forShedding);
    return GetNearestWalk(x, y, goalX, goalY);
}

// Draws random tiles until one passes. Open ground is preferred: the first ten draws that land on
// an object are refused, and later ones may take a spot at that object's edge. The search gives up
// after the 101st such hit or the 2000th draw, once that draw has been tested too.
int TPeacock::GetRandomWalk(float& goalX, float& goalY, int forShedding) {
    TDizeMap* map = Map();
    const auto farm = TPlayShell::Farm();
    int hits = 0;
    for (int candidates = 1;; ++candidates) {
        const bool atCap = candidates >= kSpotCandidateCap;
        int x = TileLeft(plat::Rand(1, 32));
        int y = TileTop(plat::Rand(2, 25));
        const TMapObjectRef obj = map ? map->GetObjectAtScreenPos(x, y, -1, -1, -1) : nullptr;
        bool accepted = false;
        bool dropped = false;
        if (obj) {
            ++hits;
            if (hits > 10 && obj->objType != objTypeSoil) {
                if (obj->objType == objTypeBroom && hits < 70) {
                    dropped = true;
                } else {
                    const int left = TileLeft(static_cast<int>(obj->mx));
                    const int top = TileTop(static_cast<int>(obj->my));
                    x = left + 5;
                    // One value in three takes the upper edge, the other two the lower, 5 pixels
                    // inside the object.
                    y = plat::Rand(0, 2) == 0 ? top + 5
                                              : top + obj->tileHeight * TFarmplay::kTileHeight - 5;
                    accepted =
                        100 < x && x < ScreenWidth - 100 && 100 < y && y < ScreenHeight - 100;
                }
            }
        } else {
            accepted = 50 < x && x < ScreenWidth - 50 && 100 < y && y < ScreenHeight - 50;
        }
        if (!dropped) {
            if (accepted) {
                goalX = static_cast<float>(x);
                goalY = static_cast<float>(y);
            }
            // While the count stands at 50 the remembered spot replaces the drawn one, and can win
            // only if the drawn one was accepted. A stored 0 or -1 turns this off.
            if (hits == 50 && previousSheddingPosX > 0) {
                x = previousSheddingPosX;
                y = previousSheddingPosY;
            }
            const int drawnX = x, drawnY = y;
            if (accepted && forShedding != 0) {
                // The feather is added by tile, so the tests must use the tile's corner, not the
                // drawn point. For a corner at (400, 300) the feather is tested at x 429 and y 327
                // less half its height.
                x = TileLeft(farm ? farm->ScreenToMapX(x) : TileX(x));
                y = TileTop(farm ? farm->ScreenToMapY(y) : TileY(y));
                accepted =
                    IsFeatherVisibleOnLocation(
                        x + 29, static_cast<int>(static_cast<float>(y + 27) -
                                                 static_cast<float>(FeatherHalfHeight()))) != 0;
                // The feather falls two rows below the spot (where its foot stands, and
                // a tile further down): not under the tool bar, which hides it and takes
                // every click there.
                if (farm && farm->ScreenToMapY(y + collisionModifyY + 35) >=
                                TFarmplay::kRowsClearOfToolBar) {
                    accepted = false;
                }
                // Where the heroine stands to water a peacock laying on this tile.
                if (map && map->IsCrash(static_cast<float>(x + 8), static_cast<float>(y - 10))) {
                    accepted = false;
                }
                if (x > 980 && y > 420) {
                    if (plat::Rand(1, 2) == 1) accepted = false;
                    plat::PrintLine(accepted ? u"Behind seed menu: Don't skip"
                                             : u"Behind seed menu: skip!");
                }
            }
            // A rest goal is not held against the mask here; Walk answers 0 for a blocked one and
            // LogicWalkToRest searches again.
            if (forShedding != 0 && map &&
                map->IsCrash(static_cast<float>(x), static_cast<float>(y))) {
                accepted = false;
            }
            if (AvoidPeacockCrash(static_cast<float>(x + 29), static_cast<float>(y)) == 0) {
                accepted = false;
            }
            if (accepted) {
                // Turns the spot into a foot point: ReachedGoal adds 10 and takes off 35, so a
                // resting peacock ends with sx and sy at x and y. StartWalkToShed shifts a
                // shedding one further.
                goalX = static_cast<float>(x - 10);
                goalY = static_cast<float>(y + collisionModifyY);
                previousSheddingPosX = drawnX;
                previousSheddingPosY = drawnY;
                return 1;
            }
        }
        if (hits > kSpotObjectHitCap || atCap) {
            // A shedding search sends the peacock to rest; a rest search that finds no
            // spot either leaves it resting where it stands.
            if (forShedding != 0) {
                StartWalkToRest();
            } else {
                StartResting();
            }
            // Cleared last, because the rest search started above may have stored a spot of its
            // own. The goal must not be touched here, as that search may just have filled it.
            previousSheddingPosX = -1;
            previousSheddingPosY = -1;
            return 0;
        }
    }
}

// Three single pixels stand for the feather's width on the layer where LogicShedding enters laid
// feathers: x 429 probes 429, 444 and 459. One hit refuses the spot.
int TPeacock::IsFeatherVisibleOnLocation(int x, int y) {
    for (int dx : {0, 15, 30}) {
        if (!plat::CollideRect(static_cast<float>(x + dx), static_cast<float>(y), 1, 1, 1, 0)
                 .empty()) {
            return 0;
        }
    }
    TDizeMap* map = Map();
    if (map && map->IsCrash(static_cast<float>(x - 20), static_cast<float>(y + 25))) return 0;
    return 1;
}

// 1 means free, also without a map. The lookup yields a single object, so the peacock itself could
// hide another at the same point; LogicWalkToShedding therefore takes away its own type before
// asking.
int TPeacock::AvoidPeacockCrash(float x, float y) {
    TDizeMap* map = Map();
    if (!map) return 1;
    const TMapObjectRef other =
        map->GetObjectAtScreenPos(static_cast<int>(x), static_cast<int>(y), objTypePeacock, -1, -1);
    return other && other.get() != static_cast<TMapObject*>(this) ? 0 : 1;
}

int TPeacock::GetNearestWalk(int x, int y, float& goalX, float& goalY) {
    TDizeMap* map = Map();
    if (!map) return 0;
    // The 121 points of the 11 x 11 tile square round (x, y), each tried once in a
    // random order.
    std::array<int, 121> order{};
    for (int i = 0; i < 121; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = 120; i > 0; --i) std::swap(order[size_t(i)], order[size_t(plat::Rand(0, i))]);
    for (const int i : order) {
        // Index 0 is 5 tiles left and 5 up, 60 is (x, y) itself, since 60 % 11 and 60 / 11 are
        // both 5, and 120 is the opposite corner. The shuffle lets any open point win, not the
        // nearest.
        const float px = static_cast<float>(x + (i % 11 - 5) * TFarmplay::kTileWidth);
        const float py = static_cast<float>(y + (i / 11 - 5) * TFarmplay::kTileHeight);
        if (map->IsCrash(px, py) == 0) {
            goalX = px;
            goalY = py;
            return 1;
        }
    }
    return 0;
}

std::shared_ptr<TSoil> TPeacock::GetPlant(int nearest, int x, int y) {
    if (nearest != 0) {
        auto field = GetNearestPlant(x, y);
        // Only the one nearest field is considered; if clicks wait on it, the answer is none.
        return field && !HasQueuedClicks(*field) ? field : nullptr;
    }
    TDizeMap* map = Map();
    if (!map) return nullptr;
    while (true) {
        float count = 0;
        const auto planted = map->GetSoilsNotEmptyList(count);
        const bool anyFree = std::any_of(planted.begin(), planted.end(), [](const auto& field) {
            return !HasQueuedClicks(*field);
        });
        // GetRandomPlant draws from all planted fields, busy ones too. This test ends the loop
        // when none is free; otherwise busy draws are repeated, and with one free field in four a
        // try succeeds a quarter of the time.
        if (!anyFree) return nullptr;
        auto field = GetRandomPlant();
        if (!field) return nullptr;
        if (!HasQueuedClicks(*field)) return field;
    }
}

std::shared_ptr<TSoil> TPeacock::GetRandomPlant() {
    TDizeMap* map = Map();
    if (!map) return nullptr;
    float count = 0;
    const auto planted = map->GetSoilsNotEmptyList(count);
    const int n = static_cast<int>(planted.size());
    if (n == 0) return nullptr;
    return planted[static_cast<size_t>(plat::Rand(0, n - 1))];
}

// Here x and y are tiles, not pixels as in GetNearestWalk. In ring 2 round (10, 10) row 12 is
// searched first, then row 8, column 8 and column 12. The first side with a planted field decides,
// and the last one met on that side wins.
std::shared_ptr<TSoil> TPeacock::GetNearestPlant(int x, int y) {
    TDizeMap* map = Map();
    if (!map) return nullptr;
    auto at = [&](int c, int r, TMapObjectRef& found) {
        if (auto obj = map->GetObjectAtMapPosition(c, r, -1); obj && Planted(obj)) found = obj;
    };
    for (int ring = 1; ring <= 34; ++ring) {
        TMapObjectRef found;
        for (int c = x - ring; c <= x + ring; ++c) at(c, y + ring, found);
        if (!found)
            for (int c = x - ring; c <= x + ring; ++c) at(c, y - ring, found);
        if (!found)
            for (int r = y - ring; r <= y + ring; ++r) at(x - ring, r, found);
        if (!found)
            for (int r = y - ring; r <= y + ring; ++r) at(x + ring, r, found);
        if (found) return std::static_pointer_cast<TSoil>(found);
    }
    return nullptr;
}

// 1 tells LogicShedding to stop, as the peacock is now thirsty. Clearing askForWater lets the
// shedding that follows the water run through.
int TPeacock::ProcessWater() {
    if (askForWater == 0) return 0;
    askForWater = 0;
    animalState = animalStateNeedWater;
    SetAnimation(animIdle);
    if (const auto shell = TPlayShell::Current) shell->StartEvent(CHECK_PEACOCK_WATER);
    // Keeps a peacock silent that asks again before it was watered, as after being moved;
    // LogicWaitingForWater clears the flag.
    if (playedWaterSound == 0) {
        if (Game && Game->Channels && sounds) {
            if (auto sound = sounds->Find(u"objPeacockWater")) {
                Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
            }
        }
        playedWaterSound = 1;
    }
    return 1;
}

int TPeacock::GetWaterTime() {
    // A base of 100 with a variance of 0.25 gives a range of 75 to 125.
    const double base = peacockWaterTime;
    const double spread = animalWaterTimeVariance;
    return plat::Rand(static_cast<int>(base - base * spread),
                      static_cast<int>(base * spread + base));
}

int TPeacock::CheckForWater() {
    const auto farm = TPlayShell::Farm();
    return animalState == animalStateNeedWater && farm && farm->container &&
                   farm->container->HasBoxWithContents(10) != 0
               ? 1
               : 0;
}

// The thirst test lies in CheckForWater, not here. Slots are tried from the last one backwards; 0
// means nothing was sent and the state is unchanged.
int TPeacock::CheckIfReceivingWater() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->container || WaterEmpty() == 0) return 0;
    TContainer& bar = *farm->container;
    if (bar.HasBoxWithContents(10) == 0) return 0;
    for (int slot = TContainer::kSlots - 1; slot >= 0; --slot) {
        // This reference of its own keeps the item alive through SendItem, whatever becomes of the
        // slot.
        const TItemRef item = bar.items[static_cast<size_t>(slot)];
        if (!item || item->contents != TItem::contentsWater) continue;
        bar.SendItem(slot, static_cast<int>(sx), static_cast<int>(sy), shared_from_this(), 0);
        item->isFlyingTowardsObject = 1;
        // LogicWaitingForWater follows the flight through this item and does not move on without
        // it, so it is set together with the state.
        associatedWaterItem = item;
        animalState = animalStateWaitingForWater;
        return 1;
    }
    return 0;
}
