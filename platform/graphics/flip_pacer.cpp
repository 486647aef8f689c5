#include "platform/graphics/flip_pacer.h"

#include <chrono>
#include <thread>

namespace plat {

namespace {
std::int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
void SleepUntilMicros(std::int64_t t) {
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::microseconds(t)));
}
}  // namespace

FlipPacer::FlipPacer() : now_(SteadyMicros), sleepUntil_(SleepUntilMicros) {
    Reset(60);
}

void FlipPacer::SetTime(std::function<std::int64_t()> now,
                        std::function<void(std::int64_t)> sleepUntil) {
    now_ = std::move(now);
    sleepUntil_ = std::move(sleepUntil);
    Reset(hertz_);
}

void FlipPacer::Reset(int hertz) {
    hertz_ = hertz > 0 ? hertz : 60;
    period_ = (1000000 + hertz_ / 2) / hertz_;
    vsyncBroken_ = false;
    due_ = -1;
    ForgetWindow();
}

void FlipPacer::ForgetWindow() {
    lastSwap_ = -1;
    samples_ = 0;
    intervals_ = 0;
}

void FlipPacer::Wait() {
    const std::int64_t now = now_();
    std::int64_t due = due_ < 0 ? now : due_ + period_;
    // More than a frame late (a long frame, a stop in the debugger): start the
    // schedule anew rather than flipping a burst to catch up.
    if (now >= due + period_) due = now;
    if (due > now) sleepUntil_(due);
    due_ = due;
}

void FlipPacer::BeforeSwap(Mode mode) {
    if (mode != lastMode_) {
        lastMode_ = mode;
        vsyncBroken_ = false;
        due_ = -1;
        ForgetWindow();
    }
    mode_ = mode;
    if (mode == Mode::Paced || (mode == Mode::VSync && vsyncBroken_)) Wait();
}

void FlipPacer::AfterSwap() {
    const std::int64_t now = now_();
    if (mode_ == Mode::VSync && !vsyncBroken_ && lastSwap_ >= 0) {
        intervals_ += now - lastSwap_;
        if (++samples_ == kWindow) {
            // A swap that waits for the display comes back once a refresh on average
            // (or later, in a slow frame); clearly sooner means it did not wait.
            if (intervals_ * 20 < std::int64_t(kWindow) * period_ * 19) {
                vsyncBroken_ = true;
                due_ = now;
            }
            samples_ = 0;
            intervals_ = 0;
        }
    }
    lastSwap_ = now;
}

void FlipPacer::SkippedSwap() {
    Wait();
    // A flip that showed nothing says nothing about the driver.
    ForgetWindow();
}

}  // namespace plat
