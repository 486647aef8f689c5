// Mouse-button and key repeat: the press, the initial delay, then every repeat delay.
#include <vector>

#include "framework/widgets/repeat_timer.h"
#include "widget_fixture.h"

namespace {

using wtest::WidgetTest;

// The helpers here record one answer per tick, so an index in the returned vector is the tick
// number counted from the press. Delays are given in milliseconds and a tick takes 5 of them: 400
// is 80 ticks and 100 is 20.
class RepeatTest : public WidgetTest {
protected:
    // The answers of a mouse repeat over `ticks` ticks with the button held throughout.
    std::vector<int> HeldMouse(TMouseRepeat& r, int ticks, int button = 1) {
        // The press comes before the loop, so the query of tick 0 already sees it. Nothing here
        // releases the button: a test that goes on must call MouseUp itself.
        MouseDown(button);
        std::vector<int> answers;
        for (int i = 0; i < ticks; ++i) Tick([&] { answers.push_back(r.GetButton()); });
        return answers;
    }
    std::vector<int> HeldKey(TKeyRepeat& r, int key, int ticks) {
        // As with the mouse, the key stays down after the return, until the test calls KeyUpOnly.
        KeyDownOnly(key);
        std::vector<int> answers;
        for (int i = 0; i < ticks; ++i) Tick([&] { answers.push_back(r.GetKey(key)); });
        return answers;
    }
    // Comparing the whole list of ticks also catches a repeat too many, which a check of single
    // indices would miss. An empty result means the value never came.
    static std::vector<int> TicksWith(const std::vector<int>& answers, int value) {
        std::vector<int> at;
        for (size_t i = 0; i < answers.size(); ++i)
            if (answers[i] == value) at.push_back(static_cast<int>(i));
        return at;
    }
};

TEST_F(RepeatTest, MouseRepeatAnswersAtPressAfter80TicksThenEvery20) {
    auto r = TMouseRepeat::Create(400, 100);
    // 141 ticks are indices 0 to 140, just enough to take in the third repeat delay: 80 + 3 * 20 =
    // 140.
    const auto answers = HeldMouse(*r, 141);
    EXPECT_EQ(TicksWith(answers, 1), std::vector<int>({0}));
    EXPECT_EQ(TicksWith(answers, 2), std::vector<int>({80, 100, 120, 140}));
}

TEST_F(RepeatTest, RightAndMiddleButtonsRepeatToo) {
    for (int button : {2, 3}) {
        auto r = TMouseRepeat::Create(400, 100);
        const auto answers = HeldMouse(*r, 81, button);
        EXPECT_EQ(answers[0], 1) << button;
        EXPECT_EQ(answers[80], 2) << button;
        MouseUp(button);
        Tick([&] { r->GetButton(); });
    }
}

TEST_F(RepeatTest, ReleaseForOneQueryStartsOver) {
    auto r = TMouseRepeat::Create(400, 100);
    // 50 ticks end inside the initial delay of 80. If that progress survived the release, the
    // second hold would repeat about 50 ticks too early.
    HeldMouse(*r, 50);
    MouseUp();
    // Starting from -1 shows that the 0 expected below really came from the query.
    int released = -1;
    Tick([&] { released = r->GetButton(); });
    EXPECT_EQ(released, 0);
    EXPECT_EQ(r->InitialDelayCounter, 0.0f);
    EXPECT_EQ(r->LastState, 0);
    const auto again = HeldMouse(*r, 81);
    EXPECT_EQ(again[0], 1);
    EXPECT_EQ(TicksWith(again, 2), std::vector<int>({80}));
}

TEST_F(RepeatTest, ZeroDelays) {
    struct Case {
        int initial, repeat;
        std::vector<int> repeats;  // ticks answering 2 within 200 ticks
    };
    // The two zeros differ: without a repeat delay the initial delay still yields one repeat,
    // while without an initial delay repeating is off altogether.
    const Case cases[] = {
        {400, 0, {80}},  // one repeat at the end of the initial delay, none after
        {0, 100, {}},    // the press and no repeats at all
    };
    for (const auto& c : cases) {
        auto r = TMouseRepeat::Create(c.initial, c.repeat);
        const auto answers = HeldMouse(*r, 200);
        EXPECT_EQ(answers[0], 1);
        EXPECT_EQ(TicksWith(answers, 2), c.repeats) << c.initial << "/" << c.repeat;
        MouseUp();
        Tick([&] { r->GetButton(); });
    }
}

TEST_F(RepeatTest, RepeatCounterDropsAWholeTickOnAPartialTick) {
    auto r = TMouseRepeat::Create(400, 100);
    HeldMouse(*r, 81);  // the first repeat has just reloaded 20 ticks
    ASSERT_EQ(r->DelayCounter, 20);
    // A quarter of a tick still costs the counter a whole one: 20 becomes 19, not 19.75.
    Game->FixedRateLogic->SetDelta(0.25f);
    r->GetButton();
    EXPECT_EQ(r->DelayCounter, 19);
}

TEST_F(RepeatTest, KeyRepeatActsAtPressAfter80TicksThenEvery20) {
    auto r = TKeyRepeat::Create(400, 100);
    const auto answers = HeldKey(*r, KEY_DOWN, 141);
    // The key timer answers 1 for repeats too, where the mouse timer answers 2, so its caller
    // cannot tell a press from a repeat.
    EXPECT_EQ(TicksWith(answers, 1), std::vector<int>({0, 80, 100, 120, 140}));
    KeyUpOnly(KEY_DOWN);
    int up = -1;
    Tick([&] { up = r->GetKey(KEY_DOWN); });
    EXPECT_EQ(up, 0);
    EXPECT_EQ(r->LastState, 0);
}

TEST_F(RepeatTest, KeyRepeatWithoutInitialDelayActsOncePerPress) {
    auto r = TKeyRepeat::Create(0, 100);
    const auto answers = HeldKey(*r, KEY_UP, 100);
    EXPECT_EQ(TicksWith(answers, 1), std::vector<int>({0}));
}

}  // namespace
