// The framework's keyed text table: a text file of blocks, each a "[TEXT]" header line
// (any case), a key line and the text lines up to the next line that begins with "[",
// kept by upper-cased key.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/map.h"
#include "platform/core/string.h"

using TextTable = plat::TMap<std::vector<String>>;

// Fills the table from a whole text, split into lines at LF (a CR before it dropped).
// A later block with the same key replaces the earlier one; a header with no key line
// after it adds nothing. Fatal "[TEXT] header hot found" where a header is expected
// (the first line too) and the line is not one; with a file named, the message names it.
void ccReadTextBlocks(TextTable& table, const String& text, const String& file = String());

class TGameText;
using TGameTextRef = std::shared_ptr<TGameText>;

class TGameText : public TextTable {
public:
    virtual ~TGameText() = default;

    // A new table read from Game.TextPath + the file name.
    static TGameTextRef Create(const String& fileName);
    // Empties the table and reads Game.TextPath + the file name (opened lower-cased;
    // fatal "Error loading file " + the path as given when it cannot be opened, and
    // "[TEXT] header hot found in '" + the file name + "'" at a line that is no header).
    // The byte-order mark chooses the encoding.
    virtual int Read(const String& fileName);
    // The key's lines, the key compared without regard to case; none when missing.
    virtual std::vector<String> Find(const String& key) const;
    // The lines joined with CR LF; "" when missing or empty.
    virtual String FindString(const String& key) const;
};
