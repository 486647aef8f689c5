/*
 * Runs one modal message at a time over the farm. Show remembers the play state and the tool bar's
 * lock, then takes both over; Hide gives them back and asks the message queue for the next one,
 * which may open this same window again before Hide returns. Because of that, Hide looks at Active
 * once more before it settles a broom purchase. The message's fields must be filled before Show,
 * which picks the button's height from MessageType.
 */
#include "campaign/message_window.h"

#include "campaign/dize_shop.h"
#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/level_window_motion.h"
#include "dize/farmplay.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "platform/graphics/graphics.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

void DrawCentred(const QMImageRef& picture, float y) {
    if (picture) picture->Draw(static_cast<float>(ScreenWidth2), y);
}

}  // namespace

int TMessageWindow::Load() {
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    Menu->AddNew(u"ok", u"okMO", u"ok", 0, 0, 1);
    if (const TButtonRef ok = Menu->FindButton(u"ok")) {
        ok->OKButton = 1;
        ok->ScaleOnMOMax = 1.15f;
    }
    Menu->MakeRow(15);
    Menu->SetY(kLargeButtonTop);
    Active = 0;
    Menu->Precache();
    return 0;
}

int TMessageWindow::Show(int /*flag*/) {
    if (!Menu) Load();
    TFarmplay* farm = WindowFarm();
    // A message opened from the queue finds what the closing one gave back; one opened
    // over a level window (a field can report its thirst while it is drawn) must hand
    // that window its state back, not drop it into play.
    if (!Active) {
        // Taken while the window is still closed: a second Show on an open window would otherwise
        // save the message state itself, and closing would never leave it.
        ReplacedState = farm ? farm->dizeState : TFarmplay::dizeStatePlaying;
        ReplacedDisableButtons = states ? states->disableButtons : 0;
    }
    Active = 1;
    if (farm) farm->dizeState = TFarmplay::dizeStateShowingMessage;
    if (states) states->disableButtons = 1;
    Menu->ManageNoSound(0, 0);
    ccFlushAll();
    Menu->SetY(MessageType == 0 ? kLargeButtonTop : kSmallButtonTop);
    return 0;
}

int TMessageWindow::Hide() {
    Active = 0;
    // A farm is found only when gameplay exists, so gameplay is used below without a check of its
    // own.
    if (TFarmplay* farm = WindowFarm()) {
        const bool book = gameplay->spellbook && gameplay->spellbook->Active();
        // An open spell book wins over the remembered state.
        farm->dizeState = book ? TFarmplay::dizeStateSpellbook : ReplacedState;
    }
    if (states) {
        states->disableButtons = ReplacedDisableButtons;
        states->hasJustMadeSelection = 1;
    }
    ccFlushAll();
    if (LevelMessages && LevelMessages->RestartWaitBuyAnimation != 0) {
        LevelMessages->HasRestartedWaitBuyAnimation = 1;
        // Cleared as it is served, so one request restarts the wait once.
        LevelMessages->RestartWaitBuyAnimation = 0;
        if (LevelMessages->WaitBuyAnimation) LevelMessages->WaitBuyAnimation->Reset();
    }
    // The message being closed decides, not the one the queue opens next: the broom
    // goes to the hand once, when the last message has gone.
    if (MessageIndex == TLevelMessages::CHECK_BROOM_BOUGHTNOW) BroomOwed = 1;
    // Must follow the giving back above: a message opened from the queue saves the state it finds,
    // so a level window's state passes along the whole row of messages to the last closing.
    if (LevelMessages) LevelMessages->CheckQueue();
    // Active is 1 again when the queue has opened another message; the purchase then stays owed
    // until a later Hide finds none waiting.
    if (!Active && BroomOwed) {
        BroomOwed = 0;
        if (gameplay && gameplay->DizeShop) gameplay->DizeShop->BoughtBroom();
    }
    return 0;
}

int TMessageWindow::Logic() {
    if (!Active) return 1;
    if (KeyHit(KEY_ESCAPE)) {
        if (Game) Game->EscapeSoundPlay();
        Hide();
    }
    LogicWindow();
    return 1;
}

int TMessageWindow::LogicWindow() {
    if (!Menu) return 0;
    // Runs before the question below, so that it is answered for this tick's input.
    Menu->Manage(0, 0);
    if (Menu->Clicked(u"ok")) Hide();
    return 0;
}

int TMessageWindow::Draw() {
    if (!Active) return 0;
    DrawWindow();
    return 1;
}

// Drawn from back to front: the popup, then the message, then the button.
int TMessageWindow::DrawWindow() {
    DrawWindowBackground();
    DrawMessage();
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

int TMessageWindow::DrawWindowBackground() {
    if (!imgs) return 0;
    plat::SetScale(1, 1);
    if (MessageType == 0) {
        DrawCentred(imgs->backgroundPopup, static_cast<float>(ScreenHeight2));
        DrawCentred(imgs->banner, static_cast<float>(kBannerY));
    } else {
        DrawCentred(imgs->backgroundPopup2, static_cast<float>(ScreenHeight2));
    }
    plat::SetScale(1, 1);
    return 0;
}

int TMessageWindow::DrawMessage() {
    const bool large = MessageType == 0;
    DrawCentred(MessageImage, static_cast<float>(MessagePositionY));
    const float x = static_cast<float>(ScreenWidth2);
    zqDrawBitmapText(MessageHeader, x,
                     static_cast<float>(large ? kLargeHeaderTop : kSmallHeaderTop), BitMapFont25b,
                     1, 0, 1, 0);
    // Only the body gets the dark red, as the header is already drawn. The colour is shared
    // drawing state and goes back to white afterwards, or later pictures would be tinted.
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(MessageText, x,
                                  static_cast<float>(large ? kLargeBodyTop : kSmallBodyTop),
                                  BitMapFont20, 0, 0, 1, 0, 0);
    plat::SetColor(255, 255, 255);
    return 0;
}
