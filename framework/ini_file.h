// A small KEY=value settings file held in memory as an ordered list of lines.
//
// The owner adds every key it knows with its current value, then Load takes the
// file's values for those keys only and writes the file back, so the file always
// holds exactly the owner's keys, in order.
//
// A file that is there but cannot be read (no permission, a folder in its place) is
// not a missing one: the player is told, and the file is held, so that nothing is
// written over it for the rest of the run; the owner goes on with its own values.
#pragma once

#include <cstddef>

#include "platform/core/list.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

// The stream prefix of settings files: UTF-8 text without a byte-order mark.
String zqUseUtf8();

class TIniLine {
public:
    String Name;  // upper case
    String Value;
};

class TIniFile : public plat::TList<TIniLine> {
public:
    // The file's path without ".ini"; while it is empty nothing is read or written.
    String FileName;

    // Appends a line; an existing line of that name is not looked for.
    virtual int Add(const String& name, const String& value);
    // A settings file is a few lines; reading stops after this many bytes, so a huge
    // file in its place is never read whole.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // Writes the file whole (through the atomic save); a file that cannot be written
    // is fatal. Nothing while the file is held.
    virtual int Save();
    // Takes the file's values for the known keys, then saves (unless it is held).
    virtual int Load();
    // Takes the file's values for the known keys and writes nothing. Gives how many of
    // the file's lines named a known key (0 without a file), or -1 when the file is
    // there but cannot be read: then "Error loading file " and its path are shown, and
    // the file is held.
    virtual int Read();
    // Whether the file at FileName could not be read in this run.
    bool Held() const;
    virtual ~TIniFile() = default;

private:
    String held_;  // the file that could not be read, with ".ini"
};
