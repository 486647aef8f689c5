// The studio's settings file: KEY=value entries whose keys the owner declares, with
// their defaults, before loading. Loading only updates declared keys (every entry of
// that name, the later of two file lines winning) and never adds or removes one; the
// level files are read this way. Saving writes the entries in order, UTF-8, CR LF.
//
// Every stage sets the breadcrumb DebugInt (5002-5013) that a fatal error shows.
#pragma once

#include "framework/ini_file.h"
#include "platform/core/list.h"
#include "platform/core/string.h"

class QMIniFile : public plat::TList<TIniLine> {
public:
    // The file's name or path without ".ini".
    String FileName;

    virtual ~QMIniFile() = default;
    // Appends an entry with the key upper-cased; an entry of that name is not looked for.
    virtual int Add(const String& key, const String& value);
    // Reads FileName + ".ini" from the archive manager (fromArchive non-zero) or from
    // disk, updates the declared entries, then saves when saveAfter is non-zero. A file
    // that cannot be opened is fatal.
    virtual int Load(int saveAfter, int fromArchive);
    // Writes every entry to FileName + ".ini" on disk; a file that cannot be created is
    // fatal.
    virtual int Save();
};
