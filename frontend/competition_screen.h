// The free mode's farm ranking: the five farms of the side quest's ranking in their
// order, each with its place, portrait, name, motto and worth. Entered from the rank
// announcement's yes and the pause menu; its way back (the button or Escape) returns to
// the level with a new song, where the side quest goes on in the state it was left in.
#pragma once

#include <memory>

#include "framework/screen.h"
#include "framework/widgets/button.h"
#include "framework/widgets/message_dialogs.h"
#include "platform/graphics/pixmap.h"

class TSideQuest;

class TCompetitionScreen : public TScreen {
public:
    // The list's rows: the first centred at kFirstRowY, each next kRowHeight lower.
    static constexpr int kFirstRowY = 262;
    static constexpr int kRowHeight = 68;
    static constexpr float kPortraitScale = 0.3f;

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    int Kill() override;
    // Escape: back to the level screen.
    int SetEscDestination() override;

    // The back button's way: the fade to the level screen too.
    int GoBack();

    TButtonRef btnBack;
    TButtonRef btnScreenshot;
    // The screenshot's message while it is open.
    TDialogOKRef ScreenshotDialog;

private:
    // Sounds stopped and the level screen as the destination; the new song comes
    // once the fade has ended.
    void LeaveForTheLevel();
    // 1 from the screenshot button until the next frame is drawn and kept.
    int shotDue_ = 0;
    plat::PixmapPtr shotFrame_;
    int songDue_ = 0;
};

extern std::shared_ptr<TCompetitionScreen> CompetitionScreen;

// The side quest of the running free-mode game, whose ranking the screen shows; none
// outside free mode.
TSideQuest* RankingSideQuest();
