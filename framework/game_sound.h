// A named sound effect: one sound loaded whole, with the pitch and volume of its next
// play.
#pragma once

#include <memory>

#include "platform/core/string.h"

namespace plat {
class Sound;
class Channel;
}  // namespace plat

class TGameSound {
public:
    virtual ~TGameSound() = default;

    // The upper-cased file name without folder and extension, or the sound bank's alias.
    String name;
    std::shared_ptr<plat::Sound> sound;
    float pitch = 1.0f;
    // Volume factor (0-1) of the next play; the channel pool overwrites it with the
    // balanced volume of each play it makes.
    float volume = 1.0f;

    static std::shared_ptr<TGameSound> Create(const String& file, int flags);
    virtual int Load(const String& file, int flags);
    // Plays through the game object's effects volume into the caller's channel.
    virtual int PlayInChannel(std::shared_ptr<plat::Channel>& channel, float pan);
};

// A voice-over as a script names it below the speech folder, where it is opened as it
// stands: a plain lower-case .ogg file name, never a path.
bool IsPlainVoiceName(const String& name);
