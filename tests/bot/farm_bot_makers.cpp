#include "farm_bot_player.h"

namespace bot::play {

void Player::AddMakerInputs(std::map<int, int>& wanted) const {
    const TFarmplay* farm = Farm();
    // What the bar already carries is made: a can of milk kept for the cauldron's big one
    // took no more wheat, where before the wheat for its can was picked again, the full bar
    // went to the barn and the kept can with it.
    const std::map<int, int> inBar = InBar();
    const auto carried = [&](int code) { return CountOf(inBar, code); };
    // A big good is brewed of two plain ones.
    bool bigWanted = false;
    if (FindObject(TMapObject::objTypeCaldron)) {
        std::vector<std::pair<int, int>> big;
        for (const auto& [code, count] : wanted)
            if (code > 100 && count - carried(code) > 0)
                big.emplace_back(code - 100, count - carried(code));
        for (const auto& [code, count] : big) wanted[code] += TCaldron::caldronReq * count;
        bigWanted = !big.empty();
    }
    for (const MakerKind& kind : kMakerKinds) {
        int owed = wanted[kind.product];
        if (owed <= 0) continue;
        TMapObjectRef found;
        for (const auto& object : farm->map->StoreSnapshot())
            if (object->objType == kind.objType) found = object;
        if (!found) continue;
        // What is on the plank, in the making or in the bar counts, and so does what it
        // holds.
        owed -= found->finishedSupply + carried(kind.product);
        if (static_cast<TMaker&>(*found).makerState != TMaker::makerStateIdle) --owed;
        if (owed <= 0) continue;
        // While a big good is wanted, only what the maker takes now: the bar must keep
        // room for the big good's pair, and spare flowers for the sweaters filled it.
        for (const auto& [input, stock] : kind.inputs(*found))
            wanted[input] += bigWanted ? (*stock > 0 ? 0 : 1) : owed - (*stock > 0 ? 1 : 0);
    }
    // The cows' milk (for the orders and the makers) takes wheat: three portions a can. What a cow
    // has had counts only towards its own can, so the cans still owed come from the cows nearest to
    // one, and every can after those takes three portions.
    if (wanted[TItem::contents2MilkCan] > 0) {
        int cans = wanted[TItem::contents2MilkCan] - carried(TItem::contents2MilkCan);
        std::vector<int> toNext;
        for (const auto& object : farm->map->StoreSnapshot()) {
            const auto* cow = dynamic_cast<const TCow*>(object.get());
            if (!cow) continue;
            cans -= object->finishedSupply;
            toNext.push_back(PortionsToNextCan(*cow));
        }
        std::sort(toNext.begin(), toNext.end());
        for (int can = 0; can < cans; ++can)
            wanted[TItem::contents2Wheat] += static_cast<size_t>(can) < toNext.size()
                                                 ? toNext[static_cast<size_t>(can)]
                                                 : TAnimal::cowEatReq;
    }
    // The hen's eggs take corn: three portions a box, less what she has had. Milk and
    // eggs come after the makers, which may ask for them.
    if (wanted[TItem::contents2Eggs] > 0) {
        if (const auto found = FindObject(TMapObject::objTypeChicken)) {
            const auto& hen = static_cast<const TChicken&>(*found);
            const int boxes = wanted[TItem::contents2Eggs] - found->finishedSupply -
                              carried(TItem::contents2Eggs);
            if (boxes > 0)
                wanted[TItem::contents2Corn] += std::max(
                    0, TAnimal::chickenEatReq * boxes - hen.supplyCorn - hen.currentlyEaten);
        }
    }
}

bool Player::ServeMakers(std::map<int, int>& wanted) {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    // Two of a good whose big one is wanted go into the cauldron.
    bool bigWanted = false;
    for (const auto& [code, count] : wanted) bigWanted = bigWanted || (code > 100 && count > 0);
    if (bigWanted) {
        if (const auto caldron = FindObject(TMapObject::objTypeCaldron)) {
            const int pair = bar.GetDoubleContent();
            const int slot = pair == 2 ? 1 : 0;
            const auto& item = bar.items[static_cast<size_t>(slot)];
            if (pair > 0 && item && wanted[item->contents2 + 100] > 0 &&
                static_cast<TMaker&>(*caldron).makerState == TMaker::makerStateIdle &&
                ClickObject(caldron))
                return true;
        } else if (Offered(TMapObject::objTypeCaldron, false)) {
            if (PlanBuyObject(TDizeShop::kPageMakers, u"shopcaldron",
                              TDizeShop::PRICE_MACHINE_CAULDRON, "cauldron"))
                return true;
        }
    }
    std::map<int, int> forNow = ForPickUp();
    for (const MakerKind& kind : kMakerKinds) {
        TMapObjectRef found;
        for (const auto& object : farm->map->StoreSnapshot())
            if (object->objType == kind.objType) found = object;
        if (!found) {
            if (wanted[kind.product] > 0 && Offered(kind.objType, false))
                return PlanBuyObject(TDizeShop::kPageMakers, kind.shopButton, kind.price,
                                     kind.name);
            continue;
        }
        auto& maker = static_cast<TMaker&>(*found);
        // A product on its plank into the bar, for the planks or a product made of it.
        if (wanted[kind.product] > 0 && forNow[kind.product] > 0 &&
            PlanCollect(maker.FSX, maker.FSY, maker.FSW, maker.FSH, *found))
            return true;
    }
    return false;
}

bool Player::ServePowder(const std::map<int, int>& wanted, bool powderInBar, bool room,
                         const std::set<const TMapObject*>* queued) {
    // A maker whose powder has run out stops, in the middle of a product too: a box from
    // the jar, then to the maker. This goes before the animals and the other makers' inputs
    // (a maker stood with a half-made pie for 40 s while she fed the cows).
    const auto of = [&](int code) { return CountOf(wanted, code); };
    for (const MakerKind& kind : kMakerKinds) {
        const auto found = FindObject(kind.objType);
        if (!found) continue;
        auto& maker = static_cast<TMaker&>(*found);
        const bool busy = maker.makerState != TMaker::makerStateIdle;
        if (maker.PowderEmpty() != 1 || (of(kind.product) <= 0 && !busy) ||
            (queued && queued->count(found.get())))
            continue;
        if (powderInBar) return ClickObject(found);
        if (!room) continue;
        if (auto jar = FindObject(TMapObject::objTypeMagicPowder)) return ClickObject(jar);
        if (!queued && Offered(TMapObject::objTypeMagicPowder, false))
            return PlanBuyObject(TDizeShop::kPageMakers, u"shoppowder",
                                 TDizeShop::PRICE_MACHINE_MAGICPOWDER, "powder jar");
    }
    return false;
}

bool Player::FeedMakers(std::map<int, int>& wanted, bool planksOnly) {
    // An input a maker lacks, from the bar. This goes before the animals are fed: the
    // wheat in the bar is the pie maker's before it is a cow's, whose milk would wait.
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    const std::map<int, int> planks = OnPlanks();
    const auto asked = [&](int code) {
        const auto it = planks.find(code);
        return it != planks.end() && it->second > 0;
    };
    // The makers of what the planks ask for are fed first: the milk of the pies for a
    // customer still in line kept the planks' ice creams waiting.
    for (const bool forPlanks : {true, false}) {
        for (const MakerKind& kind : kMakerKinds) {
            if (wanted[kind.product] <= 0) continue;
            const bool planksAsk = asked(kind.product) || asked(kind.product + 100);
            if (planksAsk != forPlanks || (planksOnly && !planksAsk)) continue;
            TMapObjectRef found;
            for (const auto& object : farm->map->StoreSnapshot())
                if (object->objType == kind.objType) found = object;
            if (!found) continue;
            // What waits on its plank or is in the making counts: the bar's milk and eggs
            // for the first customer went into a second pie nobody asked for while the
            // one pie wanted was being made, and that customer waited the whole level.
            const bool making = static_cast<TMaker&>(*found).makerState != TMaker::makerStateIdle;
            if (wanted[kind.product] - found->finishedSupply - (making ? 1 : 0) <= 0) continue;
            for (const auto& [input, stock] : kind.inputs(*found)) {
                if (*stock > 0) continue;
                // A good the planks ask for goes into a maker only for a product they ask
                // for too (or its big one): the pies of the customers in line took the
                // planks' strawberries.
                if (asked(input) && !planksAsk) continue;
                for (const auto& item : bar.items) {
                    if (item && item->contents2 == input &&
                        item->itemState == TItem::itemStateInContainer && ClickObject(found))
                        return true;
                }
            }
        }
    }
    return false;
}

}  // namespace bot::play
