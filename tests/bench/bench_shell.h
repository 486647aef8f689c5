// What the farm benchmarks share: the null platform on a fake clock with a game object
// and an empty picture database, and a play shell with only the one controller and
// level "001".
#pragma once

#include <memory>

#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/random.h"
#include "studio/image_db.h"

// The generator is seeded alike for every benchmark, so a farm plays the same in every
// run and repetition.
inline void BenchPlatformUp() {
    plat::InstallPlatform(plat::Backend::Null);
    plat::InstallFakeClock(1000);
    plat::SeedRnd(1);
    Game = std::make_shared<TGame>();
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    Game->Mouse.reset();
    imdb = plat::New<QMImageDB>();
}

class BenchShell : public TPlayShell {
public:
    std::shared_ptr<TFarmplay> Farmplay() override { return farm; }
    std::shared_ptr<TEffectHandler> EffectHandler() override { return nullptr; }
    String GetCurrentLevelNo() override { return u"001"; }
    TPlayWindow* GetWindow(Window) override { return nullptr; }
    std::shared_ptr<TFarmplay> farm;
};
