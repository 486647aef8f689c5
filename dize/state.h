// The input hand-over flags shared by the play controller, the level windows, the shop,
// the spell book and the tool bar: who owns the mouse this tick, and whether the press
// that just chose something in a window must be kept off the farm.
#pragma once

#include <cstdint>
#include <memory>

class TState {
public:
    virtual ~TState() = default;

    int32_t stateFinished = 0;
    int32_t disableButtons = 0;
    int32_t hasJustMadeSelection = 0;
    int32_t IncreaseMusicAgain = 0;

    virtual void ClearAll();
    virtual void StartFinished();
    virtual void StopFinished();
};

// Made and cleared by the start-up; the level screen's interface clears it on each load.
extern std::shared_ptr<TState> states;
