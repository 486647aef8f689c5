// The high-score tables of the relaxed, normal and expert modes: at most ten names with
// scores, best first, each in its own ".hsdat" file in the profile folder.
//
// A file is nothing but its records in rank order: the name, one byte per character
// (the code plus kNameOffset, low 8 bits), a 0 byte, then the score as a 32-bit
// little-endian integer. The offset is chosen so that no character a name can hold
// becomes the 0 byte that ends the name; characters the byte cannot hold at all
// (controls, codes above 255) are replaced by "?" as a name enters the table, so what
// the table shows is what its file brings back.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/list.h"
#include "platform/core/string.h"

class TBramblewickDizeHighScore {
public:
    String Name;
    int32_t Score = 0;
};

class TBramblewickDizeHighScoreList : public plat::TList<TBramblewickDizeHighScore> {
public:
    static constexpr int numPositions = 10;
    // Only character 23 (a control character, never typed into a name) maps to 0.
    static constexpr int kNameOffset = 0xE9;
    // A file is at most this many records and a name at most this many bytes; reading
    // stops there (a forged or runaway file), as it stops at a cut record.
    static constexpr int kMaxRecords = 1000;
    static constexpr int kMaxNameBytes = 1024;

    String filepath;
    int MaxNameLength = 10;

    virtual ~TBramblewickDizeHighScoreList() = default;
    // Empties the table; its file is Game.ProfilePath + name + ".hsdat".
    virtual int Create(const String& name, int maxNameLength);
    // Appends at the end, unsorted.
    virtual int Add(const String& name, int32_t score);
    // Places the entry above the first lower score and keeps ten; 0 when the table is
    // full and the score too low. Does not save.
    virtual int Insert(const String& name, int32_t score);
    // The file's records as they stand, or the default table (written) without a file.
    // A record cut short at the end of the file is dropped. A file that is there but
    // cannot be read is not missing: "Error loading file " and its path are shown, the
    // table holds the defaults, and the file is held (never written) for the rest of
    // the run.
    virtual int Load();
    // Fatal when the file cannot be written: game text "Failed Save File" + path.
    // Nothing while the file is held.
    virtual int Save();
    // Appends the ten default names ("Highscore Name 1" ... "10") with 0, then saves.
    virtual int CreateDefault();
    // Empties the table, appends count entries "Empty" with 0, then saves.
    virtual int Zero(int count);
    // The place (1 to 10) the score would take, or 0.
    virtual int GetPosition(int32_t score);

    // The name as the file can keep it: characters below 32 or above 255 become "?".
    static String StorableName(const String& name);

private:
    // The ten default entries, appended.
    void AddDefaults();
    String held_;  // the file that could not be read
};

extern std::shared_ptr<TBramblewickDizeHighScoreList> HighscoreListRelaxed;
extern std::shared_ptr<TBramblewickDizeHighScoreList> HighscoreListNormal;
extern std::shared_ptr<TBramblewickDizeHighScoreList> HighscoreListExpert;
