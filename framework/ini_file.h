// A small KEY=value settings file held in memory as an ordered list of lines.
//
// The owner adds every key it knows with its current value, then Load takes the
// file's values for those keys only and writes the file back, so the file always
// holds exactly the owner's keys, in order.
#pragma once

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
    // Writes the file whole (through the atomic save); a file that cannot be written
    // is fatal.
    virtual int Save();
    // Takes the file's values for the known keys, then saves.
    virtual int Load();
    virtual ~TIniFile() = default;
};
