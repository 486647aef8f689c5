/*
 * Keeps sounds in a map keyed by name. Load builds the path through FileFor, sets pitch and volume
 * and inserts the sound; Find upper-cases the name it is given and looks it up. SetPath has to
 * come before the loads that depend on it, since the folder is joined in at load time.
 */
#include "framework/sound_bank.h"

#include "framework/errors.h"
#include "framework/globals.h"
#include "framework/string_helpers.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"

std::shared_ptr<TSoundBank> sounds;

namespace {
// The text after the last "." of the file name, with its dot; empty when the last
// "." lies in a folder name or there is none. A backslash separates folders too.
String ExtensionOf(const String& file) {
    const size_t dot = file.rfind(u'.');
    if (dot == String::npos) return String();
    if (file.find_first_of(u"/\\", dot) != String::npos) return String();
    return file.substr(dot);
}
}  // namespace

int TSoundBank::SetPath(const String& folder) {
    Path = ccAddSlash(folder);
    return 0;
}

String TSoundBank::FileFor(const String& file) const {
    String extension = ExtensionOf(file);
    const String stem = file.substr(0, file.size() - extension.size());
    // A lone dot counts as no extension: "bang." becomes "bang.wav" with the default Ext.
    if (extension.size() <= 1) extension = Ext;
    return Path + stem + extension;
}

int TSoundBank::Load(const String& file, float pitch, float volume, const String& name, int flags) {
    auto gameSound = std::make_shared<TGameSound>();
    gameSound->Load(FileFor(file), flags);
    gameSound->pitch = pitch;
    gameSound->volume = volume;
    if (!name.empty()) gameSound->name = plat::Upper(name);
    // Without a given name, the key is whatever name the sound holds after its own Load.
    Insert(gameSound->name, gameSound);
    return 0;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const String& name) {
    const String key = plat::Upper(name);
    auto found = ValueForKey(key);
    if (!found && ShowErrors != 0) {
        const String message = u"Sound '" + key + u"' was not found in the SoundBank";
        ccRunTimeError(message, 1);
        // Ensures that the fatal branch never returns an empty sound to the caller.
        throw plat::RuntimeError(message);
    }
    return found;
}
