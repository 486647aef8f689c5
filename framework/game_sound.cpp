#include "framework/game_sound.h"

#include "framework/errors.h"
#include "framework/game.h"
#include "platform/audio/audio.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/data_path.h"
#include "platform/io/filesystem.h"

std::shared_ptr<plat::Sound> ccLoadSample(const String& path, int flags) {
    auto sound = plat::LoadSound(plat::LowerForData(path), flags);
    if (!sound) {
        ccRunTimeError(u"Error loading sample " + path, 1);
        // Only reached if the error routine is made to return.
        throw plat::RuntimeError(u"Error loading sample " + path);
    }
    return sound;
}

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
