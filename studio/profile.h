// The current player: the studio's profile, whose Save and Load only run the hooks the
// game installs (the game's player file and saved games), and the global that holds
// it. The progress record belongs to a higher layer, which makes it through a hook.
#pragma once

#include <functional>
#include <memory>

#include "framework/widgets/profile.h"
#include "platform/core/string.h"

class TSaveData;
class QMProfile;
using QMProfileRef = std::shared_ptr<QMProfile>;

class QMProfile : public TProfile {
public:
    using Hook = std::function<int()>;

    // Installed by the game at start-up: the hooks every new current profile gets
    // (they write and read the current player's files) and the maker of a new, empty
    // progress record.
    static Hook PlayerFileSave;
    static Hook PlayerFileLoad;
    static std::function<std::shared_ptr<TSaveData>()> NewSaveData;

    Hook SaveFunction;
    // 1 when a player file was read.
    Hook LoadFunction;
    std::shared_ptr<TSaveData> savedata;

    // The framework's start values for the name and a new, empty progress record; the
    // hooks stay unset.
    static QMProfileRef Create(const String& name);
    // The save hook when set (its result is not passed on); returns 0.
    int Save() override;
    // The load hook's result, 0 without one.
    int Load() override;
};

extern QMProfileRef currentProfile;
