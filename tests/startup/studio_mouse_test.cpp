// The click-tracking mouse against the framework pointer, the Control keys and a fake
// millisecond clock.
#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"

namespace {

class StudioMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(5000);
        Game = std::make_shared<TGame>();
        ResetInputTables();
        mouse = QMMouse();
    }
    void TearDown() override {
        ResetInputTables();
        Game.reset();
        plat::ShutdownPlatform();
    }
    // One update after dt ms with the buttons and pointer as given.
    void Tick(int dt, int left, int right = 0, int x = 100, int y = 100, bool control = false) {
        clock->Advance(dt);
        Game->Mouse->b1 = left;
        Game->Mouse->b2 = right;
        Game->Mouse->x = x;
        Game->Mouse->y = y;
        KeyStates[162] = control ? 1 : 0;
        mouse.UpdateMouseClicks();
    }
    // One tick in the game object's order: the last tick's presses cleared, the pushed
    // events drained, the update.
    void Pump(std::initializer_list<plat::Event> events) {
        for (const plat::Event& e : events) plat::Platform().input->PushEvent(e);
        clock->Advance(5);
        Game->Mouse->ClearMouseHit();
        Game->DoPeekEvent();
        mouse.UpdateMouseClicks();
    }
    static plat::Event Down(int button) { return {plat::EventId::MouseDown, button, 100, 100}; }
    static plat::Event Up(int button) { return {plat::EventId::MouseUp, button, 100, 100}; }
    plat::FakeClock* clock = nullptr;
    QMMouse mouse;
};

TEST_F(StudioMouseTest, HoldCountsRiseFromOneAndDropOnRelease) {
    Tick(10, 1);
    EXPECT_EQ(mouse.LeftClick(), 1);
    Tick(10, 1);
    Tick(10, 1);
    EXPECT_EQ(mouse.LeftClick(), 3);
    Tick(10, 0);
    EXPECT_EQ(mouse.LeftClick(), 0);
    // Consuming a press: a reader later in the tick sees no fresh press, the hold goes on.
    Tick(10, 1);
    mouse.MBL = 2;
    Tick(10, 1);
    EXPECT_EQ(mouse.LeftClick(), 3);
}

// A press and its release drained in one tick (a quick tap) count as a press on that
// tick only, for either button; so does a press that follows a release in one tick.
TEST_F(StudioMouseTest, ATapWithinOneTickIsOneFreshPress) {
    Pump({Down(1), Up(1)});
    EXPECT_EQ(mouse.LeftClick(), 1);
    Pump({});
    EXPECT_EQ(mouse.LeftClick(), 0);
    Pump({Down(2), Up(2)});
    EXPECT_EQ(mouse.RightClick(), 1);
    EXPECT_EQ(mouse.LeftClick(), 0);
    Pump({});
    EXPECT_EQ(mouse.RightClick(), 0);
    // Let go and pressed again between two updates, after a long hold: a fresh press.
    Pump({Down(1)});
    Pump({});
    Pump({});
    EXPECT_EQ(mouse.LeftClick(), 3);
    Pump({Up(1), Down(1)});
    EXPECT_EQ(mouse.LeftClick(), 1);
}

// A press that a control used (a button's hit, or the studio mouse's own UseLeftClick)
// is held for nobody else: neither the pointer's GetMb nor the studio mouse count it
// until that button is pressed anew; another button's new press still counts.
TEST_F(StudioMouseTest, AUsedPressIsHeldForNobodyUntilPressedAnew) {
    TMousePointer& pointer = *Game->Mouse;
    Pump({Down(1)});
    EXPECT_EQ(pointer.GetMb(), 1);
    ASSERT_EQ(pointer.GetMh(1), 1);
    pointer.UsePress();
    EXPECT_EQ(pointer.GetMb(), 0);
    Pump({});
    EXPECT_EQ(mouse.LeftClick(), 0);
    EXPECT_EQ(pointer.GetMb(), 0);
    // The right button goes down meanwhile: a press of its own.
    Pump({Down(2)});
    EXPECT_EQ(mouse.RightClick(), 1);
    EXPECT_EQ(mouse.LeftClick(), 0);
    EXPECT_EQ(pointer.GetMb(), 1);
    Pump({Up(2), Up(1)});
    EXPECT_EQ(pointer.GetMb(), 0);

    // Pressed anew it counts again; the studio mouse's use takes it from the pointer too.
    Pump({Down(1)});
    EXPECT_EQ(mouse.LeftClick(), 1);
    EXPECT_EQ(pointer.GetMb(), 1);
    mouse.UseLeftClick();
    EXPECT_EQ(mouse.LeftClick(), 2) << "later readers of the tick see no fresh press";
    EXPECT_EQ(pointer.GetMh(0), 0);
    EXPECT_EQ(pointer.GetMb(), 0);
    Pump({});
    EXPECT_EQ(mouse.LeftClick(), 0);
    // A release and a new press within one tick: fresh again.
    Pump({Up(1), Down(1)});
    EXPECT_EQ(mouse.LeftClick(), 1);
    EXPECT_EQ(pointer.GetMb(), 1);
}

TEST_F(StudioMouseTest, DoubleClicksNeedTheWindowAndTheSquare) {
    struct Case {
        int gapMs;
        int dx, dy;
        int expected;
    };
    for (const Case& c : {Case{300, 20, 20, 1}, Case{300, 30, 0, 0}, Case{300, 0, -30, 0},
                          Case{300, 29, -29, 1}, Case{520, 0, 0, 0}, Case{1500, 0, 0, 1}}) {
        mouse = QMMouse();
        Tick(10, 1, 0, 200, 200);
        EXPECT_EQ(mouse.DoubleClick(), 0);
        // The window is tested before the update takes off its own elapsed time, so
        // the gap is spent on the release.
        Tick(c.gapMs, 0, 0, 200, 200);
        Tick(10, 1, 0, 200 + c.dx, 200 + c.dy);
        EXPECT_EQ(mouse.DoubleClick(), c.expected) << c.gapMs << " ms, " << c.dx << "," << c.dy;
        Tick(10, 1, 0, 200 + c.dx, 200 + c.dy);
        EXPECT_EQ(mouse.DoubleClick(), 0);  // one tick only
    }
}

TEST_F(StudioMouseTest, ThreeQuickPressesGiveTwoDoubleClicks) {
    int doubles = 0;
    for (int i = 0; i < 3; ++i) {
        Tick(100, 1);
        doubles += mouse.DoubleClick();
        Tick(100, 0);
    }
    EXPECT_EQ(doubles, 2);
}

TEST_F(StudioMouseTest, ControlTurnsTheLeftButtonIntoARightClick) {
    Tick(10, 1, 0, 100, 100, true);
    EXPECT_EQ(mouse.RightClick(), 1);
    EXPECT_EQ(mouse.LeftClick(), 0);
    Tick(10, 1, 0, 100, 100, true);
    EXPECT_EQ(mouse.RightClick(), 2);
    // Control let go while still holding: a fresh left press, and no double click.
    Tick(10, 1, 0, 100, 100, false);
    EXPECT_EQ(mouse.LeftClick(), 1);
    EXPECT_EQ(mouse.RightClick(), 0);
    EXPECT_EQ(mouse.DoubleClick(), 0);
    // Both buttons without Control count on their own.
    Tick(10, 1, 1);
    EXPECT_EQ(mouse.LeftClick(), 2);
    EXPECT_EQ(mouse.RightClick(), 1);
}

TEST_F(StudioMouseTest, ADragNeedsMoreThanFourPixelsFromItsFirstPoll) {
    Tick(10, 1, 0, 50, 50);
    EXPECT_EQ(mouse.Drag(), 0);  // records the start
    Tick(10, 1, 0, 52, 52);
    EXPECT_EQ(mouse.Drag(), 0);  // 4 pixels
    Tick(10, 1, 0, 53, 52);
    EXPECT_EQ(mouse.Drag(), 1);  // 5 pixels
    Tick(10, 1, 0, 50, 50);
    EXPECT_EQ(mouse.Drag(), 1);  // stays until release
    Tick(10, 0, 0, 50, 50);
    EXPECT_EQ(mouse.IsDragging, 0);
    EXPECT_EQ(mouse.DragStartX, -1);
    EXPECT_EQ(mouse.Drag(), 0);
}

}  // namespace
