/*
 * Stores pictures in a map under upper-cased names. The load methods build the file name from Path
 * and Ext, let the picture load itself and insert it under its own name field. Both find methods
 * upper-case the name they are given; they differ in that Find can raise a fatal error, while
 * FindTImage just returns null.
 */
#include "framework/image_bank.h"

#include "framework/errors.h"
#include "framework/globals.h"
#include "framework/image_utils.h"
#include "framework/string_helpers.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/filesystem.h"

std::shared_ptr<TImageBank> images = std::make_shared<TImageBank>();

int TImageBank::CalcRAM() {
    int total = 0;
    for (const auto& [key, picture] : *this)
        if (picture) total += picture->CalcRAM();
    // Divided once after summing, so small pictures still count: two of 600 bytes give 1, not 0.
    return total / 1024;
}

int TImageBank::CalcVRAM() {
    int total = 0;
    for (const auto& [key, picture] : *this)
        if (picture) total += picture->CalcVRAM();
    return total / 1024;
}

int TImageBank::SetPath(const String& folder) {
    Path = ccAddSlash(folder);
    return 0;
}

int TImageBank::Load(const String& file, const String& name, int flags, int mid) {
    auto picture = plat::New<TGameImage>();
    const String slashed = plat::Replace(file, u"\\", u"/");
    const String extension = plat::ExtractExt(slashed);
    // The extension comes back without its dot, so the dot is added again: "a\b.jpg" loads
    // "a/b.jpg", and "a\b" loads "a/b" plus Ext.
    picture->Load(Path + plat::StripExt(slashed) + (extension.empty() ? Ext : u"." + extension),
                  flags, mid);
    // Must precede Insert, which takes its key from this field. Without a given name the field
    // stays as the picture's Load left it.
    if (!name.empty()) picture->name = plat::Upper(name);
    Insert(picture->name, picture);
    return 0;
}

int TImageBank::LoadNoMid(const String& file, const String& name, int flags) {
    return Load(file, name, flags, 0);
}

int TImageBank::LoadAnim(const String& file, int cellWidth, int cellHeight, int firstCell,
                         int cellCount, int flags, int mid) {
    auto picture = plat::New<TGameImage>();
    picture->LoadAnim(Path + file + Ext, cellWidth, cellHeight, firstCell, cellCount, flags,
                      mid == 1 ? 1 : 0);
    Insert(picture->name, picture);
    return 0;
}

TGameImageRef TImageBank::Find(const String& name) {
    const String key = plat::Upper(name);
    TGameImageRef found = ValueForKey(key);
    if (!found && ShowErrors != 0) {
        const String message = u"Image '" + key + u"' was Not found in the ImageBank";
        ccRunTimeError(message, 1);
        // Ensures that no null is returned while ShowErrors is set, even if the error call above
        // comes back.
        throw plat::RuntimeError(message);
    }
    return found;
}

plat::ImagePtr TImageBank::FindTImage(const String& name) {
    TGameImageRef found = ValueForKey(plat::Upper(name));
    return found ? found->image : nullptr;
}

int TImageBank::Precache() {
    for (const auto& [key, picture] : *this)
        if (picture) ccCreateFrames(picture->image);
    return 0;
}
