/*
 * Routes keyboard, mouse and application events to two readers: a queue for the main loop and a
 * set of polled tables for blocking loops. Deliver is the junction: it records the pointer, feeds
 * the tables while polled input is on, and then queues what the current mode lets through. The
 * readers pump the system themselves, so the state they see is refreshed as a side effect of
 * asking.
 */
#include "platform/input/input.h"

#include "platform/services.h"

namespace plat {

bool IsApplicationEvent(EventId id) {
    return id == EventId::AppSuspend || id == EventId::AppResume || id == EventId::AppTerminate;
}

bool KeptAfterPolledInput(EventId id) {
    return IsApplicationEvent(id) || id == EventId::KeyUp || id == EventId::MouseUp;
}

Input::Input() = default;
Input::~Input() = default;

void Input::PumpSystem() {
    PumpSystemEvents();
}

bool Input::PeekEvent(Event& out) {
    // Pumping waits until the queue has run dry, so events already queued are served first. When
    // this returns false, out is left untouched.
    if (queue_.empty()) PumpSystem();
    if (queue_.empty()) return false;
    out = queue_.front();
    return true;
}

bool Input::QuitQueued() {
    // Pumps even when events are queued, since a quit request may still be behind them in the
    // system.
    PumpSystem();
    for (const Event& e : queue_)
        if (e.id == EventId::AppTerminate) return true;
    return false;
}

bool Input::PollEvent(Event& out) {
    if (!PeekEvent(out)) return false;
    queue_.pop_front();
    return true;
}

bool Input::WaitEvent(Event& out, int timeoutMs) {
    // Taking a ready event first avoids sleeping while one is waiting. After the wait, the queue
    // itself decides the result, so a timeout simply finds it empty.
    if (PollEvent(out)) return true;
    WaitSystemEvents(timeoutMs);
    return PollEvent(out);
}

void Input::PushEvent(const Event& e) {
    // The trace sees an event before it changes any state; events a back end hands straight to
    // Deliver do not pass here.
    if (PlatformInstalled() && Platform().inputTrace)
        Platform().inputTrace(int(e.id), e.data, e.x, e.y);
    Deliver(e);
}

void Input::Deliver(const Event& e) {
    switch (e.id) {
        case EventId::MouseMove:
        case EventId::MouseDown:
        case EventId::MouseUp:
            mouseX_ = e.x;
            mouseY_ = e.y;
            break;
        default:
            break;
    }
    if (polled_) {
        FeedPolled(e);
        // The main loop is not running; what it would see is dropped when polled input
        // ends anyway.
        if (!KeptAfterPolledInput(e.id)) return;
    }
    Enqueue(e);
}

void Input::Enqueue(const Event& e) {
    // At the limit the arriving event is dropped, not the oldest one. Application events may take
    // the queue past 4096.
    if (queue_.size() >= kQueueLimit && !IsApplicationEvent(e.id)) return;
    queue_.push_back(e);
}

void Input::FeedPolled(const Event& e) {
    switch (e.id) {
        case EventId::KeyDown:
            if (e.data >= 0 && e.data < kKeyCount) {
                ++polledKeyHits_[e.data];
                polledKeyDown_[e.data] = 1;
            }
            break;
        case EventId::KeyUp:
            if (e.data >= 0 && e.data < kKeyCount) polledKeyDown_[e.data] = 0;
            break;
        case EventId::KeyChar:
            // The two counters run on without being wrapped, and their difference is the number of
            // characters waiting. With put at 300 and get at 290, ten wait and the next goes to
            // slot 44. When 256 wait, a new one is dropped.
            if (polledCharPut_ - polledCharGet_ < kCharRing) {
                polledChars_[polledCharPut_ % kCharRing] = e.data;
                ++polledCharPut_;
            }
            break;
        case EventId::MouseDown:
            // Slot 0 stays unused, and the extra buttons 4 and 5 never enter the polled tables.
            if (e.data >= 1 && e.data <= 3) {
                ++polledMouseHits_[e.data];
                polledMouseDown_[e.data] = 1;
            }
            break;
        case EventId::MouseUp:
            if (e.data >= 1 && e.data <= 3) polledMouseDown_[e.data] = 0;
            break;
        default:
            break;
    }
}

void Input::ClearKeyTables() {
    polledKeyHits_.fill(0);
    polledKeyDown_.fill(0);
    // Equal counters mean an empty ring, so the old characters need no erasing.
    polledCharPut_ = polledCharGet_ = 0;
}

void Input::ClearMouseTables() {
    polledMouseHits_.fill(0);
    polledMouseDown_.fill(0);
}

void Input::EnablePolledInput() {
    if (polled_) return;
    // What the system still holds was typed before the switch: it goes to the queue
    // (and is dropped when polled input ends), not to the fresh tables.
    PumpSystem();
    ClearKeyTables();
    ClearMouseTables();
    polled_ = true;
}

void Input::DisablePolledInput() {
    if (polled_) {
        // Switched off before the pump, so that pending events go to the queue and not into the
        // cleared tables.
        polled_ = false;
        ClearKeyTables();
        ClearMouseTables();
    }
    // This part also runs when polled input was already off, so the call then still filters the
    // queue. The kept events stay in their order.
    PumpSystem();
    std::deque<Event> kept;
    for (const Event& e : queue_) {
        if (KeptAfterPolledInput(e.id)) kept.push_back(e);
    }
    queue_.swap(kept);
}

int Input::PolledKeyHits(int key) {
    if (!polled_) return 0;
    PumpSystem();
    if (key < 0 || key >= kKeyCount) return 0;
    const int n = polledKeyHits_[key];
    polledKeyHits_[key] = 0;
    return n;
}

// Asking does not consume anything. A key pressed and released between two queries reads as up
// here, yet still counts as one hit in PolledKeyHits.
bool Input::PolledKeyDown(int key) {
    if (!polled_) return false;
    PumpSystem();
    return key >= 0 && key < kKeyCount && polledKeyDown_[key] != 0;
}

int Input::PolledGetChar() {
    if (!polled_) return 0;
    PumpSystem();
    if (polledCharGet_ == polledCharPut_) return 0;
    return polledChars_[polledCharGet_++ % kCharRing];
}

void Input::PolledFlushKeys() {
    // Presses still waiting in the system are pending input too.
    if (polled_) PumpSystem();
    // A key still held reads as up from here until its next KeyDown arrives.
    ClearKeyTables();
}

int Input::PolledMouseHits(int button) {
    if (!polled_) return 0;
    PumpSystem();
    if (button < 1 || button > 3) return 0;
    const int n = polledMouseHits_[button];
    polledMouseHits_[button] = 0;
    return n;
}

bool Input::PolledMouseDown(int button) {
    if (!polled_) return false;
    PumpSystem();
    return button >= 1 && button <= 3 && polledMouseDown_[button] != 0;
}

void Input::PolledFlushMouse() {
    // The same pump may deliver key events; their tables are left as they are.
    if (polled_) PumpSystem();
    ClearMouseTables();
}

}  // namespace plat
