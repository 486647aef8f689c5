// Shared by the targets that read a player's files: a game object whose profile folder
// is a scratch folder, the player-file hooks installed, and a way to read back what the
// game wrote there.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/save_data.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "studio/profile.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

class PlayerFolder {
public:
    PlayerFolder() {
        UseNullPlatform();
        ccGraphicalErrors = 0;
        Game = std::make_shared<PlainGame>();
        Game->ProfilePath = plat::FromUtf8(scratch_.Dir());
        InstallPlayerFileHooks();
    }

    const ScratchFolder& Scratch() const { return scratch_; }

    // The player "Fuzz" as choosing a player makes it current, not yet loaded.
    static QMProfileRef Player() {
        currentProfile = QMProfile::Create(u"Fuzz");
        currentProfile->SaveFunction = QMProfile::PlayerFileSave;
        currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
        return currentProfile;
    }

    // Loads the current player as the title does. Every answer is the game's own: a
    // damaged file's message is shown and play goes on, so no error may leave the loader.
    // Gives the messages shown, in order.
    static std::vector<String> Load() {
        int loaded = 0;
        FUZZ_CHECK(ReaderMayFail([&] { loaded = currentProfile->Load(); }));
        std::vector<String> shown;
        if (const plat::RecordingSystemServices* system = plat::RecordedSystem()) {
            for (const plat::RecordedMessage& m : system->Messages()) shown.push_back(m.text);
        }
        FUZZ_CHECK((loaded == 1) == shown.empty());
        return shown;
    }

    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    class PlainGame : public TGame {
    public:
        int LogicWrapper() override { return 1; }
    };

    ScratchFolder scratch_;
};

}  // namespace fuzz
