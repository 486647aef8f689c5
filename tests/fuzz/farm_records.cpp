// The farm's three sections of a saved game (the heroine, the field's objects and the
// play state) read one after the other from a memory stream into a new controller, as
// the game file's reader does: the input's first byte picks campaign or free mode, the
// rest is the sections. They either load, or stop at a cut end or a damaged record with
// the game's read error; what loads holds a side-quest order only within what orders
// make, and saves, loads into another new controller and saves again to the same bytes.
//
// Raw bytes seldom get past the first presence flag or object count, so with bit 1 of the
// first byte set the rest of the input is a recipe instead: it builds a farm (objects of
// valid types at chosen places, rodents, the farm cat), plays it for a chosen number of
// ticks so that its timers and states move on, saves the sections and changes a few
// chosen bytes of them. The flags, counts and type codes are then valid most of the
// time, and the deep fields of every object, rodent and the cat are what varies.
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
#include "tests/support/catalogue_pictures.h"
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
    imdb->Path = plat::FromUtf8(BWD_DATA_DIR "/graphics/");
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
    bwdtest::RegisterCataloguePictures(*imdb);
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

// Reads the recipe's bytes one after another; 0 once they run out.
class Recipe {
public:
    Recipe(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Next() { return at_ < size_ ? data_[at_++] : 0; }
    bool Done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_, at_ = 0;
};

// A farm built and played by the recipe, its sections saved and then changed at the
// places the rest of the recipe names.
std::vector<std::uint8_t> BuiltSections(Shell& shell, Recipe& recipe) {
    static constexpr int kTypes[] = {
        TMapObject::objTypeBarn,          TMapObject::objTypePeacock,
        TMapObject::objTypeCow,           TMapObject::objTypeSheep,
        TMapObject::objTypeChicken,       TMapObject::objTypeSweaterMaker,
        TMapObject::objTypeIceCreamMaker, TMapObject::objTypePieMaker,
        TMapObject::objTypeWell,          TMapObject::objTypeCrates,
        TMapObject::objTypeSoil,          TMapObject::objTypeCaldron,
        TMapObject::objTypeMagicCloud,    TMapObject::objTypeCatObject,
        TMapObject::objTypeMagicPowder,   TMapObject::objTypeFeather};
    isLoadingOldGame = 0;
    auto farm = std::make_shared<TFarmplay>();
    shell.farm = farm;
    farm->Init();
    std::vector<std::uint8_t> bytes;
    fuzz::ReaderMayFail([&] {
        const int objects = recipe.Next() % 24;
        for (int i = 0; i < objects; ++i) {
            const int type = kTypes[size_t(recipe.Next()) % std::size(kTypes)];
            const float mx = float(1 + recipe.Next() % 20), my = float(1 + recipe.Next() % 12);
            farm->map->AddObject(type, mx, my, recipe.Next() & 1);
        }
        farm->map->UpdateMapLayout(0);
        for (int r = recipe.Next() % 4; r > 0; --r) {
            auto rodent = std::make_shared<TRodent>();
            rodent->sx = rodent->tx = float(100 + recipe.Next() * 3);
            rodent->sy = rodent->ty = float(100 + recipe.Next() * 2);
            farm->rodents->AddLast(rodent);
        }
        if (recipe.Next() & 1) {
            farm->cat = std::make_shared<TCat>();
            farm->cat->Init();
        }
        farm->dizeState = TFarmplay::dizeStatePlaying;
        auto& clock = dynamic_cast<plat::FakeClock&>(*plat::Platform().clock);
        for (int tick = (recipe.Next() % 64) * 25; tick > 0; --tick) {
            clock.Advance(5);
            farm->Logic();
        }
        bytes = SaveSections(*farm);
    });
    // The changes: an offset of two bytes and the byte put there, as often as the recipe
    // goes on.
    while (!bytes.empty() && !recipe.Done()) {
        const size_t at = size_t(recipe.Next() << 8 | recipe.Next()) % bytes.size();
        bytes[at] = uint8_t(recipe.Next());
    }
    shell.farm.reset();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::shared_ptr<Shell> shell = SetUp();
    gameType = (data[0] & 1) ? 3 : 1;
    std::vector<std::uint8_t> sections(data + 1, data + size);
    if (data[0] & 2) {
        Recipe recipe(data + 1, size - 1);
        sections = BuiltSections(*shell, recipe);
    }
    auto farm = NewFarm(*shell);
    const auto in = plat::OpenBankStream(plat::New<plat::Bank>(std::move(sections)));
    if (fuzz::ReaderMayFail([&] { LoadSections(*farm, in); })) {
        // A side quest's order holds what an order can: the result window adds its
        // payment and time bonus.
        if (farm->sideQuest && farm->sideQuest->quest) {
            TQuest& order = *farm->sideQuest->quest;
            FUZZ_CHECK(order.payment >= 0 && order.payment <= TQuest::MostPayment());
            FUZZ_CHECK(order.time >= TQuest::kLeastTime && order.time <= TQuest::kMostTime);
            const int bonus = order.GetTimeBonus();
            FUZZ_CHECK(bonus >= 0 && bonus <= TQuest::kMostTime / 100);
        }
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
