// A start-up in a private per-user folder: HOME and the XDG folders point into a
// temporary directory, the data prefix at the generated data folder (or at a copy of
// its shape without some files).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/high_score_list.h"
#include "campaign/level_messages.h"
#include "campaign/tutorial.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/program.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/comic_strip_window.h"
#include "frontend/competition_screen.h"
#include "frontend/game_screen.h"
#include "frontend/high_scores_window.h"
#include "frontend/map_screen.h"
#include "frontend/startup.h"
#include "frontend/trophy_room.h"
#include "platform/services.h"
#include "resources/config_store.h"
#include "resources/pak_manager.h"
#include "studio/image_db.h"
#include "studio/loading_screen.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "tests/support/temp_home.h"

namespace starttest {

namespace fs = std::filesystem;

inline const fs::path kShare = BWD_BINARY_DIR "/share/bramblewick-deza";

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Points HOME and XDG at a fresh folder and restores nothing: each test process owns
// its environment, and every test gets its own folder.
class StartupFolders {
public:
    StartupFolders()
        : home_("bwd-startup-",
                {.home = "home", .data = "home", .config = "home", .cache = "home"}),
          root_(home_.path()) {}
    StartupFolders(const StartupFolders&) = delete;
    StartupFolders& operator=(const StartupFolders&) = delete;

    fs::path PerUser() const {
        return root_ / "home" / "Corvantis Games" / "Bramblewick Deza" / "CorvantisGames";
    }
    // A data prefix shaped like the generated one, linking to its files, without the
    // resource files named in leaveOut.
    fs::path PrefixWithout(const std::set<std::string>& leaveOut) const {
        const fs::path prefix = root_ / "prefix";
        fs::create_directories(prefix / "data" / "resources");
        for (const auto& entry : fs::directory_iterator(kShare)) {
            if (entry.path().filename() != "data") {
                fs::create_symlink(entry.path(), prefix / entry.path().filename());
            }
        }
        for (const auto& entry : fs::directory_iterator(kShare / "data")) {
            if (entry.path().filename() != "resources") {
                fs::create_symlink(entry.path(), prefix / "data" / entry.path().filename());
            }
        }
        for (const auto& entry : fs::directory_iterator(kShare / "data" / "resources")) {
            if (!leaveOut.count(entry.path().filename().string())) {
                fs::create_symlink(entry.path(),
                                   prefix / "data" / "resources" / entry.path().filename());
            }
        }
        return prefix;
    }
    const fs::path& Root() const { return root_; }

private:
    bwdtest::TempHome home_;
    fs::path root_;
};

// What a new process starts with.
inline void FreshProcessState() {
    ForgetProgramRun();
    FirstRun = 1;
    ShowTimer = 1;
    ccGraphicalErrors = 1;
}

// Drops what a start-up made, as the end of the process would.
inline void ForgetRun() {
    Game.reset();
    pakManager.reset();
    imdb.reset();
    imgs.reset();
    LoadingScreen.reset();
    LoadScreen.reset();
    TitleScreen.reset();
    ComicStripScreen.reset();
    BonusGameScreen.reset();
    MapScreen.reset();
    ParticleEffects = {};
    ConfigIni.reset();
    HighscoreListRelaxed.reset();
    HighscoreListNormal.reset();
    HighscoreListExpert.reset();
    gameplay.reset();
    Tutorial.reset();
    LevelMessages.reset();
}

// The end of a program that went as far as the level screen: its shutdown, what it
// made, the level screen's own globals and the player, then the back ends.
inline void EndProgram() {
    Shutdown(1);
    ForgetRun();
    gameGUI.reset();
    GameScreen.reset();
    TrophyRoomScreen.reset();
    HighScoresWindow.reset();
    ComicStripWindow.reset();
    CompetitionScreen.reset();
    currentProfile.reset();
    plat::ShutdownPlatform();
}

}  // namespace starttest
