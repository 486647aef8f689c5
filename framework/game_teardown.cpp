// The game object's tear-down and the particle-amount setting.
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "platform/audio/audio.h"

namespace {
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
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::ParticlesChange(int step) {
    int amount = Particles + step;
    ccRangeCheck100(amount);
    Particles = amount;
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}
