/*
 * Loads a sound under a key taken from its file name. To play, it passes itself to the game object
 * together with the caller's channel, by reference.
 */
#include "framework/game_sound.h"

#include <algorithm>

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

bool IsPlainVoiceName(const String& name) {
    const bool chars = std::all_of(name.begin(), name.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' ||
               c == u'.';
    });
    // The size test asks for something before the extension: ".ogg" has 4 characters and fails,
    // "a.ogg" has 5 and passes.
    return chars && name.size() > 4 && name.ends_with(u".ogg") && name.find(u"..") == String::npos;
}
