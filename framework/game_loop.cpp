// The game object's logic tick, event pump and the end of a frame.
#include "framework/drawing.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/clock.h"

// Runs one tick: input first, then the fade, then the screen. Returns -1 for an immediate exit, 0
// while paused or in the background, and 1 after a full tick.
int TGame::LogicWrapper() {
    // Clearing before the events are read lets a press count for one tick only.
    Mouse->ClearMouseHit();
    Mouse->Manage();
    DoPeekEvent();
    // Has to follow DoPeekEvent, which fills the key states and press counts it tests.
    ReadKeys();
    if (InstantExit) return -1;
    if (Paused || Suspended) return 0;
    GameFade->Manage();
    // A fade without AllowAnim holds the screen's logic still until it ends.
    if (!Fading() || GameFade->AllowAnim) {
        ScreenChange();
        CurrentTScreen->Logic();
        // With fades switched off the change is handled again right after the logic, not a tick
        // later.
        if (Fade == 0) ScreenChange();
    }
    return 1;
}

int TGame::DoPeekEvent() {
    plat::Input& input = *plat::Platform().input;
    TMousePointer& mouse = *Mouse;
    plat::Event e;
    while (input.PollEvent(e)) {
        switch (e.id) {
            case plat::EventId::MouseMove:
                mouse.x = e.x;
                mouse.y = e.y;
                break;
            case plat::EventId::MouseDown:
                // Each press clears the presses before it: of several presses drained
                // in one tick only the last counts. A new press is nobody's yet.
                mouse.ClearMouseHit();
                mouse.FreeButton(e.data);
                if (e.data == 1) {
                    mouse.b1 = 1;
                    ++mouse.h1;
                } else if (e.data == 2) {
                    mouse.b2 = 1;
                    ++mouse.h2;
                } else if (e.data == 3) {
                    mouse.b3 = 1;
                    ++mouse.h3;
                }
                mouse.CalcButtonTotals();
                break;
            case plat::EventId::MouseUp:
                // Only the held state ends here. The press count stays, so a click pressed and
                // released within one tick is still seen.
                if (e.data == 1) mouse.b1 = 0;
                if (e.data == 2) mouse.b2 = 0;
                if (e.data == 3) mouse.b3 = 0;
                mouse.CalcButtonTotals();
                mouse.FreeButton(e.data);
                break;
            case plat::EventId::MouseWheel:
                mouse.z += e.data;
                break;
            case plat::EventId::KeyDown:
                // The range test guards both 256-entry indexes. KeyStates tells whether a key is
                // held, while Keys counts presses and is not lowered by the release.
                if (e.data >= 0 && e.data < 256) {
                    KeyStates[static_cast<size_t>(e.data)] = 1;
                    ++Keys[static_cast<size_t>(e.data)];
                }
                break;
            case plat::EventId::KeyUp:
                if (e.data >= 0 && e.data < 256) KeyStates[static_cast<size_t>(e.data)] = 0;
                break;
            case plat::EventId::KeyChar:
                // The two counters run on and only the index wraps: a charPut of 300 writes slot
                // 44. When 256 characters wait unread, new ones are dropped rather than
                // overwriting the oldest.
                if (charPut - charGet < 256) {
                    charQueue[static_cast<size_t>(charPut & 255)] = e.data;
                    ++charPut;
                }
                break;
            case plat::EventId::AppTerminate:
                // The application events only set flags here; the queue is still drained to its
                // end.
                TerminatedEvent = 1;
                break;
            case plat::EventId::AppSuspend:
                SuspendedEvent = 1;
                break;
            case plat::EventId::AppResume:
                SuspendedEvent = 0;
                break;
            default:
                break;
        }
    }
    // Streamed music is refilled here, once per tick.
    plat::UpdateAudio();
    return 0;
}

int TGame::PostDraw() {
    // The flip comes before the delay, so the finished frame does not wait for it.
    ccFlip();
    plat::Delay(3);
    return 0;
}
