// The framework's record of one player: name, progress, the one-time flags and 100 hint
// flags, kept in its own small file (Game.ProfilePath + name + ".dat": 440 bytes of
// little-endian values, then whatever the save hook adds). The game's own profile (the
// studio's QMProfile) derives from it and replaces Save and Load by hooks that read and
// write the game's player file.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/core/string.h"

namespace plat {
class Stream;
}

class TProfile;
using TProfileRef = std::shared_ptr<TProfile>;

class TProfile {
public:
    static constexpr int MAX_HINTS = 100;
    // Run by Create with the new profile; unset by default.
    static std::function<int(TProfile&)> CreateUserFunction;

    virtual ~TProfile() = default;

    String Name;
    int CurrentLevel = 0;
    int LockedLevel = 0;
    int Score = 0;
    int Lives = 0;
    int Kills = 0;
    double TimeTaken = 0.0;
    int Difficulty = 0;
    int TipsFlag = 0;
    int InstructionsFlag = 0;
    std::array<int, MAX_HINTS> HintsShown{};
    // Extra data of the owner after the fixed part of the file.
    std::function<int(plat::Stream&)> SaveUserFunction;
    std::function<int(plat::Stream&)> LoadUserFunction;

    static TProfileRef Create(const String& name);
    // The name and the start values: level 1, locked level 2, 3 lives, tips and
    // instructions still to show, no hints shown.
    virtual int Init(const String& name);
    virtual int ClearHints();
    // Writes the file through the one save routine; a file that cannot be written is
    // fatal ("Could not create file '...'"). Returns 0.
    virtual int Save();
    // 1 when the file was read. A missing file is created from the current values (0).
    // A file too short for its fixed part, or a name that cannot be a file name, leaves
    // every value and the file as they are (0).
    virtual int Load();
    // Every hint flag becomes the value.
    virtual int HintsSet(int value);
    // 1 the first time for a hint (0 to 99), which is then marked shown (and the file
    // written when save is set); 0 afterwards and for a hint outside the range.
    virtual int ShowHint(int hint, int save);

    // The profile file: Game.ProfilePath + Name + ".dat".
    String FilePath() const;
};
