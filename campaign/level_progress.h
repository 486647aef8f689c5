// The level being played: its clock, the seconds left, the open orders and, on
// demand, the totals of the goods still wanted. It is the bookkeeper of deliveries: a
// product that lands in the barn goes to the first of the first three customers that
// can still take a unit of it, or else into the campaign's bonus-game stock.
//
// Record (little-endian 32-bit values): TimeLeft, the clock's animation record, the
// number of customers, then per customer its portrait, its number of lines and each
// line's code and count. Flying units are not stored: they are wanted again after
// loading.
#pragma once

#include <memory>

#include "campaign/customer.h"
#include "framework/animation.h"
#include "platform/core/list.h"
#include "platform/io/stream.h"

class TLevelData;

class TLevelProgress {
public:
    virtual ~TLevelProgress() = default;

    std::shared_ptr<TAnimation> ClockTimer;
    int TimeLeft = 0;
    std::shared_ptr<plat::TList<TCustomer>> CustomerLeft =
        std::make_shared<plat::TList<TCustomer>>();
    // Per product code, units still wanted by all open orders; a cache that
    // CalculateTotals fills and may be stale otherwise.
    std::shared_ptr<plat::TList<TCustomerProduct>> TotalProducts;

    // No clock, TimeLeft 0, no customers; TotalProducts is left as it is.
    virtual int Clear();
    virtual int IsOrderCompleted();
    virtual int GoalLeft(int product);
    // Puts an unwanted product into the bonus-game stock when flag is 0.
    virtual int CheckBonusGameStock(int flag, int product);
    // A product landed in the barn at (x, y): counted for the trophies, then handed on.
    virtual int HarvestedItem(int product, float x, float y);
    virtual int DecreaseContainer(int product, float x, float y);
    virtual int SetFromLevelData(const std::shared_ptr<TLevelData>& data);
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    // Reads what Save writes; anything else (out of the level file's bounds, cut short)
    // throws DamagedRecordError and leaves this object as it was.
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int GetProductLeft(int product, int recount);
    virtual int CalculateTotals();
    virtual int CheckTotal(const TCustomerProduct& line);
};
using TLevelProgressRef = std::shared_ptr<TLevelProgress>;
