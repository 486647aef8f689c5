#include "framework/widgets/widget_sound.h"

#include "framework/game.h"
#include "platform/audio/audio.h"

// The sound bank and channel pool are still landing: until they do, widgets stay
// silent through this one seam.
std::shared_ptr<TGameSound> LoadWidgetSound(const String& path) {
    return nullptr;
}

std::shared_ptr<plat::Channel> WidgetPrivateChannel() {
    if (Game->Channels) return nullptr;
    return plat::AllocChannel();
}

int PlayWidgetSound(const std::shared_ptr<TGameSound>& sound,
                    std::shared_ptr<plat::Channel>& privateChannel) {
    return 0;
}

std::shared_ptr<TGameChannel> PlayPooledSound(const std::shared_ptr<TGameSound>& sound) {
    return nullptr;
}

void StopWidgetChannel(const std::shared_ptr<plat::Channel>& channel) {
    if (channel) plat::StopChannel(channel);
}

void FadePooledChannel(const std::shared_ptr<TGameChannel>& channel, float ratio) {}

std::shared_ptr<TGameSound> FindBankSound(const String& name) {
    return nullptr;
}
