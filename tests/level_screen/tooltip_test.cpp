// The tooltips tick by tick: the 350 ms wait and the fade to 500 ms, restarts on a new
// key, the product ids, their texts with the number of customers and the time left,
// and the two box sizes.
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/hud.h"
#include "framework/widgets/menu.h"
#include "hud_fixture.h"

namespace leveltest {
namespace {

class TooltipTest : public HudTest {
protected:
    // One tick and one frame, the pointer at (x, y).
    void FrameAt(int x, int y) {
        MoveMouse(x, y);
        LevelTick();
        DrawFrame();
    }
    // The alpha of the tooltip box drawn centred at (x, y) in the last frame, or -1.
    float BoxAlpha(const char* slot, float x, float y) {
        for (const auto& d : Boxes(slot))
            if (d.x + d.w / 2 == x && d.y + d.h / 2 == y) return d.alpha;
        return -1;
    }
    std::vector<std::pair<float, float>> BoxCentres(const char* slot) const {
        std::vector<std::pair<float, float>> out;
        for (const auto& d : Boxes(slot)) out.emplace_back(d.x + d.w / 2, d.y + d.h / 2);
        return out;
    }
    // The one box drawn of the slot holds the label with a margin on each side, and no
    // more than that: a short word does not stand in a box made for the longest label.
    void ExpectFitted(const char* slot, const String& label) {
        const auto boxes = Boxes(slot);
        ASSERT_EQ(boxes.size(), 1u) << slot;
        const float text = static_cast<float>(BitMapFont13->StringWidth(label));
        EXPECT_GE(boxes[0].w, text + 20) << plat::ToUtf8(label);
        EXPECT_LE(boxes[0].w, std::max(40.0f, text + 32)) << plat::ToUtf8(label);
    }
};

TEST_F(TooltipTest, TheMoveButtonWaits350msAndIsOpaqueAt500ms) {
    EnterAndSettle();
    int shown = 0;
    float alphaAt100 = -1;
    for (int t = 1; t <= 110; ++t) {
        FrameAt(830, 735);
        const float a = BoxAlpha("TooltipUI", 843, 707);
        if (a >= 0 && !shown) shown = t;
        if (t == 102) alphaAt100 = a;
    }
    EXPECT_GE(shown, 71);
    EXPECT_LE(shown, 73);
    EXPECT_FLOAT_EQ(alphaAt100, 1);
    ExpectFitted("TooltipUI", u"Move");
    // Sliding straight onto remove restarts the wait.
    int again = 0;
    for (int t = 1; t <= 110 && !again; ++t) {
        FrameAt(873, 735);
        if (BoxAlpha("TooltipUI", 886, 707) >= 0) again = t;
        EXPECT_LT(BoxAlpha("TooltipUI", 843, 707), 0);
    }
    EXPECT_GE(again, 71);
    // A gap in the bar hides the label and stops the timer.
    FrameAt(700, 735);
    FrameAt(700, 735);
    EXPECT_LT(BoxAlpha("TooltipUI", 886, 707), 0);
    EXPECT_EQ(Gui().popupCounter->Active, 0);
    EXPECT_EQ(Gui().mouseAbovePreviousButton, 0);
    FrameAt(873, 735);
    FrameAt(873, 735);
    EXPECT_LT(BoxAlpha("TooltipUI", 886, 707), 0) << "coming back waits again";
}

// The seeds button's "Seeds" label shows only while the menu is shut: once the button
// opens the menu it is the menu's close button, and the label would stand over the menu.
TEST_F(TooltipTest, TheSeedsLabelStaysDownWhileTheSeedMenuIsOut) {
    ButtonPictures("btnCropsClose", 40, 40);
    EnterAndSettle();
    auto label = [&] { return BoxAlpha("TooltipUI", 960, 707); };
    for (int t = 0; t < 110; ++t) FrameAt(975, 730);
    ASSERT_FLOAT_EQ(label(), 1) << "hovering the shut menu's seeds button";
    ExpectFitted("TooltipUI", u"Seeds");
    Gui().OpenCropsMenu(0, 1);
    for (int t = 0; t < 200; ++t) {  // the slide up, then the menu at rest
        FrameAt(975, 730);
        ASSERT_LT(label(), 0) << "tick " << t << " with the menu out";
    }
    Gui().CloseCropsMenu(0, 1);
    int back = 0;
    for (int t = 1; t <= 200 && !back; ++t) {
        FrameAt(975, 730);
        if (label() >= 0) back = t;
    }
    // The slide down takes 60 ticks; then the label waits its 350 ms afresh.
    EXPECT_GE(back, 60 + 70);
    EXPECT_LE(back, 60 + 73);
}

TEST_F(TooltipTest, TheSameProductShowsAtOnceAnotherWaits) {
    auto c = AddCustomer(1, {{2, 8}, {1, 10}});
    AddCustomer(2, {{1, 8}});
    EnterAndSettle();
    DrawFrame();
    const auto milk = c->ProductList->First();
    const auto otherMilk = Customers().ValueAtIndex(1)->ProductList->First();
    const auto eggs = c->ProductList->Last();
    const int y = 15;
    for (int t = 0; t < 110; ++t) FrameAt(static_cast<int>(milk->X) - 10, y);
    EXPECT_EQ(Gui().MouseOverProduct, 8);
    EXPECT_EQ(BoxAlpha("TooltipUI", static_cast<float>(milk->X) - 10 + 18, y + 60), 1);
    for (int t = 0; t < 30; ++t) FrameAt(500, 400);
    EXPECT_EQ(Gui().MouseWasOverThisButton, -1);
    FrameAt(static_cast<int>(otherMilk->X) - 10, y);
    EXPECT_EQ(BoxAlpha("TooltipUI", static_cast<float>(otherMilk->X) - 10 + 18, y + 60), 1)
        << "the same id shows at once";
    FrameAt(static_cast<int>(eggs->X) - 10, y);
    FrameAt(static_cast<int>(eggs->X) - 10, y);
    EXPECT_LT(BoxAlpha("TooltipUI", static_cast<float>(eggs->X) - 10 + 18, y + 60), 0)
        << "eggs wait";
    EXPECT_EQ(Gui().mouseAbovePreviousCropsButton, 10);
}

// The text of a product tooltip, and the box drawn for it once it is due.
class TextTooltip : public TooltipTest {
protected:
    String TextFor(int id) {
        Gui().mouseAbovePreviousCropsButton = id;
        Gui().cropPopupCounter->Init(500, 1, 0, 0, 0);
        Gui().cropPopupCounter->Reset();
        for (int i = 0; i < 120; ++i) Gui().cropPopupCounter->Manage();
        graphics->drawn.clear();
        Gui().DrawCropPopup(0, id);
        return hud::ProductTooltip(id);
    }
};

TEST_F(TextTooltip, TextsCountsAndTheShareOfTimeLeft) {
    AddCustomers(7);
    EnterAndSettle();
    kmouse->x = 300;
    kmouse->y = 15;
    EXPECT_EQ(TextFor(8), u"Milk");
    ExpectFitted("TooltipUI", u"Milk");
    EXPECT_EQ(TextFor(500), u"Waiting: 7");
    const struct {
        int left, limit;
        const char16_t* text;
    } clocks[] = {{45, 120, u"Time left: 38%"}, {120, 120, u"Time left: 100%"},
                  {0, 120, u"Time left: 0%"},   {1, 3, u"Time left: 34%"},
                  {10, 0, u"Time left: 0%"},    {10, -5, u"Time left: 0%"}};
    for (const auto& c : clocks) {
        Game_().LevelProgress->TimeLeft = c.left;
        Game_().LevelData->TimeLimit = c.limit;
        EXPECT_EQ(TextFor(600), c.text) << c.left << "/" << c.limit;
    }
    // Any other id: the small box, no label.
    EXPECT_EQ(TextFor(77), u"");
    EXPECT_EQ(BoxCentres("TooltipUI").size(), 1u);
    // 13 characters take the small box, 14 the wide one.
    TextFor(9);
    EXPECT_EQ(BoxCentres("TooltipUI"), (std::vector<std::pair<float, float>>{{318, 75}}));
    TextFor(11);
    EXPECT_TRUE(BoxCentres("TooltipUI").empty());
    EXPECT_EQ(BoxCentres("TooltipCrops"), (std::vector<std::pair<float, float>>{{318, 75}}));
}

TEST_F(TextTooltip, TheFreeModeClockReadsTheQuestTimer) {
    gameType = 3;
    farm->sideQuest = std::make_shared<TSideQuest>();
    EnterAndSettle();
    EXPECT_EQ(TextFor(600), u"Time left: 0%") << "no quest";
    auto quest = std::make_shared<TQuest>();
    farm->sideQuest->quest = quest;
    quest->currTime = TAnimation::Create(1000, 0, 0, 0, 0);
    quest->currTime->Start();
    for (int i = 0; i < 50; ++i) quest->currTime->Manage();
    EXPECT_EQ(TextFor(600), u"Time left: 75%");
    // A timer of no length is 0 / 0.
    quest->currTime = TAnimation::Create(0, 0, 0, 0, 0);
    EXPECT_EQ(TextFor(600), u"Time left: 0%");
    quest->currTime->Counter = 1e9f;
    quest->currTime->Length[0] = 1;
    EXPECT_EQ(TextFor(600), u"Time left: 100%") << "clamped";
}

TEST_F(TooltipTest, TheCardOfAWaitingCustomer) {
    EnterAndSettle();
    TCustomer c;
    c.CharacterImage = 3;
    float x = 400.7f;
    kmouse->x = 400 - 12 + 1;
    kmouse->y = 6;
    graphics->drawn.clear();
    Gui().DrawHUDNextCustomer(&x, &c, 1);
    EXPECT_FLOAT_EQ(x, 395.7f);
    EXPECT_EQ(Gui().MouseWasOverThisButton, 388);
    EXPECT_EQ(Gui().MouseOverProduct, 500);
    EXPECT_EQ(Centres("fieldCustomerMO"), (std::vector<std::pair<float, float>>{{400, 10}}));
    EXPECT_EQ(Centres("customer03"), (std::vector<std::pair<float, float>>{{400, 10}}));
    Gui().DrawHUDNextCustomer(&x, nullptr, 1);
    EXPECT_FLOAT_EQ(x, 395.7f) << "no customer, nothing";
}

}  // namespace
}  // namespace leveltest
