#include "farm_bot_ahead.h"

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/item.h"
#include "dize/objects/animal.h"
#include "dize/objects/crop_field.h"
#include "dize/player.h"

namespace bot {

int Outlook::Count(Place::Kind kind) const {
    int n = 0;
    for (const Place& place : places) n += place.kind == kind ? 1 : 0;
    return n;
}

int Outlook::FreePlace() const {
    int replaceable = -1, tool = -1;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const Place::Kind kind = places[static_cast<size_t>(i)].kind;
        if (kind == Place::Empty) return i;
        if (kind == Place::Crate) replaceable = i;
        if (kind == Place::Bucket || kind == Place::Broom || kind == Place::Powder) tool = i;
    }
    return tool >= 0 ? tool : replaceable;
}

namespace {

// What a bar item will be once its flight has ended.
Place PlaceOf(const TItem& item, std::map<int, int>& counted) {
    Place place;
    if (item.contents == TItem::contentsNone) return place;
    // Sent out to an object: the place empties as it lands there. Goods on their way to
    // the barn have still to reach the orders.
    if (item.itemState == TItem::itemStateWaitInMap ||
        (item.itemState == TItem::itemStateFlying && item.goalObj)) {
        if (item.goalObj && item.goalObj->objType == TMapObject::objTypeBarn &&
            item.contents2 != TItem::contents2Empty)
            ++counted[item.contents2];
        return place;
    }
    switch (item.contents) {
        case TItem::contentsWater:
            place.kind = Place::Bucket;
            return place;
        case TItem::contentsBroom:
            place.kind = Place::Broom;
            return place;
        case TItem::contentsMagicPowder:
            place.kind = Place::Powder;
            return place;
        default:
            break;
    }
    if (item.contents2 == TItem::contents2Empty) {
        // A crate at rest or on its way in (a harvest's crate waits with its product set).
        place.kind = item.contents == TItem::contentsBox ? Place::Crate : Place::Empty;
        return place;
    }
    place.kind = Place::Good;
    place.product = item.contents2;
    place.crated = item.contents == TItem::contentsBox;
    ++counted[item.contents2];
    return place;
}

bool Ripe(const TSoil& field) {
    return field.plant != TSoil::plantNone && field.growth && field.growth->GetRatio() >= 1.0f;
}

}  // namespace

// The product an object's sign hands out; 0 for the hen, whose nest may peck the hand.
int SignProduct(int objType) {
    switch (objType) {
        case TMapObject::objTypeCow:
            return TItem::contents2MilkCan;
        case TMapObject::objTypeSheep:
            return TItem::contents2Wool;
        case TMapObject::objTypeSweaterMaker:
            return TItem::contents2Sweater;
        case TMapObject::objTypePieMaker:
            return TItem::contents2Pie;
        case TMapObject::objTypeIceCreamMaker:
            return TItem::contents2IceCream;
        default:
            return 0;
    }
}

Outlook LookAhead(const TContainer& bar, const TPlayer& heroine) {
    Outlook out;
    for (size_t i = 0; i < out.places.size(); ++i)
        if (bar.items[i]) out.places[i] = PlaceOf(*bar.items[i], out.counted);
    if (!heroine.queue) return out;
    const auto& items = heroine.queue->items;
    // The first task has begun (and changed the bar) once she acts on it; before that
    // she is setting off or on her way.
    size_t first = 0;
    if (!items.empty() && heroine.readyForNewAction == 0 &&
        heroine.playerState != TPlayer::playerStateRunning)
        first = 1;
    for (size_t i = first; i < items.size(); ++i) {
        const QMQueueItemRef& item = items[i];
        if (!item) continue;
        ++out.ahead;
        const TMapObject* object = item->objectReference.get();
        out.last = object;
        // A walk to open ground.
        if (!object) continue;
        out.queued.insert(object);
        if (object->objType == TMapObject::objTypeFeather) {
            // A feather lying on the farm goes into the bar when there is room.
            if (const int free = out.FreePlace(); free >= 0) {
                out.places[static_cast<size_t>(free)] = Place{Place::Good, TItem::contents2Feather};
                ++out.counted[TItem::contents2Feather];
            }
            continue;
        }
        if (item->wasMouseAboveFinishedSupply != 0) {
            // A product waiting on an animal's or a maker's plank comes into the first
            // empty place; one not there yet may or may not be by the time she arrives.
            const int product = SignProduct(object->objType);
            int empty = -1;
            for (int p = static_cast<int>(out.places.size()) - 1; p >= 0; --p)
                if (out.places[static_cast<size_t>(p)].kind == Place::Empty) empty = p;
            if (product == 0 || object->finishedSupply < 1 || empty < 0) {
                out.certain = false;
            } else {
                out.places[static_cast<size_t>(empty)] = Place{Place::Good, product};
                ++out.counted[product];
            }
            continue;
        }
        switch (object->objType) {
            case TMapObject::objTypeSoil: {
                const auto& field = static_cast<const TSoil&>(*object);
                if (field.Rodent()) {
                    out.certain = false;
                    break;
                }
                const int bucket = [&] {
                    for (int p = 0; p < static_cast<int>(out.places.size()); ++p)
                        if (out.places[static_cast<size_t>(p)].kind == Place::Bucket) return p;
                    return -1;
                }();
                if (bucket >= 0 && field.growth) {
                    // The bucket goes to the field, ripe or not.
                    out.places[static_cast<size_t>(bucket)] = Place{};
                    break;
                }
                if (field.plant == TSoil::plantNone) break;
                // A crop still growing may ripen before she arrives, or may not.
                if (!Ripe(field)) {
                    out.certain = false;
                    break;
                }
                for (Place& place : out.places) {
                    if (place.kind != Place::Crate) continue;
                    place.kind = Place::Good;
                    place.product = TSoil::ProductOfPlant(field.plant);
                    place.crated = true;
                    ++out.counted[place.product];
                    break;
                }
                break;
            }
            case TMapObject::objTypeCrates: {
                int crates = 0;
                for (const Place& place : out.places)
                    crates +=
                        place.kind == Place::Crate || (place.kind == Place::Good && place.crated);
                const int free = out.FreePlace();
                if (crates < static_cast<int>(out.places.size()) && free >= 0)
                    out.places[static_cast<size_t>(free)] = Place{Place::Crate};
                break;
            }
            case TMapObject::objTypeSheep:
                // Shearing puts the wool on the plank, not in the bar.
                if (static_cast<const TAnimal&>(*object).animalState !=
                    TAnimal::animalStateReadyForShave)
                    out.certain = false;
                break;
            case TMapObject::objTypeBarn:
                // Every good goes in, its crate with it; tools and empty crates stay.
                for (Place& place : out.places)
                    if (place.kind == Place::Good) place = Place{};
                break;
            default:
                out.certain = false;
                break;
        }
    }
    return out;
}

}  // namespace bot
