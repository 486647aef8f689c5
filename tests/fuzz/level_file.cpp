// A level file as the level start reads it: from the archive, by the campaign entry's
// name with the mode's prefix, the mode taken from the first byte. A file the game
// cannot play takes the fatal error path; one it takes must keep the reader's bounds
// and give a running level whose record saves, loads and saves back the same.
#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "dize/game_progress.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "platform/io/bank.h"
#include "platform/system/fake_clock.h"
#include "resources/pak_manager.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<uint8_t> Record(TLevelProgress& level) {
    auto bank = plat::New<plat::Bank>();
    level.Save(plat::OpenBankStream(bank));
    return {bank->Bytes().begin(), bank->Bytes().end()};
}

void CheckBounds(const TLevelData& data) {
    FUZZ_CHECK(data.TimeLimit >= 1 && data.TimeLimit <= TLevelData::kMaxTimeLimit);
    FUZZ_CHECK(data.PaymentScore >= 0 && data.PaymentScore <= TLevelData::kMaxPaymentScore);
    FUZZ_CHECK(data.ChapterNumber >= 0 && data.ChapterNumber <= TLevelData::kMaxChapter);
    FUZZ_CHECK(data.LevelNumber >= 0 && data.LevelNumber <= TLevelData::kMaxLevel);
    FUZZ_CHECK(data.CustomerList->Count() <= size_t(TLevelData::kMaxCustomers));
    for (const auto& customer : *data.CustomerList) {
        FUZZ_CHECK(customer->CharacterImage >= 1 &&
                   customer->CharacterImage <= TLevelData::kPortraits);
        FUZZ_CHECK(!customer->ProductList->IsEmpty());
        FUZZ_CHECK(customer->ProductList->Count() <= size_t(TLevelData::kMaxOrderLines));
        for (const auto& line : *customer->ProductList) {
            const int plain = line->ContentType > 100 ? line->ContentType - 100 : line->ContentType;
            FUZZ_CHECK(plain >= 1 && plain <= 13);
            FUZZ_CHECK(line->Count >= 0 && line->Count <= TLevelData::kMaxOrderCount);
            FUZZ_CHECK(line->DeleteCount == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::UseNullPlatform();
    // The level's rodents draw their waits as timers, which the game object measures.
    fuzz::UseGameObject();
    ccGraphicalErrors = 0;  // a fatal error throws, as once the game runs
    ccWriteErrors = 0;
    static const fuzz::ScratchFolder scratch;
    const int mode = data[0] % 5;
    static const char* const files[] = {"r001.ini", "001.ini", "e001.ini", "001.ini", "x001.ini"};
    scratch.Write(files[mode], data + 1, size - 1);
    ResourcesPath = plat::FromUtf8(scratch.Dir());
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    gameplay = std::make_shared<TGamePlay>();
    auto progress = TGameProgress::New();
    TGameProgress::Current = [&] { return progress.get(); };
    TGameProgress::CurrentGameType = [mode] { return mode; };
    fuzz::ReaderMayFail([&] {
        auto level = std::make_shared<TLevelData>();
        level->Clear();
        level->LoadLevel(u"001");
        if (mode == 3) {
            FUZZ_CHECK(level->TimeLimit == 0 && level->CustomerList->IsEmpty());
            return;
        }
        CheckBounds(*level);
        FUZZ_CHECK(gameplay->farmplay->rodents->Count() <= size_t(TLevelData::kMaxRodents));

        TLevelProgress running;
        running.Clear();
        running.SetFromLevelData(level);
        // A deep copy: the copy's changes never reach the level data.
        for (const auto& customer : *running.CustomerLeft) {
            FUZZ_CHECK(!level->CustomerList->Contains(customer));
            for (const auto& line : *customer->ProductList) line->DeleteCount = 0;
        }
        const auto first = Record(running);
        TLevelProgress back;
        back.Load(plat::OpenBankStream(plat::New<plat::Bank>(first)));
        FUZZ_CHECK(Record(back) == first);

        // A few deliveries of every product never reserve more than is owed.
        for (int round = 0; round < 3; ++round) {
            for (int code = 1; code <= 113; code = code == 13 ? 101 : code + 1)
                running.HarvestedItem(code, 10, 20);
        }
        for (const auto& customer : *running.CustomerLeft) {
            for (const auto& line : *customer->ProductList)
                FUZZ_CHECK(line->DeleteCount >= 0 && line->DeleteCount <= line->Count);
        }
        for (const auto& original : *level->CustomerList) {
            for (const auto& line : *original->ProductList) FUZZ_CHECK(line->DeleteCount == 0);
        }
    });
    TGameProgress::Current = nullptr;
    TGameProgress::CurrentGameType = nullptr;
    gameplay.reset();
    pakManager.reset();
    return 0;
}
