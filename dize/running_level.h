// What the farm reaches of the running level. The level's orders, clock and file data
// live with the campaign above the farm; the play shell hands them down through
// `TPlayShell::Level()`. This base class is the empty level that answers when there is
// no shell or no running level (title, free mode): nothing wanted, every order
// complete, no clock, a limit of 0.
#pragma once

#include <memory>

class TAnimation;

class TRunningLevel {
public:
    virtual ~TRunningLevel() = default;
    // Units of a product the first three customers still want, flying units included.
    virtual int GoalLeft(int /*product*/) { return 0; }
    // A product has landed in the barn at (x, y): counts it and hands it to a customer
    // or to the bonus-game stock.
    virtual int HarvestedItem(int /*product*/, float /*x*/, float /*y*/) { return 0; }
    // 1 when every order is filled or on its way.
    virtual int IsOrderCompleted() { return 1; }
    // Whole seconds left on the level clock.
    virtual int GetTimeLeft() { return 0; }
    virtual void SetTimeLeft(int /*seconds*/) {}
    // The level clock; none until the play controller starts it.
    virtual std::shared_ptr<TAnimation> GetClockTimer() { return nullptr; }
    virtual void SetClockTimer(std::shared_ptr<TAnimation> /*clock*/) {}
    // Every waiting customer leaves the queue, so the order counts as filled.
    virtual void ClearWaitingCustomers() {}
    // The level file's time in seconds and its payment.
    virtual int TimeLimit() { return 0; }
    virtual int PaymentScore() { return 0; }
};
