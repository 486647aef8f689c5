// The game object's tear-down and the particle-amount setting.
#include <algorithm>

#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "framework/pointer.h"
#include "framework/screenshot.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"

namespace {
// Clears the caller's own pointer through the reference, so a second Kill finds null and stops
// nothing twice.
void Release(std::shared_ptr<plat::Channel>& channel) {
    if (channel) plat::StopChannel(channel);
    channel = nullptr;
}
}  // namespace

int TGame::Kill() {
    Release(MusicChannel);
    Release(SpeechChannel);
    Release(EscapeChannel);
    ChannelsKill();
    return 0;
}

int TGame::ParticlesSet(int amount, int save) {
    ccRangeCheck100(amount);
    Particles = amount;
    // Only exactly 1 updates the settings and restarts the logic clock; any other value changes
    // just the field in memory.
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::ParticlesChange(int step) {
    int amount = Particles + step;
    // The check is made on the sum, not on the step, since the result is what has to be in range.
    ccRangeCheck100(amount);
    Particles = amount;
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}

int TGame::TakeScreenshot() {
    ccScreenShot(UseCorrectPath ? SubPath : String());
    FlushKeys();
    FixedRateLogic->Init();  // the time spent saving is not caught up
    return 0;
}

int TGame::RestoreMouseCoords() {
    if (FullScreen == 1) {
        // The last valid pixel is one below the size: at width 1024, x 1500 becomes 1023 and -5
        // becomes 0.
        Mouse->x = std::clamp(Mouse->x, 0, ScreenWidth - 1);
        Mouse->y = std::clamp(Mouse->y, 0, ScreenHeight - 1);
    }
    plat::MoveMouse(Mouse->x, Mouse->y);
    return 0;
}
