// The framework's record of one player: name, progress and the one-time flags. The
// game's own profile (the studio's QMProfile) derives from it and replaces Save and
// Load by hooks that read and write the game's player file.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/core/string.h"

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

    static TProfileRef Create(const String& name);
    // The name and the start values: level 1, locked level 2, 3 lives, tips and
    // instructions still to show, no hints shown.
    virtual int Init(const String& name);
    virtual int ClearHints();
    // The framework's own profile file is not part of this game; subclasses bring
    // their own.
    virtual int Save() { return 0; }
    virtual int Load() { return 0; }
};
