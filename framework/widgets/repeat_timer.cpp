/*
 * Turns a held state, asked once per tick, into single answers for the press and its repeats.
 * LastState tells a new press from a continued one, and the two counters run one after the other.
 * Releasing resets all three, so each button or key needs a timer of its own.
 */
#include "framework/widgets/repeat_timer.h"

#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"

int TRepeatTimer::ClearDelays() {
    InitialDelayCounter = 0;
    DelayCounter = 0;
    return 0;
}

int TRepeatTimer::Step(bool held) {
    if (!held) {
        ClearDelays();
        LastState = 0;
        return 0;
    }
    int answer = 0;
    if (LastState == 0) {
        // Only the first delay is started here. If it comes to no ticks, both counters stay at 0
        // and nothing follows the press.
        InitialDelayCounter = Game->CalcAnimLength(InitialDelayLength);
        answer = 1;
    } else if (InitialDelayCounter > 0) {
        InitialDelayCounter -= Delta;
        if (InitialDelayCounter <= 0) {
            InitialDelayCounter = 0;
            DelayCounter = static_cast<int>(Game->CalcAnimLength(DelayLength));
            answer = 2;
        }
    } else if (DelayCounter > 0) {
        // The fraction is dropped at each step: with 3 ticks and a Delta of 0.5 the counter goes
        // 2, 1, 0, and the repeat comes after three steps, not six.
        DelayCounter = static_cast<int>(static_cast<float>(DelayCounter) - Delta);
        if (DelayCounter < 1) {
            DelayCounter = static_cast<int>(Game->CalcAnimLength(DelayLength));
            answer = 2;
        }
    }
    LastState = 1;
    return answer;
}

std::shared_ptr<TMouseRepeat> TMouseRepeat::Create(int initialDelayMs, int repeatDelayMs) {
    auto r = std::make_shared<TMouseRepeat>();
    r->InitialDelayLength = initialDelayMs;
    r->DelayLength = repeatDelayMs;
    return r;
}

int TMouseRepeat::GetButton() {
    return Step(Game->Mouse->GetMb() > 0);
}

std::shared_ptr<TKeyRepeat> TKeyRepeat::Create(int initialDelayMs, int repeatDelayMs) {
    auto r = std::make_shared<TKeyRepeat>();
    r->InitialDelayLength = initialDelayMs;
    r->DelayLength = repeatDelayMs;
    return r;
}

int TKeyRepeat::GetKey(int key) {
    return Step(KeyDown(key) != 0) != 0 ? 1 : 0;
}
