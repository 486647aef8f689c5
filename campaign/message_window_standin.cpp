// Stand-ins for the one-time hints and their window, until they come: the hints are
// only noted, but for the broom's, whose purchase waits for its window to close.
#include "campaign/message_window_standin.h"

#include <algorithm>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/globals.h"
#include "platform/core/string_util.h"
#include "studio/game_text.h"

int TMessageWindow::Show(int messageType, const std::shared_ptr<QMImage>& image, const String& text,
                         int imageY, int messageIndex) {
    Active = 1;
    MessageType = messageType;
    Image = image;
    Text = text;
    ImageY = imageY;
    MessageIndex = messageIndex;
    if (gameplay && gameplay->farmplay)
        gameplay->farmplay->dizeState = TFarmplay::dizeStateShowingMessage;
    if (states) states->disableButtons = 1;
    return 0;
}

int TMessageWindow::Hide() {
    Active = 0;
    if (gameplay && gameplay->farmplay) {
        const bool book = gameplay->spellbook && gameplay->spellbook->Active();
        gameplay->farmplay->dizeState =
            book ? TFarmplay::dizeStateSpellbook : TFarmplay::dizeStatePlaying;
    }
    if (states) {
        states->disableButtons = 0;
        states->hasJustMadeSelection = 1;
    }
    if (MessageIndex == TDizeShop::kBroomHint && gameplay && gameplay->DizeShop)
        gameplay->DizeShop->BoughtBroom();
    return 0;
}

int TLevelMessages::StartEvent(int check) {
    if (check < 0 || check >= CHECKS_COUNT) return 0;
    // Some hints are raised every frame while their cause lasts: each is noted once.
    if (std::find(RaisedEvents.begin(), RaisedEvents.end(), check) == RaisedEvents.end())
        RaisedEvents.push_back(check);
    if (check != TDizeShop::kBroomHint) return 0;
    // Without a window the broom must not wait for one: it goes to the hand at once,
    // and its hint stays for a later purchase.
    if (!MessageWindow) {
        if (gameplay && gameplay->DizeShop) gameplay->DizeShop->BoughtBroom();
        return 0;
    }
    const int mode = TGameProgress::RunningGameType();
    if (mode == 2 || mode == 3 || mode == 4) return 0;
    if (HasShownAllIngameMessages != 0 || HasShownIngameMessage[size_t(check)] != 0) return 0;
    HasShownIngameMessage[size_t(check)] = 1;
    const String key = u"Ingame #" + plat::IntToString(check + 1);
    ShowMessageWindow(0, nullptr, TipsText ? TipsText->FindString(key) : String(), ScreenHeight2,
                      check);
    return 0;
}
