// The level screen: every level is played on it. Each load makes a fresh in-level
// interface; each tick runs the interface and then the play shell; each frame draws the
// farm and then the interface over it.
#pragma once

#include <memory>

#include "framework/screen.h"
#include "framework/widgets/message_dialogs.h"
#include "platform/graphics/pixmap.h"

class TGameScreen : public TScreen {
public:
    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;

private:
    // The player left for the trophy room or the ranking from the pause menu: the level
    // comes back paused, with that menu open, until the player resumes it.
    int backToPauseMenu_ = 0;
};

extern std::shared_ptr<TGameScreen> GameScreen;

// Saves the picture (the frame given, else the back buffer), shows the pointer again,
// plays "screenshot" when the file was written, and returns the started message saying
// whether it was.
TDialogOKRef TakeScreenshot(const plat::PixmapPtr& frame = nullptr);

// Fills the interface's table of front-end services and the shell's screens under
// whose fades the farm stays visible.
void InstallLevelScreenHooks();
