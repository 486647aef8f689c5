// The end-of-level menu a screen owns: a background picture and a column of three
// picture buttons (next puzzle, restart puzzle, back to menu). The owner tells each
// step and frame which choices are allowed and reads the choice from Selected.
#pragma once

#include <memory>

#include "framework/widgets/menu.h"

class QMEndLevelMenu {
public:
    // The choices in Selected; each holds for the one tick of its click.
    static constexpr int kNothing = 0;
    static constexpr int kNextPuzzle = 1;
    static constexpr int kRestartPuzzle = 2;
    static constexpr int kBackToMenu = 3;

    virtual ~QMEndLevelMenu() = default;

    TMenuRef Menu;
    int X;  // centre of the background picture
    int Y;
    int orgX = 0;  // negative: the menu is centred on the screen
    int orgY = 0;
    int Selected = 0;
    // Set by Init; while 0 Logic and Draw do nothing. The owner clears it to hide.
    int Show = 0;

    QMEndLevelMenu();

    // A fresh menu with all three buttons, placed, and the background picture loaded
    // into the image bank.
    virtual int Init(int x, int y);
    virtual int PositionMenu();
    virtual int Logic(int allowNext, int allowRestart, int allowBack);
    // Removes, for good, the buttons whose choice is not allowed.
    virtual int Draw(int allowNext, int allowRestart, int allowBack);
};
