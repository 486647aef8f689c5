/*
 * Runs a placeholder screen with a plain backdrop, an optional caption and one centred button.
 * Load builds the button, Start takes over Escape, and Logic calls the derived class's GoBack on a
 * click or Escape.
 */
#include "frontend/standin_screens.h"

#include "campaign/game_play.h"
#include "dize/game_progress.h"
#include "framework/bitmap_font.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/menu.h"
#include "frontend/game_screen.h"
#include "frontend/title_screen.h"
#include "platform/graphics/graphics.h"
#include "studio/corvantis_game.h"


int TStandInScreen::Load() {
    TMenuRef menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    menu->AddQuick(ButtonName(), ButtonName());
    menu->Centre();
    Menu = menu;
    return 0;
}

int TStandInScreen::Start() {
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    // Escape is the screen's own way back.
    Game->IgnoreEscapeKey = 1;
    return 0;
}

int TStandInScreen::Logic() {
    // Gives null when Menu is empty or not a TMenu; Escape still leads back then.
    auto menu = std::dynamic_pointer_cast<TMenu>(Menu);
    if (menu) menu->Manage(0, 0);
    if ((menu && menu->Clicked(ButtonName())) || KeyHit(KEY_ESCAPE)) GoBack();
    return 0;
}

int TStandInScreen::Draw() {
    plat::SetClsColor(40, 70, 40);
    plat::Cls();
    // The clear colour outlasts this call, so it goes back to black for later clears.
    plat::SetClsColor(0, 0, 0);
    plat::SetBlend(plat::ALPHABLEND);
    if (!Caption.empty() && BitMapFont45) {
        BitMapFont45->Draw(Caption, ScreenWidth2, ScreenHeight2 - 150, 1, 0, 1, 1, 0, 1);
    }
    if (Menu) Menu->Draw(0, 0);
    return 0;
}
