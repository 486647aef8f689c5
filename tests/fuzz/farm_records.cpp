// The farm's three sections of a saved game (the heroine, the field's objects and the
// play state) read one after the other from a memory stream into a new controller, as
// the game file's reader does: the input's first byte picks campaign or free mode, the
// rest is the sections. They either load, or stop at a cut end or a damaged record with
// the game's read error; what loads saves, loads into another new controller and saves
// again to the same bytes.
#include <memory>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "dize/state.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/io/bank.h"
#include "platform/system/fake_clock.h"
#include "studio/image_db.h"
#include "tests/dize/object_pictures.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/heroine_pictures.h"

namespace {

class Shell : public TPlayShell {
public:
    std::shared_ptr<TFarmplay> Farmplay() override { return farm; }
    std::shared_ptr<TEffectHandler> EffectHandler() override { return nullptr; }
    String GetCurrentLevelNo() override { return u"005"; }
    TPlayWindow* GetWindow(Window) override { return nullptr; }
    std::shared_ptr<TFarmplay> farm;
};

int gameType = 1;

std::shared_ptr<Shell> SetUp() {
    fuzz::UseNullPlatform();
    plat::InstallFakeClock(1000);
    Game = std::make_shared<TGame>();
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    Game->Mouse.reset();
    Delta = 1.0f;
    states = std::make_shared<TState>();
    kmouse = std::make_shared<QMMouse>();
    imdb = plat::New<QMImageDB>();
    bwdtest::RegisterHeroinePictures(*imdb);
    for (const char* name : farmtest::kPestPictures) {
        auto pixmap = plat::CreatePixmap(40, 40);
        pixmap->ClearPixels(0xFF808080u);
        imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), plat::FromUtf8(name), 0, 1);
    }
    for (const char* name : farmtest::kFactoryPictures) {
        auto pixmap = plat::CreatePixmap(20, 40);
        pixmap->ClearPixels(0xFF808080u);
        imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), plat::FromUtf8(name), 0, 1);
    }
    static TGameProgressRef progress = TGameProgress::New();
    TGameProgress::Current = [] { return progress.get(); };
    TGameProgress::CurrentGameType = [] { return gameType; };
    auto shell = std::make_shared<Shell>();
    TPlayShell::Current = shell;
    return shell;
}

// A new controller as the game file's reader makes one before the sections.
std::shared_ptr<TFarmplay> NewFarm(Shell& shell) {
    shell.farm = std::make_shared<TFarmplay>();
    isLoadingOldGame = 1;
    shell.farm->Init();
    return shell.farm;
}

void LoadSections(TFarmplay& farm, const plat::Ref<plat::Stream>& in) {
    farm.player->Load(in);
    farm.map->Load(in);
    farm.Load(in);
}

std::vector<std::uint8_t> SaveSections(TFarmplay& farm) {
    auto bank = plat::New<plat::Bank>();
    auto out = plat::OpenBankStream(bank);
    farm.player->Save(out);
    farm.map->Save(out);
    farm.Save(out);
    return {bank->Bytes().begin(), bank->Bytes().end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::shared_ptr<Shell> shell = SetUp();
    gameType = (data[0] & 1) ? 3 : 1;
    auto farm = NewFarm(*shell);
    const auto in = plat::OpenBankStream(
        plat::New<plat::Bank>(std::vector<std::uint8_t>(data + 1, data + size)));
    if (fuzz::ReaderMayFail([&] { LoadSections(*farm, in); })) {
        const auto first = SaveSections(*farm);
        auto again = NewFarm(*shell);
        const auto back = plat::OpenBankStream(plat::New<plat::Bank>(first));
        FUZZ_CHECK(fuzz::ReaderMayFail([&] { LoadSections(*again, back); }));
        FUZZ_CHECK(SaveSections(*again) == first);
    }
    shell->farm.reset();
    isLoadingOldGame = 0;
    return 0;
}
