// Keyboard and mouse input through the runtime's event queue.
//
// The window system's events are translated into the runtime's own events (the kinds
// below, key codes as Windows-style virtual-key codes 0-255, pointer positions in the
// logical 1024 x 768 space) and kept in one queue that the framework's event pump drains
// every logic tick. Beside the queue stands the polled input: a second, separate set of
// key and button tables fed from the same events while it is switched on, read by the
// blocking loops and system dialogs that run while the main loop does not.
//
// The real back end takes every SDL event off SDL's queue when it pumps. Other platform
// code that must see SDL events (the display, for window size changes) registers an
// SDL_AddEventWatch callback, which runs as SDL queues each event.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace plat {

// Event kinds; the numbers are the kinds' codes in the runtime's queue.
enum class EventId : int {
    None = 0,
    AppSuspend = 257,    // the application went to the background (focus lost, minimised)
    AppResume = 258,     // the application came back
    AppTerminate = 259,  // the application was asked to quit (window close, quit signal)
    KeyDown = 513,       // data: key code 0-255; key repeat adds none
    KeyUp = 514,         // data: key code 0-255
    KeyChar = 515,       // data: character code (UTF-16 unit; 8, 13 and 27 included)
    MouseDown = 1025,    // data: button (1 left, 2 right, 3 middle, 4 and 5 extra); x, y
    MouseUp = 1026,      // data: button; x, y
    MouseMove = 1027,    // x, y: the new pointer position
    MouseWheel = 1028,   // data: signed wheel steps (positive away from the user); x, y
    MouseEnter = 1029,   // the pointer entered the window
    MouseLeave = 1030,   // the pointer left the window
};

struct Event {
    EventId id = EventId::None;
    int data = 0;
    int x = 0;  // logical pixels, for pointer events
    int y = 0;
};

// Suspend, resume and terminate survive every flush of the queue: a window close must
// never be lost.
bool IsApplicationEvent(EventId id);

// The events that outlive the end of polled input: the application events, and the key
// and button releases, so that a key or button pressed before a dialog and let go during
// it is not left held in the main loop's tables. Releases report no new input.
bool KeptAfterPolledInput(EventId id);

class Input {
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kCharRing = 256;
    // Beyond this many waiting events further pointer and key events are dropped (a
    // loop that never drains the queue must not grow it without bound); application
    // events are always kept.
    static constexpr size_t kQueueLimit = 4096;

    Input();
    virtual ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- The event queue -------------------------------------------------------------
    // Lets the window system deliver its pending events into the queue.
    void PumpSystem();
    // The next event without taking it; pumps the system first when the queue is empty.
    bool PeekEvent(Event& out);
    // Takes the next event; pumps the system first when the queue is empty.
    bool PollEvent(Event& out);
    // Takes the next event, waiting up to timeoutMs (negative: without limit) for one.
    // Returns false at the timeout, and at once when nothing could ever arrive.
    bool WaitEvent(Event& out, int timeoutMs);
    // True when a quit request (window close, quit signal) waits in the queue; lets the
    // system deliver its pending events first and takes nothing, so the main loop still
    // sees the request. For the blocking loops that run while the main loop does not.
    bool QuitQueued();
    // Delivers an event as if the window system had sent it: it updates the pointer and
    // the polled input like any other event (tests, and the null back end).
    void PushEvent(const Event& e);

    // The pointer's last known position, logical pixels (may lie outside 0..1023/767).
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }

    // --- Polled input ----------------------------------------------------------------
    // Switching on clears the polled tables (nothing changes when it is already on).
    // While it is on, events feed the polled tables, and only the events kept after it
    // (KeptAfterPolledInput) are queued for the main loop.
    void EnablePolledInput();
    // Switches polled input off and clears its tables, lets the system deliver its
    // pending events, then drops every queued event except those KeptAfterPolledInput.
    void DisablePolledInput();
    bool PolledInputEnabled() const { return polled_; }

    // Every query pumps the system first, so it is up to date while polled input is on;
    // while it is off the tables stay empty and the queries give 0.
    // Presses of the key since it was last asked (then cleared); 0 for codes outside
    // 0-255.
    int PolledKeyHits(int key);
    bool PolledKeyDown(int key);
    // The next typed character, 0 when none waits.
    int PolledGetChar();
    // Key hits, held keys and typed characters.
    void PolledFlushKeys();
    // Presses of button 1-3 since it was last asked (then cleared).
    int PolledMouseHits(int button);
    bool PolledMouseDown(int button);
    void PolledFlushMouse();

protected:
    // Back-end hooks: deliver the window system's pending events (through Deliver);
    // wait up to timeoutMs (negative: without limit) until an event has reached the
    // queue. The null back end has no system: both return at once.
    virtual void PumpSystemEvents() {}
    virtual void WaitSystemEvents(int timeoutMs) {}

    // Every event, from the system or pushed, passes through here.
    void Deliver(const Event& e);
    bool HasQueuedEvents() const { return !queue_.empty(); }

private:
    void Enqueue(const Event& e);
    void FeedPolled(const Event& e);
    void ClearKeyTables();
    void ClearMouseTables();

    std::deque<Event> queue_;
    int mouseX_ = 0;
    int mouseY_ = 0;

    bool polled_ = false;
    std::array<int, kKeyCount> polledKeyHits_{};
    std::array<uint8_t, kKeyCount> polledKeyDown_{};
    std::array<int, kCharRing> polledChars_{};
    unsigned polledCharPut_ = 0;
    unsigned polledCharGet_ = 0;
    std::array<int, 4> polledMouseHits_{};  // index 1-3
    std::array<uint8_t, 4> polledMouseDown_{};
};

}  // namespace plat
