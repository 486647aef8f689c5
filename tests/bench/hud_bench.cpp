// One full HUD frame of a level: the bar with the clock plank, three planks of five
// order lines each, the box of waiting customers, the money slot and a product tooltip,
// drawn with the real program's pictures after its start-up. Under a display (Mesa's
// software GL on Xvfb: xvfb-run -s "-screen 0 1024x768x24") it is measured (its goal
// and bound: tests/bench/bounds.txt); without one the null drawing layer runs it as a
// smoke test.
//   bwd_hud_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/startup.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "studio/profile.h"
#include "tests/bench/program_body.h"
#include "tests/startup/startup_fixture.h"

namespace {

enum Mode { kHud, kReadBackOnly };

void HudFrame(benchmark::State& state, Mode mode) {
    const char* name = std::getenv("DISPLAY");
    const bool display = name && *name;
    starttest::StartupFolders folders;
    bench::StartProgramBody(display ? plat::Backend::Real : plat::Backend::Null);
    LoadScreen->Draw();

    currentProfile = std::make_shared<QMProfile>();
    currentProfile->savedata = TSaveData::Create();
    currentProfile->savedata->gameType = 1;
    auto game = std::make_shared<TSaveGame>();
    currentProfile->savedata->savegame = game;
    game->GameProgress->CurrentChapter = 2;
    game->LevelData = std::make_shared<TLevelData>();
    game->LevelData->TimeLimit = 300;
    for (int i = 1; i <= 5; ++i)
        game->LevelData->AddCustomer(plat::IntToString(i) + u",1-MI,2-EG,3-WO,4-PI,5-BSW");
    game->LevelProgress = std::make_shared<TLevelProgress>();
    game->LevelProgress->SetFromLevelData(game->LevelData);
    game->LevelProgress->TimeLeft = 200;

    gameGUI = std::make_shared<TGameGUI>();
    gameGUI->Load();
    gameGUI->Start();
    Game->FixedRateLogic->SetDelta(1.0f);
    for (int i = 0; i < 600; ++i) gameGUI->LogicHud();
    // The pointer on the first order icon with its tooltip due.
    const auto line = game->LevelProgress->CustomerLeft->First()->ProductList->First();
    gameGUI->Draw();
    kmouse->x = static_cast<int>(line->X) - 10;
    kmouse->y = 15;
    gameGUI->Draw();
    for (int i = 0; i < 120; ++i) gameGUI->ProcessPopupMessages();

    for (auto _ : state) {
        // The HUD's share of a level frame: the bar with its customers, the money and
        // the tooltip (the frame's clear and the tool bar belong to others).
        if (mode == kHud) {
            gameGUI->DrawHUD();
            gameGUI->DrawScore();
            if (gameGUI->MouseWasOverThisButton != -1)
                gameGUI->DrawCropPopup(gameGUI->MouseWasOverThisButton, gameGUI->MouseOverProduct);
        }
        // Reading a pixel back waits for the drawing to be done.
        benchmark::DoNotOptimize(plat::GrabPixmap(0, 0, 1, 1));
    }
    state.counters["tooltip"] = gameGUI->MouseWasOverThisButton != -1 ? 1 : 0;
    gameGUI.reset();
    currentProfile.reset();
    bench::EndProgramBody();
}
void BM_HudFrame(benchmark::State& state) {
    HudFrame(state, kHud);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);
// The cost of the read-back alone, to be taken off the figure above.
void BM_ReadBackOnly(benchmark::State& state) {
    HudFrame(state, kReadBackOnly);
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
