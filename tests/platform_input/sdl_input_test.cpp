// The real input back end, fed through SDL's own queue (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/graphics/viewport.h"
#include "platform/input/input.h"
#include "platform/services.h"

namespace plat {
namespace {

// Each test gets a fresh input service. The static helpers build SDL events by hand and push them
// into SDL's own queue; the test then reads what the service made of them, through Drain or the
// polled calls.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it has to be set before that. The
        // 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SetLogicalMapping(LogicalMapping{});
        input = CreateInput(Backend::Real);
    }
    void TearDown() override {
        input.reset();
        // The mapping is set by a free function and outlives the input object. Without this, the
        // scaled mapping of the pointer test would leak into later tests of the same process.
        SetLogicalMapping(LogicalMapping{});
    }

    static void Key(bool down, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat ? 1 : 0;
        ev.key.keysym.sym = sym;
        ev.key.keysym.scancode = sc;
        // SDL returns 1 for a queued event, 0 for one a filter dropped and a negative number for
        // an error. A failed ASSERT leaves only this helper: the test is marked failed but its
        // body runs on.
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
    static void Text(const char* utf8) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        // The copy stops one byte short of SDL's fixed text field. Longer text would be cut,
        // perhaps inside a UTF-8 sequence, so test strings have to stay short.
        std::strncpy(ev.text.text, utf8, sizeof(ev.text.text) - 1);
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
    static void Window(Uint8 what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
    static void Quit() {
        SDL_Event ev{};
        ev.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
    // Positions here are window coordinates, as SDL reports them; the service turns them into
    // logical ones.
    static void Motion(int x, int y) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = x;
        ev.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
    static void Button(bool down, Uint8 button, int x, int y) {
        SDL_Event ev{};
        ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = button;
        ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = x;
        ev.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
    // A flipped wheel reports its steps with the sign reversed, and the service has to undo that:
    // 3 flipped arrives as -3.
    static void Wheel(int y, bool flipped) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.y = y;
        ev.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }

    // Polling also fetches what still waits in SDL, so a drain between two parts of a test gives
    // the second part an empty start.
    std::vector<Event> Drain() {
        std::vector<Event> out;
        Event e;
        while (input->PollEvent(e)) out.push_back(e);
        return out;
    }
    // The kinds and data of the waiting events, in order.
    std::vector<std::pair<EventId, int>> DrainKinds() {
        // Positions are left out; a test that needs them compares the events from Drain.
        std::vector<std::pair<EventId, int>> out;
        for (const Event& e : Drain()) out.emplace_back(e.id, e.data);
        return out;
    }

    std::unique_ptr<Input> input;
};

using Kinds = std::vector<std::pair<EventId, int>>;

TEST_F(SdlInputTest, KeysArriveAsVirtualKeyCodesAndRepeatAddsNoKeyDown) {
    Key(true, SDLK_p, SDL_SCANCODE_P);
    // A repeat of a plain key leaves no event of its own: P pressed, repeated twice and released
    // gives one KeyDown 80 and one KeyUp 80.
    Key(true, SDLK_p, SDL_SCANCODE_P, true);
    Key(true, SDLK_p, SDL_SCANCODE_P, true);
    Key(false, SDLK_p, SDL_SCANCODE_P);
    Key(true, SDLK_F12, SDL_SCANCODE_F12);
    Key(true, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY);  // no code: nothing
    EXPECT_EQ(DrainKinds(),
              (Kinds{{EventId::KeyDown, 80}, {EventId::KeyUp, 80}, {EventId::KeyDown, 123}}));
}

// Key 91 (left Command) is held while left Super or a Control key is held; Control
// keeps its own codes.
TEST_F(SdlInputTest, CommandIsHeldWithLeftSuperOrEitherControl) {
    // The key state as a program would rebuild it from KeyDown and KeyUp alone. The steps are
    // judged by this state, not by the exact events that led to it.
    std::array<bool, 256> held{};
    auto apply = [&] {
        for (const Event& e : Drain()) {
            if (e.id == EventId::KeyDown) held[e.data] = true;
            if (e.id == EventId::KeyUp) held[e.data] = false;
        }
    };
    // One key change, and whether keys 91, 162 and 163 must be held after it.
    struct Step {
        bool down;
        SDL_Keycode sym;
        SDL_Scancode sc;
        bool command, lctrl, rctrl;
    };
    // Once all three keys are down, letting go of left Control and then left Super keeps 91 held,
    // because right Control still is. Only the release of right Control, the last of the three,
    // lets 91 go. Right Super does not count towards it.
    const Step steps[] = {
        {true, SDLK_LGUI, SDL_SCANCODE_LGUI, true, false, false},
        {false, SDLK_LGUI, SDL_SCANCODE_LGUI, false, false, false},
        {true, SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, true, false},
        {true, SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, true, true},
        {true, SDLK_LGUI, SDL_SCANCODE_LGUI, true, true, true},
        {false, SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, false, true},
        {false, SDLK_LGUI, SDL_SCANCODE_LGUI, true, false, true},
        {false, SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, false, false},
        {true, SDLK_RGUI, SDL_SCANCODE_RGUI, false, false, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        Key(s.down, s.sym, s.sc);
        // Applied after each step, so the checks see the state of that step and not only the final
        // one.
        apply();
        EXPECT_EQ(held[91], s.command) << "step " << i;
        EXPECT_EQ(held[162], s.lctrl) << "step " << i;
        EXPECT_EQ(held[163], s.rctrl) << "step " << i;
        ++i;
    }
    // Right Super was left down by the last step and has its own code.
    EXPECT_TRUE(held[92]);

    // Ctrl+Q: the Command press comes first, then Control, then Q.
    Key(false, SDLK_RGUI, SDL_SCANCODE_RGUI);
    // Throws away the release of right Super, so the list below holds only Ctrl+Q.
    Drain();
    // The order matters to shortcuts: a program that looks at key 91 when Q arrives must already
    // find it held.
    Key(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    Key(true, SDLK_q, SDL_SCANCODE_Q);
    EXPECT_EQ(DrainKinds(),
              (Kinds{{EventId::KeyDown, 91}, {EventId::KeyDown, 162}, {EventId::KeyDown, 81}}));
}

TEST_F(SdlInputTest, BackspaceEnterAndEscapeAreTypedOnTheirKeyDown) {
    // SDL sends no text event for control characters, so the service makes the KeyChar itself and
    // puts it ahead of the KeyDown. A Backspace repeat adds another KeyChar 8 but no second
    // KeyDown.
    Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);  // repeats delete on
    Key(false, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::KeyChar, 8},
                                   {EventId::KeyDown, 8},
                                   {EventId::KeyChar, 8},
                                   {EventId::KeyUp, 8}}));

    Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN, true);  // a held Enter is typed once
    // The keypad Enter is a separate key, so its press is not a repeat even though Return is still
    // down: 13 is typed and pressed a second time.
    Key(true, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    Key(true, SDLK_TAB, SDL_SCANCODE_TAB);  // other control keys type nothing
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::KeyChar, 13},
                                   {EventId::KeyDown, 13},
                                   {EventId::KeyChar, 13},
                                   {EventId::KeyDown, 13},
                                   {EventId::KeyChar, 27},
                                   {EventId::KeyDown, 27},
                                   {EventId::KeyDown, 9}}));
}

TEST_F(SdlInputTest, TypedTextArrivesAsUnicodeCharacters) {
    // One text event may carry several characters and gives one KeyChar for each. The bytes C3 A9
    // decode to 0xE9, and E2 82 AC to 0x20AC.
    Text("a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro sign
    // The emoji is U+1F600, which does not fit in 16 bits. Its four bytes have to be skipped as a
    // whole, or the y after them would be lost or garbled.
    Text("x\xF0\x9F\x98\x80y");     // an emoji between x and y: dropped
    Text("\xC3\x9F");               // sharp s
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::KeyChar, 'a'},
                                   {EventId::KeyChar, 0xE9},
                                   {EventId::KeyChar, 0x20AC},
                                   {EventId::KeyChar, 'x'},
                                   {EventId::KeyChar, 'y'},
                                   {EventId::KeyChar, 0xDF}}));
}

TEST_F(SdlInputTest, PointerPositionsAreLogicalThroughTheMapping) {
    // A letterboxed full screen: image scaled by 2, placed 100 right and 50 down.
    SetLogicalMapping(LogicalMapping{2.0f, 100.0f, 50.0f});
    // Logical is window minus offset, divided by the scale: (300 - 100) / 2 = 100 and (250 - 50) /
    // 2 = 100.
    Motion(300, 250);
    // The y comes to (251 - 50) / 2 = 100.5 and is expected as 100.
    Button(true, SDL_BUTTON_LEFT, 302, 251);
    Button(false, SDL_BUTTON_LEFT, 302, 251);
    Button(true, SDL_BUTTON_RIGHT, 2148, 1586);
    Button(true, SDL_BUTTON_MIDDLE, 100, 50);
    // (40 - 100) / 2 = -30 and (20 - 50) / 2 = -15. The position is passed on as it is, not
    // clamped to the image.
    Motion(40, 20);  // in the left bar: outside the logical space
    // The helper gives the wheel no position, so its events carry the one from the last motion,
    // -30 and -15.
    Wheel(2, false);
    Wheel(3, true);
    const std::vector<Event> ev = Drain();
    // Fatal, because the checks below index the events up to ev[7].
    ASSERT_EQ(ev.size(), 8u);
    auto is = [](const Event& e, EventId id, int data, int x, int y) {
        return e.id == id && e.data == data && e.x == x && e.y == y;
    };
    EXPECT_TRUE(is(ev[0], EventId::MouseMove, 0, 100, 100));
    EXPECT_TRUE(is(ev[1], EventId::MouseDown, 1, 101, 100));
    EXPECT_TRUE(is(ev[2], EventId::MouseUp, 1, 101, 100));
    // The button numbers differ from SDL's, which counts middle as 2 and right as 3: here right is
    // 2 and middle is 3.
    EXPECT_TRUE(is(ev[3], EventId::MouseDown, 2, 1024, 768));
    EXPECT_TRUE(is(ev[4], EventId::MouseDown, 3, 0, 0));
    EXPECT_TRUE(is(ev[5], EventId::MouseMove, 0, -30, -15));
    EXPECT_TRUE(is(ev[6], EventId::MouseWheel, 2, -30, -15));
    EXPECT_TRUE(is(ev[7], EventId::MouseWheel, -3, -30, -15));  // natural scrolling
    EXPECT_EQ(input->MouseX(), -30);
    EXPECT_EQ(input->MouseY(), -15);
    Wheel(0, false);  // a sideways wheel: no steps
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlInputTest, FocusAndMinimiseSuspendAndResumeOnce) {
    // Losing focus and being minimised both put the program behind, but only the first of them
    // sends AppSuspend. AppResume waits until neither holds any more.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);  // restored but not yet focused: still behind
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Minimised with the focus still held: this alone suspends, and the restore alone resumes.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    // A move of the window gives no event.
    Window(SDL_WINDOWEVENT_MOVED);
    Window(SDL_WINDOWEVENT_LEAVE);
    Window(SDL_WINDOWEVENT_ENTER);
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::AppSuspend, 0},
                                   {EventId::AppResume, 0},
                                   {EventId::AppSuspend, 0},
                                   {EventId::AppResume, 0},
                                   {EventId::MouseLeave, 0},
                                   {EventId::MouseEnter, 0}}));
}

TEST_F(SdlInputTest, WindowCloseAsksToQuitOnce) {
    Window(SDL_WINDOWEVENT_CLOSE);
    Quit();  // SDL's own quit for the last window: the same request
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::AppTerminate, 0}}));
    Quit();  // a later quit (a signal) is a new request
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::AppTerminate, 0}}));
}

TEST_F(SdlInputTest, AQuitWaitingBehindOtherEventsIsSeenAndLeftQueued) {
    EXPECT_FALSE(input->QuitQueued());
    input->EnablePolledInput();  // as around a blocking loop
    Key(true, SDLK_a, SDL_SCANCODE_A);
    Window(SDL_WINDOWEVENT_CLOSE);
    // Still in SDL's own queue: the question lets the system deliver first.
    EXPECT_TRUE(input->QuitQueued());
    EXPECT_TRUE(input->QuitQueued());  // asking takes nothing
    // 0x41 is key A. The question above has already moved the press into the polled table, and it
    // was not lost there.
    EXPECT_EQ(input->PolledKeyHits(0x41), 1);
    input->DisablePolledInput();
    // The A press belonged to the polled phase and is gone; the request to end survives the
    // switch.
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::AppTerminate, 0}}));
    EXPECT_FALSE(input->QuitQueued());
}

TEST_F(SdlInputTest, PolledInputCountsItsOwnHitsAndHeldStates) {
    // Off: nothing fills the polled tables.
    Key(true, SDLK_a, SDL_SCANCODE_A);
    Button(true, SDL_BUTTON_LEFT, 5, 5);
    // Takes the events out of SDL while polled input is off, so the zeros below do not come from
    // presses that were never fetched.
    input->PumpSystem();
    EXPECT_EQ(input->PolledKeyHits(65), 0);
    EXPECT_EQ(input->PolledMouseHits(1), 0);
    EXPECT_FALSE(input->PolledKeyDown(65));

    // Presses still waiting in SDL when polled input starts belong to before it.
    Key(true, SDLK_a, SDL_SCANCODE_A);
    Button(true, SDL_BUTTON_LEFT, 5, 5);
    input->EnablePolledInput();
    Key(true, SDLK_a, SDL_SCANCODE_A);
    Key(false, SDLK_a, SDL_SCANCODE_A);
    Key(true, SDLK_a, SDL_SCANCODE_A);
    Key(true, SDLK_a, SDL_SCANCODE_A, true);
    Text("a");
    Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Button(true, SDL_BUTTON_LEFT, 5, 5);
    Button(true, SDL_BUTTON_RIGHT, 5, 5);
    Button(false, SDL_BUTTON_RIGHT, 5, 5);
    // Two presses since the switch: the auto-repeat and the press from before it do not count.
    // Reading a count also resets it, so the next read gives 0.
    EXPECT_EQ(input->PolledKeyHits(65), 2);
    EXPECT_EQ(input->PolledKeyHits(65), 0);
    EXPECT_TRUE(input->PolledKeyDown(65));
    EXPECT_TRUE(input->PolledKeyDown(13));
    // A code outside 0 to 255 reads as no hits.
    EXPECT_EQ(input->PolledKeyHits(-1), 0);
    EXPECT_EQ(input->PolledKeyHits(256), 0);
    // The 'a' comes from the text event and the 13 from the press of Return. The presses of A add
    // no characters of their own.
    EXPECT_EQ(input->PolledGetChar(), 'a');
    EXPECT_EQ(input->PolledGetChar(), 13);
    EXPECT_EQ(input->PolledGetChar(), 0);
    EXPECT_TRUE(input->PolledMouseDown(1));
    // The right button is up again, yet its press is still counted below: hits and held states are
    // kept apart.
    EXPECT_FALSE(input->PolledMouseDown(2));
    EXPECT_EQ(input->PolledMouseHits(2), 1);
    EXPECT_EQ(input->PolledMouseHits(1), 1);
    EXPECT_EQ(input->PolledMouseHits(1), 0);

    // Flushing also clears the held states: key 65 and the left button have had no release, but
    // read as up afterwards.
    input->PolledFlushKeys();
    EXPECT_FALSE(input->PolledKeyDown(65));
    input->PolledFlushMouse();
    EXPECT_FALSE(input->PolledMouseDown(1));
    input->DisablePolledInput();
}

TEST_F(SdlInputTest, SwitchingPolledInputOffKeepsApplicationEventsAndReleases) {
    Key(true, SDLK_x, SDL_SCANCODE_X);  // waiting from before the dialog
    Key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    Button(true, SDL_BUTTON_RIGHT, 1, 1);
    // Moves the three presses out of SDL, so they wait inside the service when polled input
    // starts.
    input->PumpSystem();
    input->EnablePolledInput();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Key(true, SDLK_y, SDL_SCANCODE_Y);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Text("y");
    Key(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);  // let go during the dialog
    Window(SDL_WINDOWEVENT_CLOSE);
    Button(true, SDL_BUTTON_LEFT, 1, 1);
    EXPECT_EQ(input->PolledKeyHits(89), 1);  // the dialog saw its key
    Button(false, SDL_BUTTON_RIGHT, 1, 1);
    Key(true, SDLK_z, SDL_SCANCODE_Z);  // still in SDL's queue at the switch
    // Unlike in WindowCloseAsksToQuitOnce, this quit comes after a polled read has followed the
    // close, and it counts as a second request.
    Quit();
    input->DisablePolledInput();

    EXPECT_FALSE(input->PolledInputEnabled());
    // Presses and text are dropped, both those from the polled phase and those waiting from before
    // it. Releases stay: a program that had seen Shift or the right button go down earlier would
    // otherwise think it held for good.
    EXPECT_EQ(DrainKinds(), (Kinds{{EventId::AppSuspend, 0},
                                   {EventId::AppResume, 0},
                                   {EventId::KeyUp, 160},
                                   {EventId::AppTerminate, 0},
                                   {EventId::MouseUp, 2},
                                   {EventId::AppTerminate, 0}}));
    // Z was pressed but never read, and the left button was pressed during the polled phase; with
    // polled input off, both read as 0.
    EXPECT_EQ(input->PolledKeyHits(90), 0);
    EXPECT_EQ(input->PolledMouseHits(1), 0);

    // Switching on clears what an earlier polled phase left.
    input->EnablePolledInput();
    Key(true, SDLK_y, SDL_SCANCODE_Y);
    input->DisablePolledInput();
    input->EnablePolledInput();
    // The Y pressed in the phase before was never read, so a leftover count would show up here as
    // 1.
    EXPECT_EQ(input->PolledKeyHits(89), 0);
    input->DisablePolledInput();
}

TEST_F(SdlInputTest, WaitEventReturnsAnArrivingEventOrTimesOut) {
    Event e;
    EXPECT_FALSE(input->WaitEvent(e, 20));
    Key(true, SDLK_SPACE, SDL_SCANCODE_SPACE);
    ASSERT_TRUE(input->WaitEvent(e, 1000));
    EXPECT_EQ(e.id, EventId::KeyDown);
    EXPECT_EQ(e.data, 32);
    // An event that yields nothing must not end the wait with success; the call below has to run
    // into its timeout.
    Window(SDL_WINDOWEVENT_EXPOSED);  // translates into nothing
    EXPECT_FALSE(input->WaitEvent(e, 20));
}

TEST_F(SdlInputTest, PeekLeavesTheEventForTheTake) {
    Key(true, SDLK_SPACE, SDL_SCANCODE_SPACE);
    Event a, b;
    // Nothing was pumped before, so peeking has to fetch from SDL by itself.
    ASSERT_TRUE(input->PeekEvent(a));
    ASSERT_TRUE(input->PollEvent(b));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.data, b.data);
    // Peeking left no second copy behind.
    EXPECT_FALSE(input->PollEvent(b));
}

TEST_F(SdlInputTest, TextInputIsOnOnceADisplayExists) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL can turn text input on by itself when video starts. Turning it off first makes sure that
    // the pump below is what turns it on.
    SDL_StopTextInput();
    input->PumpSystem();
    EXPECT_TRUE(SDL_IsTextInputActive());
    // SDL counts the users of a subsystem, so this call pairs with the one that started video
    // above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace plat
