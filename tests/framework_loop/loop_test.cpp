/*
 * Drives the framework's loop one whole logic tick at a time and checks input, fades, screen
 * changes, quitting and pausing. Events are queued with Push, and the next Tick pumps them into
 * the mouse object and key tables, acts on framework keys and a window close, moves the fade on
 * and runs the current screen's logic. Tick returns 1 for a normal tick, 0 while paused or in the
 * background and -1 when the program is to end. Nearly everything is shared through the global
 * Game, so tests that loop over cases must undo what the previous case left there.
 */
#include "loop_fixture.h"

using looptest::LoopTest;
using plat::EventId;

namespace {

// --- Event pump and input layer -------------------------------------------------

TEST_F(LoopTest, PressIsSeenByExactlyOneTick) {
    // The fade-in must be over first: a running one would keep the screen's logic from seeing the
    // press, and the click would finish the fade instead.
    Enter(a);
    Push(EventId::MouseMove, 0, 10, 20);
    Push(EventId::MouseDown, 1, 10, 20);
    Tick();
    EXPECT_EQ(a->lastClicks, 1);
    EXPECT_EQ(Game->Mouse->x, 10);
    EXPECT_EQ(Game->Mouse->y, 20);
    Tick();
    EXPECT_EQ(a->lastClicks, 0);
    EXPECT_EQ(Game->Mouse->b1, 1);  // still held
}

// A later press in the same pump replaces the hit of an earlier one but not the held state: down 1
// then down 2 leaves h1 at 0 and h2 at 1, with b1 and b2 both 1. A release does not take the hit
// back, so a quick click between two ticks is not lost.
TEST_F(LoopTest, PumpKeepsOnlyTheLastPressOfATick) {
    Enter(a);
    TMousePointer& m = *Game->Mouse;
    struct Case {
        const char* what;
        std::vector<std::pair<EventId, int>> events;
        int h1, h2, b1, b2, mb, mh;
    };
    const Case cases[] = {
        {"two buttons", {{EventId::MouseDown, 1}, {EventId::MouseDown, 2}}, 0, 1, 1, 1, 2, 1},
        {"press and release", {{EventId::MouseDown, 1}, {EventId::MouseUp, 1}}, 1, 0, 0, 0, 0, 1},
        {"button four clears",
         {{EventId::MouseDown, 1}, {EventId::MouseDown, 4}},
         0,
         0,
         1,
         0,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one mouse object, and the first ends with both buttons held, so the
        // state is cleared before each.
        m.ClearButtons();
        m.ClearMouseHit();
        for (const auto& [id, button] : c.events) Push(id, button);
        Game->DoPeekEvent();
        EXPECT_EQ(m.h1, c.h1);
        EXPECT_EQ(m.h2, c.h2);
        EXPECT_EQ(m.b1, c.b1);
        EXPECT_EQ(m.b2, c.b2);
        EXPECT_EQ(m.mb, c.mb);
        EXPECT_EQ(m.mh, c.mh);
    }
    // Wheel steps within one pump add up: 3 and -1 give 2.
    Push(EventId::MouseWheel, 3);
    Push(EventId::MouseWheel, -1);
    Game->DoPeekEvent();
    EXPECT_EQ(m.z, 2);
}

TEST_F(LoopTest, KeyTablesAndTypedCharacters) {
    // Without a KeyUp between them, the three presses still count as three hits.
    for (int i = 0; i < 3; ++i) Push(EventId::KeyDown, 65);
    Push(EventId::KeyDown, 67);
    // Pressed after 67, so that getting 66 below shows the lowest code wins and not the earliest
    // press.
    Push(EventId::KeyDown, 66);
    Push(EventId::KeyDown, 300);  // outside the table: ignored
    Game->DoPeekEvent();
    EXPECT_EQ(Keys[65], 3);
    EXPECT_EQ(KeyPressed(), 66);  // 65 was hit three times, not once
    EXPECT_EQ(AnyKeyPressed(), 1);
    // KeyHit returns 1 and not the count of 3, and clears the whole count, so the second call
    // gives 0. The held state is separate and lasts until a release or a flush.
    EXPECT_EQ(KeyHit(65), 1);
    EXPECT_EQ(KeyHit(65), 0);
    EXPECT_EQ(KeyDown(65), 1);
    // Codes outside 0 to 255 answer 0 and are not used as an index.
    EXPECT_EQ(KeyHit(-1), 0);
    EXPECT_EQ(KeyDown(256), 0);
    // ccAnyKeyPressed uses up the lowest hit only.
    EXPECT_EQ(ccAnyKeyPressed(), 1);
    EXPECT_EQ(Keys[66], 0);
    EXPECT_EQ(Keys[67], 1);

    // The queue holds 256 characters and drops new ones when full, so the oldest, 'a', is still
    // first out. Reading it frees one place, and the 'Z' takes charPut on to 257: the counter runs
    // past the queue's size and goes back to 0 at a flush.
    for (int i = 0; i < 257; ++i) Push(EventId::KeyChar, 'a' + i % 26);
    Game->DoPeekEvent();
    EXPECT_EQ(charPut, 256);  // the 257th was dropped
    EXPECT_EQ(GetChar(), 'a');
    Push(EventId::KeyChar, 'Z');
    Game->DoPeekEvent();
    EXPECT_EQ(charPut, 257);
    FlushKeys();
    EXPECT_EQ(GetChar(), 0);
    EXPECT_EQ(charPut, 0);
    EXPECT_EQ(charGet, 0);
    EXPECT_EQ(KeyDown(65), 0);
}

TEST_F(LoopTest, PolledInputIsASeparateSource) {
    // In normal play the polled queries see nothing.
    Push(EventId::MouseDown, 1);
    EXPECT_EQ(ccMouseHit(), 0);
    ccEnablePolledInput();
    EXPECT_EQ(ccPolledInputState, 1);
    Push(EventId::MouseDown, 1);
    Push(EventId::MouseDown, 2);
    Push(EventId::KeyDown, 70);
    // Two buttons are down. ccMouseHit then takes the hit of button 1 alone, which leaves one for
    // the first ccMouseButtons call and none for the second.
    EXPECT_EQ(ccMouseDownTotal(), 2);
    EXPECT_EQ(ccMouseHit(), 1);
    EXPECT_EQ(ccMouseButtons(), 1);  // button 2's hit was left by ccMouseHit
    EXPECT_EQ(ccMouseButtons(), 0);
    EXPECT_EQ(KeyDown(70), 1);
    EXPECT_EQ(KeyHit(70), 1);
    EXPECT_EQ(Keys[70], 0);  // the pump's table is untouched
    // Still queued when the polled source is switched off. The switch has to discard it, or the
    // pump would deliver a stale key press to the game.
    Push(EventId::KeyDown, 71);
    ccDisablePolledInput();
    EXPECT_EQ(ccPolledInputState, 0);
    Game->DoPeekEvent();
    EXPECT_EQ(Keys[71], 0);  // pressed meanwhile: dropped
    // A negative wait returns at once.
    EXPECT_EQ(ccWaitForTime(-1.0f), 0);
}

// --- Screen fade -----------------------------------------------------------------

TEST_F(LoopTest, FadeOf500MsLasts100TicksAtHalfAlphaHalfWay) {
    Enter(a, false);
    TGameFade& fade = *Game->GameFade;
    // 500 ms at 5 ms a tick. Ratio rises from 0 to 1 over these 100 ticks, so it stands at 0.5
    // after 50, and after 99 the fade is still active.
    EXPECT_EQ(fade.Length, 100);
    for (int i = 0; i < 50; ++i) Tick();
    EXPECT_FLOAT_EQ(1.0f - fade.Ratio, 0.5f);  // the overlay's alpha
    for (int i = 0; i < 49; ++i) Tick();
    EXPECT_EQ(fade.Active, 1);
    EXPECT_EQ(a->logic, 0);  // a fade-in freezes the screen
    Tick();
    EXPECT_EQ(fade.Active, 0);
    EXPECT_EQ(a->fadeIns, 1);
    EXPECT_FLOAT_EQ(fade.Ratio, 1.0f);
    EXPECT_EQ(a->logic, 1);  // the screen runs in the tick its fade-in ends
}

TEST_F(LoopTest, FadeInitWhileRunningChangesNothing) {
    Enter(a, false);
    TGameFade& fade = *Game->GameFade;
    // The arguments differ from the running fade's in length and direction, so a field overwritten
    // by mistake would show. The 0 returned tells the caller that the request was refused.
    EXPECT_EQ(fade.Init(2000, 1, nullptr, 1, 0, nullptr), 0);
    EXPECT_EQ(fade.Length, 100);
    EXPECT_EQ(fade.Out, 0);
    EXPECT_EQ(fade.AllowAnim, 0);
}

TEST_F(LoopTest, FadesSwitchedOffOrOffOnceFinishAtOnce) {
    Enter(a);
    TGameFade& fade = *Game->GameFade;
    Game->Fade = 0;
    // With fades off, Init itself completes the fade and calls PostFadeOut before it returns 1.
    // Code that waits for the end of a fade therefore still gets it.
    EXPECT_EQ(fade.Init(500, 1, nullptr, 1, 0, nullptr), 1);
    EXPECT_EQ(fade.Active, 0);
    EXPECT_EQ(a->fadeOuts, 1);
    EXPECT_EQ(fade.GetDone(), 1);
    Game->Fade = 1;
    // NoFade works once: the Init that honours it also sets it back to 0.
    Game->NoFade = 1;
    fade.Init(500, 0, nullptr, 0, 0, nullptr);
    EXPECT_EQ(fade.Active, 0);
    EXPECT_EQ(Game->NoFade, 0);
    fade.Init(500, 0, nullptr, 0, 0, nullptr);
    EXPECT_EQ(fade.Active, 1);  // the next fade runs normally
    // Needed because Init does nothing while a fade is running.
    fade.Finish();
    fade.Init(0, 1, nullptr, 1, 0, nullptr);  // zero length: ends at its first tick
    EXPECT_EQ(fade.Manage(), 1);
}

// An aborted fade still counts as finished: Ratio jumps to 1 and PostFadeIn is called, once for
// each of the two cases. Manage returns -1 here instead of the 1 of a fade that ran its length,
// and AbortKey holds the key code, or -1 for a click.
TEST_F(LoopTest, KeyOrClickFinishesAFade) {
    struct Case {
        const char* what;
        EventId id;
        int data;
        int abortKey;
    };
    const Case cases[] = {{"key", EventId::KeyDown, 65, 65}, {"click", EventId::MouseDown, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(a, false);
        for (int i = 0; i < 10; ++i) Tick();
        Push(c.id, c.data);
        // The pump and the fade are called directly here, outside a whole tick, so an old hit is
        // cleared by hand first.
        Game->Mouse->ClearMouseHit();
        Game->DoPeekEvent();
        EXPECT_EQ(Game->GameFade->Manage(), -1);
        EXPECT_EQ(Game->GameFade->FadeInAborted, 1);
        EXPECT_EQ(Game->GameFade->AbortKey, c.abortKey);
        EXPECT_FLOAT_EQ(Game->GameFade->Ratio, 1.0f);
        EXPECT_EQ(Game->Mouse->mh, 0);  // the click is consumed
        // A key or button left over from this case could cut short the fade-in of the next.
        ccFlushAll();
    }
    EXPECT_EQ(a->fadeIns, 2);
}

// --- Screens ------------------------------------------------------------------------

TEST_F(LoopTest, EscapeSwapsScreensWithFades) {
    Enter(a);
    Key(KEY_ESCAPE);
    // Escape starts the fade-out, and the same tick already counts as the first of its 100, which
    // is why the counter below starts at 1.
    Tick();
    ASSERT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->DestinationTScreen, b);
    int ticks = 1;
    // The limit of 200 stops the loop if the change does not come; the exact count is checked
    // after it.
    while (Game->CurrentTScreen != b && ticks < 200) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 100);  // the fade-out's 100 ticks, the change in the last of them
    EXPECT_EQ(a->fadeOuts, 1);
    EXPECT_EQ(a->kills, 1);
    EXPECT_EQ(b->loads, 1);
    EXPECT_EQ(b->starts, 1);
    EXPECT_EQ(Game->LastTScreen, a);
    EXPECT_EQ(b->logic, 1);  // one tick of logic in the tick it starts, then frozen
    Tick();
    EXPECT_EQ(b->logic, 1);
    EXPECT_EQ(Game->GameFade->Out, 0);
}

// Manage reports an aborted fade with -1, not 1, and the screen change must follow from either.
// Two ticks are enough here in place of the fade's hundred.
TEST_F(LoopTest, ClickDuringFadeOutStillChangesThatTick) {
    Enter(a);
    Game->DestinationTScreen = b;
    Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
    Tick();
    Push(EventId::MouseDown, 1);
    Tick();
    EXPECT_EQ(Game->CurrentTScreen, b);
}

TEST_F(LoopTest, ChangeWithoutDestinationIsFatal) {
    Enter(a);
    Game->DestinationTScreen.reset();
    // A fade of zero length ends at its first tick, so the screen change is tried at once.
    Game->GameFade->Init(0, 1, nullptr, 1, 0, nullptr);
    try {
        Tick();
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Screen 'a' does not have a destination screen set!");
    }
    ASSERT_EQ(system->Messages().size(), 1u);
    EXPECT_EQ(system->Messages()[0].text, u"Screen 'a' does not have a destination screen set!");
}

// The exit screen first becomes current like any other, with the old screen killed, and that tick
// still returns 1. The tick after it finds the exit screen current and returns -1.
TEST_F(LoopTest, ExitScreenEndsTheProgramAtTheNextTick) {
    Enter(a);
    Game->DestinationTScreen = Game->ExitScreen;
    Game->GameFade->Init(0, 1, nullptr, 1, 0, nullptr);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(a->kills, 1);
    EXPECT_EQ(Game->LastTScreen, a);
    EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
    EXPECT_EQ(Tick(), -1);
}

// StopInit skips both Load and Start. The fade-in is begun by Start in these screens, so none is
// running afterwards.
TEST_F(LoopTest, StopInitScreenOnlyBecomesCurrent) {
    Enter(a);
    b->StopInit = 1;
    Game->DestinationTScreen = b;
    Game->GameFade->Init(0, 1, nullptr, 1, 0, nullptr);
    Tick();
    EXPECT_EQ(Game->CurrentTScreen, b);
    EXPECT_EQ(b->loads, 0);
    EXPECT_EQ(b->starts, 0);
    EXPECT_EQ(Game->GameFade->Active, 0);
}

// --- Quit ------------------------------------------------------------------------

TEST_F(LoopTest, WindowCloseFadesOutAndEnds) {
    Enter(a);
    Push(EventId::AppTerminate);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    EXPECT_EQ(Game->GameFade->Out, 1);
    // The tick that took the close already ran the first step of the fade, so the whole way from
    // close to end is 101 ticks.
    EXPECT_EQ(TicksUntilEnd(200), 100);  // 99 more ticks of fade, then the end
}

TEST_F(LoopTest, WindowCloseDuringFadeInWaitsForItsEnd) {
    Enter(a, false);
    Push(EventId::AppTerminate);
    Tick();
    // The fade-in runs on; the exit fade follows it.
    EXPECT_EQ(Game->GameFade->Out, 0);
    // About 100 ticks of fade-in and 100 of fade-out. More than 100 shows that the fade-in was not
    // turned straight into an end, and less than 210 that no third fade slipped in.
    const int ticks = TicksUntilEnd(400);
    EXPECT_GT(ticks, 100);
    EXPECT_LT(ticks, 210);
    EXPECT_EQ(a->fadeIns, 1);
    EXPECT_EQ(a->fadeOuts, 1);
}

TEST_F(LoopTest, WindowCloseDuringAnotherFadeOutTakesItOver) {
    Enter(a);
    Game->DestinationTScreen = b;
    Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
    for (int i = 0; i < 30; ++i) Tick();
    Push(EventId::AppTerminate);
    // 30 of the 100 ticks are done, so 70 remain, plus the one that reports the end. The close
    // replaces the destination, so b is not even loaded.
    EXPECT_EQ(TicksUntilEnd(200), 71);  // the running fade is not restarted
    EXPECT_EQ(b->loads, 0);
}

// A screen that, some ticks into its logic, hands over to another itself: the next
// screen becomes current and the destination, and a fade-in of its own starts, as the
// chapter map does at the end of its zoom.
class HandingOverScreen : public looptest::TestScreen {
public:
    using looptest::TestScreen::TestScreen;
    int Logic() override {
        looptest::TestScreen::Logic();
        // Counts down to the hand-over, so 1 means the first call of Logic. Later calls go below
        // zero and do not repeat it.
        if (--ticksToHandOver != 0) return 0;
        Game->DestinationTScreen = next;
        Game->CurrentTScreen = next;
        // Under a running exit fade this request is refused, since Init leaves a fade in progress
        // alone. The two assignments above do take effect, and the framework has to lead them back
        // to the exit screen.
        Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 1, 0, nullptr);
        return 0;
    }
    int ticksToHandOver = 0;
    std::shared_ptr<TScreen> next;
};

TEST_F(LoopTest, WindowCloseOutlastsAScreensHandOverUnderTheExitFade) {
    // Handed over in the middle of the exit fade, at its very end, or just after the
    // close: the exit fade runs on to the end of the program, and the screen handed over
    // to is never started.
    for (int handOverAt : {1, 2, 50, 99, 100}) {
        SCOPED_TRACE(handOverAt);
        // Game lives through all five passes, so the quit flags are cleared to make each close
        // count as the first.
        Game->InstantExit = 0;
        Game->QuitAccepted = 0;
        Game->QuitPending = 0;
        auto map = std::make_shared<HandingOverScreen>(u"map");
        auto level = std::make_shared<looptest::TestScreen>(u"game");
        map->next = level;
        map->ticksToHandOver = handOverAt;
        Enter(map);
        Push(EventId::AppTerminate);
        // The close's tick and the fade's hundred, as without a hand-over.
        EXPECT_EQ(TicksUntilEnd(300), 101);
        EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
        EXPECT_EQ(level->starts, 0);
        EXPECT_EQ(level->loads, 0);
    }
}

// Fading out would be pointless or impossible in these states, so the very tick that takes the
// close returns -1. The third case shows the same for a game with FadeOnExit off.
TEST_F(LoopTest, QuitWhilePausedOrInBackgroundEndsAtOnce) {
    struct Case {
        const char* what;
        int paused, suspended, fadeOnExit;
    };
    const Case cases[] = {{"paused", 1, 0, 1}, {"background", 0, 1, 1}, {"no exit fade", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game->InstantExit = 0;
        Game->QuitAccepted = 0;
        Enter(a);
        Game->Paused = c.paused;
        // Both are set, so that the game stands in the background without a suspend event having
        // been pumped.
        Game->Suspended = c.suspended;
        Game->SuspendedEvent = c.suspended;
        Game->FadeOnExit = c.fadeOnExit;
        Push(EventId::AppTerminate);
        EXPECT_EQ(Tick(), -1);
    }
}

// A paused game does not move its fade, so an accepted quit that kept waiting for the fade would
// hang until the player resumed.
TEST_F(LoopTest, PauseDuringTheExitFadeStillEnds) {
    Enter(a);
    Push(EventId::AppTerminate);
    Tick();
    Key(FRAMEWORK_PAUSE_KEY);
    EXPECT_EQ(Tick(), 0);   // paused: the fade stands still ...
    EXPECT_EQ(Tick(), -1);  // ... so the quit ends the program at once
}

TEST_F(LoopTest, RefusedQuitIsForgotten) {
    Enter(a);
    int asked = 0;
    // A non-zero answer refuses the quit. The first call gives 1 and the second 0, so the first
    // close is refused and the second accepted.
    Game->TerminatedUserFunction = [&] { return ++asked == 1 ? 1 : 0; };
    Push(EventId::AppTerminate);
    Tick();
    EXPECT_EQ(Game->GameFade->Active, 0);
    // The request must be dropped after a refusal, or it would be asked again on every tick
    // without a new close.
    EXPECT_EQ(Game->TerminatedEvent, 0);
    Push(EventId::AppTerminate);
    Tick();
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

// --- Keys and pause ------------------------------------------------------------------

TEST_F(LoopTest, PauseKeyPausesAndClickEscapeOrPResume) {
    struct Case {
        const char* what;
        EventId id;
        int data;
    };
    const Case cases[] = {{"click", EventId::MouseDown, 1},
                          {"escape", EventId::KeyDown, KEY_ESCAPE},
                          {"P", EventId::KeyDown, 80}};
    Enter(a);
    CueMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Key(80);
        EXPECT_EQ(Tick(), 0);
        EXPECT_EQ(Game->Paused, 1);
        EXPECT_EQ(Game->Music, 0);
        // Taken after the pausing tick, so the comparison covers a tick that is paused from its
        // start.
        const int logicBefore = a->logic;
        EXPECT_EQ(Tick(), 0);
        EXPECT_EQ(a->logic, logicBefore);
        // The event that ends the pause is used up by it, and the tick goes on as a normal one and
        // returns 1.
        Push(c.id, c.data);
        EXPECT_EQ(Tick(), 1);
        EXPECT_EQ(Game->Paused, 0);
        EXPECT_EQ(Game->Music, 1);
        EXPECT_EQ(Game->CurrentTScreen, a);  // Escape left the pause, not the screen
        EXPECT_EQ(Game->GameFade->Active, 0);
    }
}

TEST_F(LoopTest, EscapeWithIgnoreEscapeKeyIsLeftForTheScreen) {
    Enter(a);
    Game->IgnoreEscapeKey = 1;
    Key(KEY_ESCAPE);
    Tick();
    EXPECT_EQ(Game->GameFade->Active, 0);
    // The hit is still unread after a whole tick, so the screen's own logic can act on it.
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 1);
}

TEST_F(LoopTest, DisabledFrameworkKeysDoNothing) {
    Enter(a);
    CueMusic();
    Game->IgnoreFrameworkKeys = 1;
    Game->IgnoreDebugKey = 1;
    const int keys[] = {77, 83, 70, 189, 187, 86, 71, 68};
    for (int k : keys) Key(k);
    Tick();
    EXPECT_EQ(Game->Music, 1);
    EXPECT_EQ(Game->Sound, 1);
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_EQ(Game->SoundVolume, 100);
    EXPECT_EQ(Game->VSync, 1);
    EXPECT_EQ(Game->Debug, 0);
    // The ignored keys keep their hits in the table, where the screen's logic can still read them.
    for (int k : keys) EXPECT_EQ(Keys[static_cast<size_t>(k)], 1) << k;

    // Switched on, the same keys act; the debug-only keys still wait for Debug.
    ResetInputTables();
    Game->IgnoreFrameworkKeys = 0;
    Key(77);
    Key(84);
    Tick();
    EXPECT_EQ(Game->Music, 0);
    EXPECT_EQ(Game->Fast, 0);
}

TEST_F(LoopTest, BlockKeysStopsKeysButNotClickOrClose) {
    Enter(a);
    Game->BlockKeys = 1;
    Key(80);
    Tick();
    EXPECT_EQ(Game->Paused, 0);
    // Set directly, because the pause key is blocked.
    Game->Paused = 1;
    Push(EventId::MouseDown, 1);
    Tick();
    EXPECT_EQ(Game->Paused, 0);
    Push(EventId::AppTerminate);
    Tick();
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

TEST_F(LoopTest, AltEnterTogglesFullScreen) {
    Enter(a);
    // Pushes no KeyUp, so both keys would stay held if the toggle did not flush the input; a held
    // pair could then switch the mode back on the next tick.
    auto altEnter = [&] {
        Push(EventId::KeyDown, KEY_LALT);
        Push(EventId::KeyDown, KEY_ENTER);
        Tick();
    };
    altEnter();
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_TRUE(plat::Platform().graphics->FullScreen());
    EXPECT_EQ(Game->WindowHandle, 0);
    EXPECT_EQ(Game->Depth, 32);
    // The flush cleared the held keys: nothing happens until a new press.
    Tick();
    EXPECT_EQ(Game->FullScreen, 1);
    altEnter();
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_FALSE(plat::Platform().graphics->FullScreen());
    EXPECT_NE(Game->WindowHandle, 0);
    // With this set, the same keys leave the game in its window.
    Game->ForceWindowedMode = 1;
    altEnter();
    EXPECT_EQ(Game->FullScreen, 0);
}

TEST_F(LoopTest, FocusLossInAWindowStopsTheMusic) {
    Enter(a);
    CueMusic();
    Game->PauseOnLossOfFullScreenFocus = 1;
    // Off before the focus is lost, to show that the return restores the earlier settings and does
    // not simply switch everything on.
    Game->Speech = 0;
    Push(EventId::AppSuspend);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Game->Suspended, 1);
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Game->Music, 0);
    const size_t delays = clock->Delays().size();
    Tick();
    EXPECT_GT(clock->Delays().size(), delays);  // each background tick sleeps
    Push(EventId::AppResume);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Game->Suspended, 0);
    EXPECT_EQ(Game->Music, 1);
    EXPECT_EQ(Game->Speech, 0);  // it was off and stays off
}

TEST_F(LoopTest, FocusLossInFullScreenPauses) {
    Game->FullScreen = 1;
    // The fixture created a windowed display, so it has to be created again for FullScreen to take
    // effect.
    Game->GraphicsCreate();
    Enter(a);
    CueMusic();
    Game->PauseOnLossOfFullScreenFocus = 1;
    Push(EventId::AppSuspend);
    Tick();
    EXPECT_EQ(Game->Paused, 1);
    EXPECT_EQ(Game->Suspended, 1);
    Push(EventId::AppResume);
    // The return ends the suspension but not the pause, so the music stays off until the player
    // resumes.
    Tick();
    EXPECT_EQ(Game->Suspended, 0);
    EXPECT_EQ(Game->Paused, 1);  // still paused on return
    EXPECT_EQ(Game->Music, 0);
}

TEST_F(LoopTest, FastAndSlowMotion) {
    Game->FastOn();
    EXPECT_EQ(ccFlipSync, 0);
    Game->FastOff();
    EXPECT_EQ(ccFlipSync, 1);
    Game->FastOff();  // already off: the flip setting is left alone
    EXPECT_EQ(ccFlipSync, 1);
    Game->SlowMotionOn();
    EXPECT_FLOAT_EQ(Game->FixedRateLogic->MS, 20.0f);
    // The tick length has gone from 5 to 20 ms, but the result is still 500 / 5 = 100 ticks and
    // not 500 / 20 = 25. An animation keeps its number of ticks and so takes four times as long in
    // slow motion.
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(500), 100.0f);
    Game->SlowMotionOff();
    EXPECT_FLOAT_EQ(Game->FixedRateLogic->MS, 5.0f);
}

}  // namespace
