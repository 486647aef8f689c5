// Button menus: stacking and layout, look-up by name, the recorded names of a tick and
// when the menu takes no input.
#include "framework/widgets/menu.h"
#include "widget_fixture.h"

namespace {

// Checks a button menu against a simulated screen of 1024 by 768. Tests register button pictures
// of known sizes, add buttons, and read back the positions the menu gave them. For input they
// queue mouse moves and clicks and run Manage inside a tick, which records the hovered and clicked
// names that Clicked and MouseOver then query. The recorded names outlive ticks in which the menu
// takes no input, so several tests run one managed tick first and then check what a blocked one
// leaves behind.
class MenuTest : public wtest::WidgetTest {
protected:
    // Starts at y 100 with a gap of 10; the expected heights and NextY values below are worked out
    // from these two numbers.
    TMenuRef menu = TMenu::Create(u"", u"", 0, 100, 10);
    // Manage has to run inside the tick, where queued mouse input reaches the menu; its return
    // value is kept in result for the checks afterwards.
    void ManageTick() {
        Tick([&] { result = menu->Manage(0, 0); });
    }
    // Neither 0 nor 1, the two values the tests expect from Manage, so a tick that never ran
    // cannot pass for a real answer.
    int result = -1;
};

// Each button starts where the one before it ends plus the gap: 100 + 40 + 10 = 150, then 150 + 50
// + 10 = 210. NextY includes a gap after the last button, 210 + 60 + 10 = 280, while h does not:
// 280 - 10 - 100 = 170.
TEST_F(MenuTest, StackedButtonsAreCentredColumnWithGaps) {
    ButtonPictures("a", 80, 40);
    ButtonPictures("b", 81, 50);
    ButtonPictures("c", 100, 60);
    auto a = menu->AddQuick(u"a", u"");
    auto b = menu->AddQuick(u"b", u"");
    auto c = menu->AddQuick(u"c", u"");
    EXPECT_EQ(a->y, 100.0f);
    EXPECT_EQ(b->y, 150.0f);
    EXPECT_EQ(c->y, 210.0f);
    EXPECT_EQ(a->x, 472.0f);
    EXPECT_EQ(b->x, 471.0f);  // (1024 - 81) / 2 truncated
    EXPECT_EQ(c->x, 462.0f);
    EXPECT_EQ(menu->NextY, 280);
    EXPECT_EQ(menu->h, 170);
    EXPECT_EQ(menu->x, 0.0f) << "adding does not move the menu";
}

TEST_F(MenuTest, FindButtonIgnoresCaseAndNamesFollowPictureOrName) {
    ButtonPictures("Exit", 50, 20);
    ButtonPictures("Play", 50, 20);
    menu->AddQuick(u"Exit", u"");
    // The second argument replaces the picture name as the look-up name, so this button answers to
    // "start" and no longer to "play".
    menu->AddQuick(u"Play", u"start");
    for (const char16_t* n : {u"exit", u"Exit", u"EXIT"})
        EXPECT_TRUE(menu->FindButton(n)) << plat::ToUtf8(n);
    EXPECT_TRUE(menu->FindButton(u"Start"));
    EXPECT_FALSE(menu->FindButton(u"play"));
    EXPECT_FALSE(menu->FindButton(u"nothing"));
    // An unknown name is an ordinary "no" for both queries, not an error.
    EXPECT_EQ(menu->Clicked(u"nothing"), 0);
    EXPECT_EQ(menu->MouseOver(u"nothing"), 0);
}

TEST_F(MenuTest, AClickIsReportedToOneQueryTheHoverToEvery) {
    ButtonPictures("OK", 100, 40);
    auto ok = menu->AddQuick(u"OK", u"");
    MoveMouse(static_cast<int>(ok->x) + 5, 105);
    Click();
    ManageTick();
    EXPECT_EQ(result, 1);
    // Asking takes the click away, whatever the case of the name, so the next query gets 0. The
    // hover is only read and can be asked about repeatedly.
    EXPECT_EQ(menu->Clicked(u"ok"), 1);
    EXPECT_EQ(menu->Clicked(u"OK"), 0);
    EXPECT_EQ(menu->MouseOver(u"ok"), 1);
    EXPECT_EQ(menu->MouseOver(u"Ok"), 1);
    ManageTick();
    EXPECT_EQ(menu->Clicked(u"ok"), 0);
}

// Both buttons cover the point (500, 110). Hover is recorded by each button in turn, so the last
// one wins, whereas the press is used up by the first.
TEST_F(MenuTest, OverlappingButtonsRecordTheLaterOne) {
    ButtonPictures("under", 100, 40);
    ButtonPictures("over", 100, 40);
    menu->DoAddNew(u"under", u"underMO", u"", 0, 0, 1);
    menu->DoAddNew(u"over", u"overMO", u"", 0, 0, 1);
    MoveMouse(500, 110);
    Click();
    ManageTick();
    EXPECT_EQ(menu->MouseOverName, u"OVER");
    EXPECT_EQ(menu->ClickedName, u"UNDER") << "the first button managed takes the press";
}

TEST_F(MenuTest, NoInputWhileFadingOrInputOffOrPointerOff) {
    ButtonPictures("OK", 100, 40);
    auto ok = menu->AddQuick(u"OK", u"");
    // The glow jumps to 1.0 under the pointer and loses 0.25 per step once it is left, so its
    // value tells how many of the blocked calls below still updated the button.
    ok->SetFixedGlowOnMO(1.0f, 0.25f, 0);
    MoveMouse(500, 110);
    Click();
    ManageTick();
    // Asserted, since the rest of the test is about these names surviving; without them recorded
    // it would prove nothing.
    ASSERT_EQ(menu->MouseOverName, u"OK");
    ASSERT_EQ(menu->ClickedName, u"OK");
    MoveMouse(0, 0);

    Game->GameFade->Active = 1;  // asked outside a tick: the game would change screens
    result = menu->Manage(0, 0);
    Game->GameFade->Active = 0;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(menu->MouseOverName, u"OK") << "names keep the last managed tick";
    EXPECT_EQ(menu->ClickedName, u"OK");
    EXPECT_FLOAT_EQ(ok->Glow, 0.75f) << "a fixed glow still fades";

    // Second blocked case: the glow goes on from 0.75 to 0.5, though Manage again returns 0.
    menu->AcceptInput = 0;
    ManageTick();
    menu->AcceptInput = 1;
    EXPECT_EQ(result, 0);
    EXPECT_FLOAT_EQ(ok->Glow, 0.5f);

    // Third blocked case: the glow stays at 0.5, so here the buttons are not updated at all.
    Game->Mouse->Active = 0;
    Tick([&] { result = menu->Manage(0, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_FLOAT_EQ(ok->Glow, 0.5f) << "pointer off: not even the glow";
    EXPECT_EQ(menu->Clicked(u"ok"), 1) << "the click of the last managed tick is still there";
}

TEST_F(MenuTest, EmptyMenu) {
    // Stale names are planted first, to show that a managed tick clears them even when there is no
    // button to visit.
    menu->ClickedName = u"X";
    menu->MouseOverName = u"Y";
    ManageTick();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(menu->ClickedName.empty());
    EXPECT_TRUE(menu->MouseOverName.empty());
    // Without buttons there is no extent to measure, and the result is this large negative number,
    // not 0; code that uses the size must check for an empty menu.
    EXPECT_EQ(menu->CalcWidth(), -20000);
    EXPECT_EQ(menu->CalcHeight(), -20000);
}

TEST_F(MenuTest, MakeRowAndCentring) {
    ButtonPictures("r", 100, 30);
    for (int i = 0; i < 3; ++i) menu->AddQuick(u"r", u"");
    // The row is 3 * 100 + 2 * 10 = 320 wide, so it starts at (1024 - 320) / 2 = 352 and steps by
    // 110. It is centred vertically too, which drops the starting y of 100.
    menu->MakeRow(10);
    std::vector<float> xs;
    for (const auto& b : *menu) xs.push_back(b->x);
    EXPECT_EQ(xs, std::vector<float>({352, 462, 572}));
    EXPECT_EQ(menu->x, 352.0f);
    EXPECT_EQ(menu->y, 369.0f);  // (768 - 30) / 2
    menu->SetY(510);
    for (const auto& b : *menu) EXPECT_EQ(b->y, 510.0f);

    auto wide = TMenu::Create(u"", u"", 0, 0, 0);
    ButtonPictures("wide", 1101, 10);
    wide->AddQuick(u"wide", u"");
    // A menu wider than the screen gets a negative x: (1024 - 1101) / 2 is -38.5, cut towards zero
    // to -38.
    wide->CentreHoriz();
    EXPECT_EQ(wide->x, -38.0f);
}

TEST_F(MenuTest, MakeRowWithUnequalWidths) {
    ButtonPictures("s", 50, 30);
    ButtonPictures("l", 150, 30);
    menu->AddQuick(u"s", u"");
    menu->AddQuick(u"l", u"");
    menu->MakeRow(10);
    auto first = menu->First();
    auto second = menu->Last();
    // The space between them is the second's width + gap - the first's width.
    EXPECT_EQ(second->x - (first->x + 50), 150.0f + 10 - 50);
}

TEST_F(MenuTest, AddPairPlacesTheRightButtonGapPixelsRight) {
    ButtonPictures("Yes", 120, 40);
    ButtonPictures("No", 100, 40);
    // The left button is centred on its own, (1024 - 120) / 2 = 452, and the right one follows at
    // 452 + 120 + 20 = 592. The pair counts as one line, so NextY is 100 + 40 + 10 = 150.
    menu->AddPair(u"Yes", u"No", 20, u"");
    auto yes = menu->FindButton(u"yes");
    auto no = menu->FindButton(u"no");
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->x, 452.0f);
    EXPECT_EQ(no->x, 592.0f);
    EXPECT_EQ(yes->y, 100.0f);
    EXPECT_EQ(no->y, 100.0f);
    EXPECT_EQ(menu->h, 40);
    EXPECT_EQ(menu->NextY, 150);

    // The last argument is put in front of both names, which lets the same two pictures appear
    // twice in one menu.
    menu->AddPair(u"Yes", u"No", 20, u"second");
    EXPECT_TRUE(menu->FindButton(u"SECONDYES"));
    EXPECT_TRUE(menu->FindButton(u"secondno"));
}

// Both orders are tried, so the height cannot come from just the left or just the right button.
TEST_F(MenuTest, AddPairGrowsByTheTallerButton) {
    ButtonPictures("tall", 50, 70);
    ButtonPictures("short", 50, 40);
    menu->AddPair(u"tall", u"short", 10, u"");
    EXPECT_EQ(menu->h, 70);
    auto other = TMenu::Create(u"", u"", 0, 0, 0);
    other->AddPair(u"short", u"tall", 10, u"");
    EXPECT_EQ(other->h, 70);
}

TEST_F(MenuTest, AddQuickAutoTakesOptionalPictures) {
    ButtonPictures("up", 20, 20);
    // Only the pressed picture exists here; the disabled one is missing and its image stays empty
    // without an error.
    Picture("menus/up_down.png", 20, 20);
    auto b = menu->AddQuickAuto(u"up", u"");
    EXPECT_TRUE(b->ImageMouseClick);
    EXPECT_FALSE(b->ImageDisabled);
    // The duration is held in ticks: 200 ms are 40 ticks of 5 ms.
    EXPECT_FLOAT_EQ(b->MouseClickDuration, 40.0f);  // 200 ms
}

TEST_F(MenuTest, SetXMovesTheLeftEdgeAndSetPairX) {
    ButtonPictures("a", 100, 20);
    ButtonPictures("b", 50, 20);
    menu->AddPair(u"a", u"b", 10, u"");
    // The whole menu shifts and keeps its spacing: b lands at 100 + 100 + 10 = 210.
    menu->SetX(100);
    EXPECT_EQ(menu->FindButton(u"a")->x, 100.0f);
    EXPECT_EQ(menu->FindButton(u"b")->x, 210.0f);
    menu->SetPairX(u"a", u"b", 300);
    EXPECT_EQ(menu->FindButton(u"a")->x, 300.0f);
    EXPECT_EQ(menu->FindButton(u"b")->x, 410.0f);
    // With one name unknown, neither button moves: a stays at 300 instead of going to 0.
    menu->SetPairX(u"a", u"missing", 0);
    EXPECT_EQ(menu->FindButton(u"a")->x, 300.0f);
}

TEST_F(MenuTest, ClearStatesLeavesTheRecordedNames) {
    ButtonPictures("OK", 100, 40);
    auto ok = menu->AddQuick(u"OK", u"");
    MoveMouse(500, 110);
    Click();
    ManageTick();
    // Set by hand, so that the reset of scale and glow is visible whatever the click and hover
    // left in them.
    ok->ScaleOnMO = 1.1f;
    ok->Glow = 0.5f;
    menu->ClearStates();
    EXPECT_EQ(ok->Clicked, 0);
    EXPECT_EQ(ok->MouseOver, 0);
    EXPECT_EQ(ok->Glow, 0.0f);
    EXPECT_EQ(ok->ScaleOnMO, 1.0f);
    EXPECT_EQ(menu->ClickedName, u"OK");
}

TEST_F(MenuTest, AScreenDrivesItsMenu) {
    ButtonPictures("OK", 100, 40);
    menu->AddQuick(u"OK", u"");
    MoveMouse(500, 110);
    // An empty tick lets the pointer position arrive before the screen starts.
    Tick([] {});
    screen->Menu = menu;
    screen->CoreStart();  // the silent pass at the start lights the button up
    EXPECT_EQ(menu->FindButton(u"OK")->MouseOver, 1);
    screen->Kill();
    // Killing the screen empties the menu it was given, although the test still holds a reference
    // to it.
    EXPECT_TRUE(menu->IsEmpty());
}

}  // namespace
