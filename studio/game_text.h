// Text tables: every text the player reads, looked up by key without regard to case.
//
// A table file is a run of blocks: a "[TEXT]" header line (any case), a key line and
// the value lines up to the next line that begins with "[". Keys are stored
// upper-cased and untrimmed; values keep their lines unchanged, blank ones included.
// The encoding is chosen by byte-order mark (UTF-16 either way, UTF-8), else one byte
// per character.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/map.h"
#include "platform/core/string.h"

class QMGameText : public plat::TMap<std::vector<String>> {
public:
    // A new table read from the file: the archive manager's item of that name with
    // fromArchive non-zero, else Game.TextPath + fileName on disk.
    static std::shared_ptr<QMGameText> Create(const String& fileName, int fromArchive);

    virtual ~QMGameText() = default;
    // Empties the table and fills it from the file. Fatal: "Could not read file '" +
    // name + "'" (archive), "Error loading file " + path (disk), "[TEXT] header hot
    // found in '" + name + "'" for a line beginning with "[" (or a first line) that is
    // no header.
    virtual int Read(const String& fileName, int fromArchive);
    // The text's lines, upper-cased key; none when missing.
    std::vector<String> Find(const String& key) const;
    // The lines joined with CR LF; "" when missing.
    String FindString(const String& key) const;
    // Fills the table from a whole text (the same rules as a file); a file named is
    // named by the message of a missing header.
    void ReadText(const String& text, const String& fileName = String());
};

// The five tables, made at start-up from the archive: "game.txt", "comicstrip.txt",
// "tips.txt", "tutorial.txt", "trophy.txt".
extern std::shared_ptr<QMGameText> GameText;
extern std::shared_ptr<QMGameText> ComicStripText;
extern std::shared_ptr<QMGameText> TipsText;
extern std::shared_ptr<QMGameText> TutorialText;
extern std::shared_ptr<QMGameText> TrophyText;

// Makes the five tables anew from the archive manager's items and replaces the
// globals (start-up, and the text-reload key).
int MakeTextClass();

// The message for a text the game draws that its table (named by its file) lacks or
// holds empty; "" when the text is there. A missing table lacks every text.
String LackedText(const QMGameText* table, const String& file, const String& key);
// The same for the first of the texts the game's own screens look up by a fixed key,
// in the tables of game.txt, tips.txt and trophy.txt; "" when every one is there.
String FirstLackedGameText();
