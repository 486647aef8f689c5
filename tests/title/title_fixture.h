// The title screen on the widget tests' fixture: a game, a fake clock, pushed input and
// recorded drawing, with a play shell that records the music it is asked for.
#pragma once

#include <filesystem>
#include <fstream>

#include "../widgets/widget_fixture.h"
#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/title_screen.h"
#include "studio/image_db.h"
#include "studio/player_chooser.h"
#include "studio/profile.h"
#include "tests/support/heroine_pictures.h"

namespace titletest {

class RecordingShell : public TGamePlay {
public:
    std::vector<String> songs;
    int inits = 0;
    int Init() override { return ++inits; }
    int PlayStreamMusic(const String& name, int looped, int forceRestart) override {
        songs.push_back(name + (looped ? u" looped" : u"") + (forceRestart ? u" restart" : u""));
        return 0;
    }
};

class TitleTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        shell = std::make_shared<RecordingShell>();
        gameplay = shell;
        kmouse = std::make_shared<QMMouse>();
        // As the title's Start leaves them: its own steps read Escape, and the
        // framework's keys are off in this game.
        Game->IgnoreFrameworkKeys = 1;
        Game->IgnoreEscapeKey = 1;
        title = std::make_shared<TTitleScreen>();
        // The player chooser's list and the name prompt's field.
        Picture("graphics/playerlist.png", 516, 260);
        Picture("graphics/namefield.png", 420, 30);
        // A new game sets the farm up, with the heroine's pictures.
        imdb = plat::New<QMImageDB>();
        bwdtest::RegisterHeroinePictures(*imdb);
    }
    void TearDown() override {
        imdb.reset();
        title.reset();
        currentProfile.reset();
        kmouse.reset();
        gameplay.reset();
        WidgetTest::TearDown();
    }
    // One tick of the given step with the studio mouse updated first, as the game's
    // loop does.
    void TitleTick(const std::function<void()>& step) {
        Tick([&] {
            kmouse->UpdateMouseClicks();
            step();
        });
    }
    void Players(std::initializer_list<const char*> names) {
        for (const char* n : names) std::ofstream(dir_ / "profiles" / n) << "x";
    }

    std::shared_ptr<RecordingShell> shell;
    std::shared_ptr<TTitleScreen> title;
};

}  // namespace titletest
