// How widgets play their sounds: through the game's channel pool when it has one,
// else in a channel of the widget's own.
#pragma once

#include <memory>

#include "platform/core/string.h"

namespace plat {
class Channel;
}
class TGameSound;
class TGameChannel;

// A sound file loaded for a widget (a missing file is fatal, as every sample load).
std::shared_ptr<TGameSound> LoadWidgetSound(const String& path);
// A private channel, made only when the game has no channel pool; none otherwise.
std::shared_ptr<plat::Channel> WidgetPrivateChannel();
// Nothing without a sound. With the pool: its next free member, volume 1, pan 0.
// Without it: the sound in the private channel, pan 0.
int PlayWidgetSound(const std::shared_ptr<TGameSound>& sound,
                    std::shared_ptr<plat::Channel>& privateChannel);
// Through the pool only (nothing without one); the member that took it, or none.
std::shared_ptr<TGameChannel> PlayPooledSound(const std::shared_ptr<TGameSound>& sound);
// Stops a private channel.
void StopWidgetChannel(const std::shared_ptr<plat::Channel>& channel);
// A pool member's OriginalVolume becomes ratio and its channel plays at the effects
// volume times ratio (a sound faded out with its dialog).
void FadePooledChannel(const std::shared_ptr<TGameChannel>& channel, float ratio);
// The sound bank's sound of that name (its missing-name error as the bank has it).
std::shared_ptr<TGameSound> FindBankSound(const String& name);
