// The named picture collection: pictures by upper-cased name, so lookups ignore case,
// loaded from one folder with a default extension.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "platform/core/map.h"
#include "platform/core/string.h"

class TImageBank : public plat::TMap<TGameImageRef> {
public:
    virtual ~TImageBank() = default;

    // Put in front of every file name; ends in "/" or "\" once set.
    String Path;
    // Given to a file name without an extension, and always by LoadAnim.
    String Ext = u".png";

    // Kilobytes (whole) of all stored pictures' estimates.
    virtual int CalcRAM();
    virtual int CalcVRAM();
    virtual int SetPath(const String& folder);
    // Path + file (with Ext when the file has none) stored under its upper-cased file
    // name, or under the upper-cased name when one is given; replaces that key's picture.
    virtual int Load(const String& file, const String& name, int flags, int mid);
    virtual int LoadNoMid(const String& file, const String& name, int flags);
    // Path + file + Ext, centred only for mid exactly 1.
    virtual int LoadAnim(const String& file, int cellWidth, int cellHeight, int firstCell,
                         int cellCount, int flags, int mid);
    // A missing name is fatal while ShowErrors is set; otherwise none.
    virtual TGameImageRef Find(const String& name);
    // The stored picture's image, or none (never an error).
    virtual plat::ImagePtr FindTImage(const String& name);
    virtual int Precache();
};

// The one image bank, living for the whole run.
extern std::shared_ptr<TImageBank> images;
