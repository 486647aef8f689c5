// The framework's high-score table: entries in rank order, kept in a small binary
// ".dat" file, with a built-in default table.
#pragma once

#include "platform/core/list.h"
#include "platform/core/string.h"

class THighScore {
public:
    String name;
    int score = 0;
    int level = 0;
};

class THighScoreList : public plat::TList<THighScore> {
public:
    // Name characters are stored lowered by this amount (low 8 bits).
    static constexpr int kNameShift = 7;

    String filepath;
    int MaxNameLength = 10;

    virtual ~THighScoreList() = default;
    virtual int Create(const String& name, int maxNameLength);
    virtual int Add(const String& name, int score, int level);
    // Before the first entry whose score is not above the new one.
    virtual int Insert(const String& name, int score, int level);
    // The file's entries, or the default table (written at once) without a file.
    virtual int Load();
    virtual int Save();
    virtual int CreateDefault();
    virtual int Zero(int count);
};
