// Stand-ins for the campaign's comic and chapter-map screens until those
// screens come: each names what it stands for, has one "Continue" button and, on it
// (or Escape), hands the campaign back exactly as the real screen will, and does
// nothing else. The campaign list reaches them through its screen hook.
#pragma once

#include <memory>

#include "frontend/standin_screens.h"

// A comic of the story. Ending it with ReturnScreen 2 moves the campaign on; any other
// value goes back to the trophy room (the comic gallery's way in).
class TComicStripStandIn : public TStandInScreen {
public:
    int ReturnScreen = 1;
    int ComicNumber = 0;
    // Comic 9 ends the story: the high-score entry would follow it.
    int HighScoreEntryDue = 0;

    // Selects comic n; comic 9 also unlocks comics 9 and 10 and extra mode.
    int Init(int n);
    int GoBack() override;

protected:
    const char16_t* ButtonName() const override { return u"continue"; }
};

// The chapter map between chapters: the farm of a new game shows from here on, and
// continuing moves the campaign on, with the level screen made current at once (it
// was started before the map, and is not started again).
class TMapStandIn : public TStandInScreen {
public:
    int Chapter = 0;
    int Money = 0;
    float Zoom = 1.0f;

    // The chapter, the money shown and the chapter's line; the zoom back to 1.
    int Init(int chapter, int money);
    int Start() override;
    int GoBack() override;

protected:
    const char16_t* ButtonName() const override { return u"continue"; }
};

extern std::shared_ptr<TComicStripStandIn> ComicStripScreen;
extern std::shared_ptr<TMapStandIn> MapScreen;
