// The program's sound effects by upper-cased name, so lookups ignore case.
#pragma once

#include <memory>

#include "framework/game_sound.h"
#include "platform/core/map.h"
#include "platform/core/string.h"

class TSoundBank : public plat::TMap<std::shared_ptr<TGameSound>> {
public:
    virtual ~TSoundBank() = default;

    // File names are taken relative to it; ends in "/" or "\" once set.
    String Path;
    // Given to a file name that has no extension.
    String Ext = u".wav";

    virtual int SetPath(const String& folder);
    // Loads Path + file (with Ext when the file has no extension of its own) and stores
    // it under its file name, or under the upper-cased name when one is given. A name
    // already in the bank is replaced.
    virtual int Load(const String& file, float pitch, float volume, const String& name, int flags);
    // The path Load reads for the file.
    String FileFor(const String& file) const;
    // The sound stored under the upper-cased name. A missing name is fatal while
    // ShowErrors is set; otherwise none.
    virtual std::shared_ptr<TGameSound> Find(const String& name);
};

// The one sound bank.
extern std::shared_ptr<TSoundBank> sounds;
