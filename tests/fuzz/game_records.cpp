// One record of a game file alone, read as the game file's reader reads it, without the
// frame and markers around it: the first byte picks the record (campaign state, running
// level, tutorial, level messages), the rest is the record. A record either loads or
// takes the game's error path; what loads is within what a game can reach, and saved,
// loaded and saved again it writes the same bytes both times.
#include <cmath>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/level_progress.h"
#include "campaign/save_game.h"
#include "campaign/tutorial.h"
#include "dize/game_progress.h"
#include "platform/io/bank.h"
#include "resources/pak_manager.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

plat::Ref<plat::Stream> StreamOf(const uint8_t* data, size_t size) {
    return plat::OpenBankStream(plat::New<plat::Bank>(Bytes(data, data + size)));
}
plat::Ref<plat::Stream> StreamOf(const Bytes& bytes) {
    return StreamOf(bytes.data(), bytes.size());
}

template <typename Record>
Bytes Saved(Record& record) {
    auto bank = plat::New<plat::Bank>();
    record.Save(plat::OpenBankStream(bank));
    return {bank->Bytes().begin(), bank->Bytes().end()};
}

// Loads the input into a fresh record with `load`; when it loads, checks it with
// `check`, then saves, loads into another fresh record and saves again.
template <typename Record, typename Load, typename Check>
void RoundTrip(const uint8_t* data, size_t size, Load load, Check check) {
    auto record = std::make_shared<Record>();
    if (!fuzz::ReaderMayFail([&] { load(*record, StreamOf(data, size)); })) return;
    check(*record);
    const Bytes first = Saved(*record);
    auto again = std::make_shared<Record>();
    FUZZ_CHECK(fuzz::ReaderMayFail([&] { load(*again, StreamOf(first)); }));
    check(*again);
    FUZZ_CHECK(Saved(*again) == first);
}

void CampaignState(const uint8_t* data, size_t size) {
    RoundTrip<TGameProgress>(
        data, size,
        [](TGameProgress& p, const plat::Ref<plat::Stream>& in) {
            p.Load(in);
            TSaveGame::CheckCampaignState(p);
        },
        [](const TGameProgress& p) {
            FUZZ_CHECK(p.Score >= 0);
            FUZZ_CHECK(p.currentMonth >= 1 && p.currentMonth <= 5);
            FUZZ_CHECK(p.currentYear >= 1 && p.currentYear <= TSaveGame::kMaxYear);
            for (int seeds : p.numCrops) FUZZ_CHECK(seeds >= 0 && seeds <= TGameProgress::maxCrops);
            for (int stock : p.BonusGameStock)
                FUZZ_CHECK(stock >= 0 && stock <= TSaveGame::kMaxBonusStock);
            for (int flag : {p.HasCat, p.soilNeedWater, p.hasShownLevelStartWindow})
                FUZZ_CHECK(flag == 0 || flag == 1);
        });
}

void RunningLevel(const uint8_t* data, size_t size) {
    RoundTrip<TLevelProgress>(
        data, size, [](TLevelProgress& l, const plat::Ref<plat::Stream>& in) { l.Load(in); },
        [](TLevelProgress& l) {
            FUZZ_CHECK(l.TimeLeft >= 0 && l.TimeLeft <= TLevelData::kMaxTimeLimit);
            FUZZ_CHECK(l.CustomerLeft && l.CustomerLeft->Count() <= size_t(TLevelData::kMaxCustomers));
            for (const auto& customer : *l.CustomerLeft) {
                FUZZ_CHECK(customer && !customer->ProductList->IsEmpty());
                FUZZ_CHECK(customer->ProductList->Count() <= size_t(TLevelData::kMaxOrderLines));
                for (const auto& line : *customer->ProductList)
                    FUZZ_CHECK(line->Count >= 0 && line->Count <= TLevelData::kMaxOrderCount);
            }
            if (l.ClockTimer) {
                FUZZ_CHECK(l.ClockTimer->TotalPhases >= 1 &&
                           l.ClockTimer->TotalPhases <= TAnimation::MAX_PHASES);
                FUZZ_CHECK(std::isfinite(l.ClockTimer->Counter));
            }
            // What the level's play asks of the record at once.
            l.CalculateTotals();
            (void)l.IsOrderCompleted();
        });
}

// The tutorial reads its step over the shipped script, as a game continued in chapter 1
// does, and the step's bubble runs a few ticks.
void TutorialStep(const uint8_t* data, size_t size) {
    const auto script = Tutorial;
    auto record = std::make_shared<TTutorial>();
    record->Messages = script->Messages;
    if (!fuzz::ReaderMayFail([&] { record->Load(StreamOf(data, size)); })) return;
    const int count = int(script->Messages->Count());
    FUZZ_CHECK(record->CurrentMessageIndex >= 1);
    FUZZ_CHECK(record->Active == (record->CurrentMessage != nullptr));
    if (record->Active) FUZZ_CHECK(record->CurrentMessageIndex <= count);
    for (int tick = 0; tick < 4; ++tick) record->Logic();
    const Bytes first = Saved(*record);
    auto again = std::make_shared<TTutorial>();
    again->Messages = script->Messages;
    FUZZ_CHECK(fuzz::ReaderMayFail([&] { again->Load(StreamOf(first)); }));
    FUZZ_CHECK(again->CurrentMessageIndex == record->CurrentMessageIndex);
    FUZZ_CHECK(Saved(*again) == first);
}

void LevelMessagesRecord(const uint8_t* data, size_t size) {
    RoundTrip<TLevelMessages>(
        data, size,
        [](TLevelMessages& m, const plat::Ref<plat::Stream>& in) {
            m.Load(in);
            TSaveGame::CheckMessagesState(m);
        },
        [](TLevelMessages& m) {
            for (int shown : m.HasShownIngameMessage) FUZZ_CHECK(shown == 0 || shown == 1);
            FUZZ_CHECK(m.HasShownAllIngameMessages == 0 || m.HasShownAllIngameMessages == 1);
            (void)m.AreAllChecksShown();
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::UseNullPlatform();
    // The shipped tutorial script, read once as the start-up reads it.
    static const bool ready = [] {
        fuzz::UseGameObject();
        ResourcesPath = plat::FromUtf8(BWD_DATA_DIR "/resources/");
        pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
        Tutorial = std::make_shared<TTutorial>();
        Tutorial->LoadTutorial();
        return true;
    }();
    (void)ready;
    switch (data[0] % 4) {
        case 0: CampaignState(data + 1, size - 1); break;
        case 1: RunningLevel(data + 1, size - 1); break;
        case 2: TutorialStep(data + 1, size - 1); break;
        default: LevelMessagesRecord(data + 1, size - 1); break;
    }
    return 0;
}
