/*
 * Switches the shared hand-over flags as sets: StartFinished clears everything before raising two,
 * while StopFinished drops only those two.
 */
#include "dize/state.h"

std::shared_ptr<TState> states;

void TState::ClearAll() {
    stateFinished = 0;
    disableButtons = 0;
    hasJustMadeSelection = 0;
    IncreaseMusicAgain = 0;
}

void TState::StartFinished() {
    ClearAll();
    stateFinished = 1;
    disableButtons = 1;
    hasJustMadeSelection = 0;
}

void TState::StopFinished() {
    stateFinished = 0;
    disableButtons = 0;
}
