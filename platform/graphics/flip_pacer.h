// Frame pacing for the flip.
//
// Three kinds of flip: at once (no sync), synchronised to the vertical blank, and
// paced by ourselves at the display's rate. Many drivers accept a swap interval
// and then ignore it (software renderers, virtual machines, some compositors and
// remote desktops): the swap returns at once and the game would draw as fast as the
// processor allows. So the synchronised flip measures the real interval between
// swaps over a short window and, when the swaps come back clearly faster than the
// display's refresh, paces them itself until the display is opened again or the
// flip's kind changes.
//
// The pacer only sleeps until the next flip is due, never spins. Time and sleep are
// injectable so that tests can run it on a stepped clock.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

class FlipPacer {
public:
    enum class Mode { Immediate, VSync, Paced };

    // Flips measured before deciding whether the vertical sync holds.
    static constexpr int kWindow = 20;

    FlipPacer();

    // Microseconds of a monotonic clock, and a sleep until such a time.
    void SetTime(std::function<std::int64_t()> now, std::function<void(std::int64_t)> sleepUntil);

    // Starts over at a refresh rate (zero or less: 60 Hz), forgetting what it measured:
    // at each display opening.
    void Reset(int hertz);
    int Hertz() const { return hertz_; }
    std::int64_t PeriodMicros() const { return period_; }

    // Around the driver's swap: BeforeSwap sleeps when the flip is not yet due.
    void BeforeSwap(Mode mode);
    void AfterSwap();
    // A flip without a swap (nothing is shown while the window is hidden): paced at
    // the refresh rate so that the loop still sleeps.
    void SkippedSwap();

    // True while the vertical sync was asked for but found not to hold.
    bool PacingVSync() const { return vsyncBroken_; }

private:
    void Wait();
    void ForgetWindow();

    std::function<std::int64_t()> now_;
    std::function<void(std::int64_t)> sleepUntil_;
    int hertz_ = 60;
    std::int64_t period_ = 16667;
    Mode mode_ = Mode::Immediate;
    Mode lastMode_ = Mode::Immediate;
    bool vsyncBroken_ = false;
    std::int64_t due_ = -1;       // when the last paced flip was due
    std::int64_t lastSwap_ = -1;  // when the previous swap returned
    int samples_ = 0;
    std::int64_t intervals_ = 0;  // sum of the measured intervals between swaps
};

}  // namespace plat
