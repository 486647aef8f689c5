/*
 * Hides from widgets whether the game has a channel pool. Game->Channels is tested on each call,
 * so a widget can make its private channel once, pass it to every play and need not care which
 * route is taken.
 */
#include "framework/widgets/widget_sound.h"

#include "framework/channels.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/sound_bank.h"
#include "platform/audio/audio.h"

std::shared_ptr<TGameSound> LoadWidgetSound(const String& path) {
    return TGameSound::Create(path, 0);
}

std::shared_ptr<plat::Channel> WidgetPrivateChannel() {
    // With a pool the widget holds no channel; PlayWidgetSound does not touch the empty reference
    // then.
    if (Game->Channels) return nullptr;
    return plat::AllocChannel();
}

int PlayWidgetSound(const std::shared_ptr<TGameSound>& sound,
                    std::shared_ptr<plat::Channel>& privateChannel) {
    if (!sound) return 0;
    if (Game->Channels)
        Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    else
        sound->PlayInChannel(privateChannel, 0.0f);
    return 0;
}

std::shared_ptr<TGameChannel> PlayPooledSound(const std::shared_ptr<TGameSound>& sound) {
    if (!sound || !Game->Channels) return nullptr;
    return Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
}

void StopWidgetChannel(const std::shared_ptr<plat::Channel>& channel) {
    if (channel) plat::StopChannel(channel);
}

void FadePooledChannel(const std::shared_ptr<TGameChannel>& channel, float ratio) {
    // PlayPooledSound may have returned none, so that is accepted here.
    if (!channel) return;
    // OriginalVolume keeps the bare ratio, while the channel gets the product: SoundVolume 80 and
    // ratio 0.5 play at 0.4.
    channel->OriginalVolume = ratio;
    plat::SetChannelVolume(channel->Channel,
                           static_cast<float>(Game->SoundVolume) / 100.0f * ratio);
}

std::shared_ptr<TGameSound> FindBankSound(const String& name) {
    return sounds ? sounds->Find(name) : nullptr;
}
