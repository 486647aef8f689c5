/*
 * Moves the campaign on from two placeholder screens. Init picks what is shown and GoBack is the
 * way out: it raises the running progress's list index and then calls SetNextCampaignScreen. The
 * comic fades towards the level screen first, while the map makes that screen current on the spot.
 */
#include "frontend/entry_screens_standin.h"

#include <limits>

#include "campaign/game_play.h"
#include "campaign/level_window_motion.h"
#include "campaign/save_data.h"
#include "dize/game_progress.h"
#include "framework/game.h"
#include "frontend/game_screen.h"
#include "platform/core/string_util.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"

std::shared_ptr<TComicStripStandIn> ComicStripScreen;
std::shared_ptr<TMapStandIn> MapScreen;

namespace {

void RaiseCampaignIndex() {
    // Nothing is raised without a running game, and the index stops at the largest int, since a
    // signed increment past it is undefined.
    if (TGameProgress* progress = TGameProgress::Running();
        progress && progress->ScreenListIndex < std::numeric_limits<int>::max()) {
        ++progress->ScreenListIndex;
    }
}

// Back to the level screen, whose shell opens the campaign's next entry.
void OnToTheNextEntry() {
    RaiseCampaignIndex();
    FadeOutTowards(GameScreen);
    SetNextCampaignScreen();
}

void ShowTheFarm() {
    if (gameplay) gameplay->JustStartedNewGame = 0;
}

String Number(int n) {
    return plat::IntToString(n);
}

}  // namespace

int TComicStripStandIn::Init(int n) {
    ComicNumber = n;
    HighScoreEntryDue = 0;
    Caption = u"Comic " + Number(n);
    // The unlock flags count from 0, so comics 9 and 10 are entries 8 and 9. Without a profile or
    // save nothing is unlocked, yet the high-score entry is still marked due.
    if (n == 9) {
        if (TSaveData* record = currentProfile ? currentProfile->savedata.get() : nullptr) {
            record->UnlockedComicStrips[8] = 1;
            record->UnlockedComicStrips[9] = 1;
            record->unlockedExtraMode = 1;
        }
        HighScoreEntryDue = 1;
    }
    return 0;
}

int TComicStripStandIn::GoBack() {
    if (ReturnScreen == 2) {
        Game->MusicFadeOutSet(FADE_SPEED);
        OnToTheNextEntry();
    } else {
        FadeOutTowards(TrophyRoomScreen);
    }
    return 0;
}

int TMapStandIn::Init(int chapter, int money) {
    Chapter = chapter;
    Money = money;
    Zoom = 1.0f;
    Caption = u"Chapter " + Number(chapter) + u" - " + zqGetMoneyString(money);
    return 0;
}

int TMapStandIn::Start() {
    TStandInScreen::Start();
    ShowTheFarm();
    return 0;
}

int TMapStandIn::GoBack() {
    ShowTheFarm();
    RaiseCampaignIndex();
    SetNextCampaignScreen();
    Game->DestinationTScreen = GameScreen;
    Game->CurrentTScreen = GameScreen;
    return 0;
}
