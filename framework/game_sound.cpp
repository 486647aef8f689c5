#include "framework/game_sound.h"

#include "framework/errors.h"
#include "framework/game.h"
#include "platform/audio/audio.h"
#include "platform/core/string_util.h"
#include "platform/io/filesystem.h"

std::shared_ptr<TGameSound> TGameSound::Create(const String& file, int flags) {
    auto gameSound = std::make_shared<TGameSound>();
    gameSound->Load(file, flags);
    return gameSound;
}

int TGameSound::Load(const String& file, int flags) {
    name = plat::Upper(plat::StripAll(file));
    sound = ccLoadSample(file, flags);
    return 0;
}

int TGameSound::PlayInChannel(std::shared_ptr<plat::Channel>& channel, float pan) {
    plat::Deref(Game).GameSoundPlay(channel, *this, pan);
    return 0;
}
