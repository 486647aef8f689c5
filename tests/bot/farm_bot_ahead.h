// What the carry bar will hold once the heroine has done every task in her queue, read
// from what a player sees: the bar (with what flies into and out of it) and the queue's
// marks. The player clicks ahead only on this outlook, so that what is queued counts as
// done: a harvest queued has taken an empty crate and one unit off what is still wanted,
// a crate fetch has filled a place, a barn visit has emptied the bar of its goods.
#pragma once

#include <array>
#include <map>
#include <set>

class TContainer;
class TMapObject;
class TPlayer;

namespace bot {

// One place of the bar as it will be.
struct Place {
    enum Kind { Empty, Crate, Good, Bucket, Broom, Powder };
    Kind kind = Empty;
    // The good's product code, and whether it lies in a crate (a harvest) rather than
    // in a can, a box or a bag of its own (a product off a sign).
    int product = 0;
    bool crated = false;
};

struct Outlook {
    // Every task still ahead is one whose effect is known now: a field's harvest (ripe,
    // or bare), a crate fetch, a barn visit or a walk. Anything else (a crop still
    // growing, a product off a sign, an animal or a maker) leaves the outlook unsure and
    // the player waits for her queue to run out.
    bool certain = true;
    std::array<Place, 3> places{};
    // Goods that count against the orders: in the bar, queued for harvest, flying to
    // the barn or queued to go there.
    std::map<int, int> counted;
    // The objects the queue's tasks ahead aim at, and the last one's.
    std::set<const TMapObject*> queued;
    const TMapObject* last = nullptr;
    // Tasks not yet begun.
    int ahead = 0;

    int Count(Place::Kind kind) const;
    // The bar's choice of a place for a new thing (a crate from the stack): an empty
    // place, else a tool's, else an empty crate's; -1 when none.
    int FreePlace() const;
    bool CarriesGoods() const { return Count(Place::Good) > 0; }
};

// The product an object's sign hands out; 0 for the hen, whose nest may peck the hand.
int SignProduct(int objType);

// The outlook of the bar and the heroine's queue as they stand.
Outlook LookAhead(const TContainer& bar, const TPlayer& heroine);

}  // namespace bot
