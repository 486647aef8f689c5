#include "frontend/entry_screens_standin.h"

#include "campaign/game_play.h"
#include "campaign/level_window_motion.h"
#include "campaign/save_data.h"
#include "dize/game_progress.h"
#include "framework/game.h"
#include "frontend/campaign_hand_over.h"
#include "frontend/game_screen.h"
#include "frontend/trophy_room.h"
#include "platform/core/string_util.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"

std::shared_ptr<TBonusGameStandIn> BonusGameScreen;

namespace {

// Back to the level screen, whose shell opens the campaign's next entry.
void OnToTheNextEntry() {
    RaiseCampaignIndex();
    FadeOutTowards(GameScreen);
    SetNextCampaignScreen();
}

String Number(int n) {
    return plat::IntToString(n);
}

}  // namespace

int TBonusGameStandIn::Init(int n) {
    GameNumber = n;
    Takings = 0;
    Caption = u"Bonus game " + Number(n);
    return 0;
}

int TBonusGameStandIn::GoBack() {
    AddMoney(Takings);
    if (TGameProgress* progress = TGameProgress::Running()) progress->BonusGameStock.fill(0);
    OnToTheNextEntry();
    return 0;
}
