#include "framework/widgets/profile.h"

std::function<int(TProfile&)> TProfile::CreateUserFunction;

TProfileRef TProfile::Create(const String& name) {
    auto profile = std::make_shared<TProfile>();
    profile->Init(name);
    if (CreateUserFunction) CreateUserFunction(*profile);
    return profile;
}

int TProfile::Init(const String& name) {
    Name = name;
    CurrentLevel = 1;
    LockedLevel = 2;
    Score = 0;
    Lives = 3;
    Kills = 0;
    TimeTaken = 0.0;
    Difficulty = 0;
    TipsFlag = 1;
    InstructionsFlag = 1;
    return ClearHints();
}

int TProfile::ClearHints() {
    HintsShown.fill(0);
    return 0;
}
