/*
 * Runs a three-button menu whose buttons, results and permissions are matched by position. Init
 * must come first, as it builds and places the menu and sets Show; after that the owner calls
 * Logic to learn the choice and Draw to show the menu.
 */
#include "studio/end_level_menu.h"

#include "framework/draw_helpers.h"
#include "framework/globals.h"
#include "framework/image_bank.h"

namespace {
struct Choice {
    const char16_t* button;
    int result;
};
// The order must match the allowed arrays in Logic and Draw, which use the same index.
constexpr Choice kChoices[] = {
    {u"nextpuzzle", QMEndLevelMenu::kNextPuzzle},
    {u"restartpuzzle", QMEndLevelMenu::kRestartPuzzle},
    {u"backtomenu", QMEndLevelMenu::kBackToMenu},
};
}  // namespace

QMEndLevelMenu::QMEndLevelMenu() : X(ScreenWidth / 2), Y(ScreenHeight / 2) {}

int QMEndLevelMenu::Init(int x, int y) {
    if (Menu) Menu->Kill();
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    for (const Choice& c : kChoices) Menu->AddQuick(c.button, c.button);
    orgX = x;
    orgY = y;
    PositionMenu();
    images->Load(u"endlevelback", u"", -1, 1);
    Show = 1;
    return 0;
}

int QMEndLevelMenu::PositionMenu() {
    if (!Menu) return 0;
    // Here orgY is ignored and X and Y keep their values, so the background stays where it was, at
    // first the screen centre.
    if (orgX < 0) {
        Menu->Centre();
        return 0;
    }
    X = orgX;
    Y = orgY;
    Menu->SetX(static_cast<float>(X));
    Menu->SetY(static_cast<float>(Y));
    return 0;
}

int QMEndLevelMenu::Logic(int allowNext, int allowRestart, int allowBack) {
    // Cleared before the early return, so a hidden menu cannot keep an old choice.
    Selected = kNothing;
    if (Show == 0 || !Menu) return 0;
    Menu->Manage(0, 0);
    const int allowed[] = {allowNext, allowRestart, allowBack};
    for (int i = 0; i < 3; ++i) {
        if (allowed[i] != 0 && Menu->Clicked(kChoices[i].button) != 0) {
            Selected = kChoices[i].result;
        }
    }
    return 0;
}

int QMEndLevelMenu::Draw(int allowNext, int allowRestart, int allowBack) {
    if (Show == 0) return 0;
    if (auto back = images->Find(u"endlevelback"); back && back->image) {
        ccDrawImage(back->image, static_cast<float>(X), static_cast<float>(Y), nullptr);
    }
    if (!Menu) return 0;
    const int allowed[] = {allowNext, allowRestart, allowBack};
    for (int i = 0; i < 3; ++i) {
        if (allowed[i] != 0) continue;
        if (auto button = Menu->FindButton(kChoices[i].button)) {
            Menu->Remove(button);
            // The column has changed, so it is placed again.
            PositionMenu();
        }
    }
    Menu->Draw(0, 0);
    return 0;
}
