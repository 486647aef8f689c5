/*
 * Answers key, character and mouse questions from one of two sources, chosen by
 * ccPolledInputState: the shared tables, or the platform's polled input. Asking often consumes,
 * since KeyHit clears what it reports, so two callers asking for the same key in one tick do not
 * both see it. The cc functions are built on these basic queries and on the polled mouse calls,
 * and the waiting functions loop over them.
 */
#include "framework/input_layer.h"

#include "framework/game.h"
#include "framework/pointer.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/clock.h"

std::array<int, 256> Keys{};
std::array<int, 256> KeyStates{};
std::array<int, 256> charQueue{};
int charPut = 0;
int charGet = 0;
int ccPolledInputState = 0;
int MouseVisible = 0;

int FRAMEWORK_PAUSE_KEY = 80;
int FRAMEWORK_VOLUME_DOWN_KEY = 189;
int FRAMEWORK_VOLUME_UP_KEY = 187;
int FRAMEWORK_EXIT_KEY = 88;
int FRAMEWORK_FULLSCREEN_KEY = 70;
int FRAMEWORK_BOSS_KEY = 66;
int FRAMEWORK_MUSIC_KEY = 77;
int FRAMEWORK_SOUND_KEY = 83;
int FRAMEWORK_FAST_KEY = 84;
int FRAMEWORK_SLOW_KEY = 76;
int FRAMEWORK_SCREENSHOT_KEY = 123;
int FRAMEWORK_FLIPSYNC_KEY = 73;
int FRAMEWORK_NOTIMING_KEY = 78;
int FRAMEWORK_VSYNC_KEY = 86;
int FRAMEWORK_GRAPHICS_KEY = 71;
int FRAMEWORK_SOUNDDRIVER_KEY = 72;
int FRAMEWORK_DEBUG_KEY = 68;

namespace {

plat::Input& In() {
    return *plat::Platform().input;
}

// Guards the 256-entry tables: a code outside 0..255 reads as not pressed instead of indexing past
// the end.
bool ValidKey(int key) {
    return key >= 0 && key < 256;
}

}  // namespace

// Goes further than FlushKeys: it also wipes the stored characters and turns the switch off,
// without calling the platform.
void ResetInputTables() {
    Keys.fill(0);
    KeyStates.fill(0);
    charQueue.fill(0);
    charPut = 0;
    charGet = 0;
    ccPolledInputState = 0;
}

// From the tables the answer is 0 or 1 and the entry is zeroed, so three queued presses still give
// a single 1. In polled mode the platform's own hit count is returned.
int KeyHit(int key) {
    if (!ValidKey(key)) return 0;
    if (ccPolledInputState) return In().PolledKeyHits(key);
    if (Keys[static_cast<size_t>(key)] == 0) return 0;
    Keys[static_cast<size_t>(key)] = 0;
    return 1;
}

int KeyDown(int key) {
    if (!ValidKey(key)) return 0;
    if (ccPolledInputState) return In().PolledKeyDown(key) ? 1 : 0;
    return KeyStates[static_cast<size_t>(key)];
}

int GetChar() {
    if (ccPolledInputState) return In().PolledGetChar();
    if (charPut == charGet) return 0;
    // The counts run on past 255 and only the index is masked: count 256 reads slot 0 again. Equal
    // counts mean an empty ring.
    const int c = charQueue[static_cast<size_t>(charGet & 255)];
    ++charGet;
    return c;
}

int KeyPressed() {
    for (int key = 0; key < 256; ++key) {
        if (Keys[static_cast<size_t>(key)] == 1) return key;
    }
    return -1;
}

int AnyKeyPressed() {
    return KeyPressed() >= 0 ? 1 : 0;
}

int FlushKeys() {
    if (ccPolledInputState) {
        In().PolledFlushKeys();
        return 0;
    }
    Keys.fill(0);
    KeyStates.fill(0);
    // Making both counts equal empties the ring; the old characters stay in charQueue but can no
    // longer be reached.
    charGet = 0;
    charPut = 0;
    return 0;
}

// Touches only the two tables, in either mode, and leaves typed characters queued.
int FlushKey(int key) {
    if (!ValidKey(key)) return 0;
    Keys[static_cast<size_t>(key)] = 0;
    KeyStates[static_cast<size_t>(key)] = 0;
    return 0;
}

int FlushMouse() {
    if (ccPolledInputState) {
        In().PolledFlushMouse();
        return 0;
    }
    if (Game && Game->Mouse) Game->Mouse->ClearButtons();
    return 0;
}

int ccAnyKeyPressed() {
    for (int key = 0; key < 256; ++key) {
        if (KeyHit(key)) return 1;
    }
    return 0;
}

int ccMouseHit() {
    for (int button = 1; button <= 3; ++button) {
        if (In().PolledMouseHits(button)) return 1;
    }
    return 0;
}

// Keys are asked first, so when a key answers, the mouse hits stay waiting for the next caller.
int ccAnyInput() {
    if (ccAnyKeyPressed()) return 1;
    return ccMouseHit();
}

int ccMouseButtons() {
    int sum = 0;
    for (int button = 1; button <= 3; ++button) sum += In().PolledMouseHits(button);
    return sum;
}

int ccMouseDown() {
    for (int button = 1; button <= 3; ++button) {
        if (In().PolledMouseDown(button)) return 1;
    }
    return 0;
}

int ccMouseDownTotal() {
    int held = 0;
    for (int button = 1; button <= 3; ++button) held += In().PolledMouseDown(button) ? 1 : 0;
    return held;
}

// Gives the left key's state when it is held, otherwise the right one's.
int ccShiftDown() {
    const int left = KeyDown(KEY_LSHIFT);
    return left ? left : KeyDown(KEY_RSHIFT);
}

int ccControlDown() {
    const int left = KeyDown(KEY_LCONTROL);
    return left ? left : KeyDown(KEY_RCONTROL);
}

int ccEnablePolledInput() {
    In().EnablePolledInput();
    ccPolledInputState = 1;
    return 0;
}

int ccDisablePolledInput() {
    // The platform drops what was queued meanwhile, keeping quit, suspend, resume and
    // the releases that must not leave keys held.
    In().DisablePolledInput();
    ccPolledInputState = 0;
    return 0;
}

int ccFlushAll() {
    FlushKeys();
    FlushMouse();
    return 0;
}

// The first flush keeps an earlier press from ending the wait at once; the last keeps the press
// that ended it from reaching the caller's next query.
int ccWaitForKeyOrMouse() {
    ccFlushAll();
    while (!ccAnyKeyPressed() && !ccMouseHit()) {
    }
    ccFlushAll();
    return 0;
}

int ccWaitForTime(float milliseconds) {
    const int start = plat::MilliSecs();
    float elapsed = 0.0f;
    // The comparison includes equality, so a wait of 0 still checks input at least once, while a
    // negative time returns 0 without checking. The input that ends the wait is used up.
    while (elapsed <= milliseconds) {
        elapsed = static_cast<float>(plat::MilliSecs() - start);
        if (ccMouseButtons() != 0 || ccAnyKeyPressed()) return -1;
    }
    return 0;
}

int ccMouseShowHide() {
    // Handles at most one event per call, so it has to be called repeatedly to follow the pointer
    // in and out of the window.
    plat::Event e;
    if (!In().PollEvent(e)) return 0;
    if (e.id == plat::EventId::MouseLeave) {
        plat::ShowMouse();
        MouseVisible = 1;
    } else if (e.id == plat::EventId::MouseEnter) {
        plat::HideMouse();
        MouseVisible = 0;
    }
    return 0;
}

std::shared_ptr<TPoint> ccGetCursorPos() {
    return std::make_shared<TPoint>();
}

std::shared_ptr<TPoint> ccGetCursorPosOSX() {
    int x = 0, y = 0;
    if (!plat::CursorPosition(x, y)) return nullptr;
    auto p = std::make_shared<TPoint>();
    p->Set(x, y);
    return p;
}
