/*
 * Keeps the campaign's numbers, moves them to and from the save record and applies money changes
 * to the running game. Saving and loading walk one shared field list, so their order cannot drift
 * apart. The running game is reached through two installed callbacks, and AddMoney takes that same
 * route.
 */
#include "dize/game_progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "studio/game_text.h"

std::function<TGameProgress*()> TGameProgress::Current;
std::function<int()> TGameProgress::CurrentGameType;

TGameProgress* TGameProgress::Running() {
    return Current ? Current() : nullptr;
}

int TGameProgress::RunningGameType() {
    return CurrentGameType ? CurrentGameType() : -1;
}

TGameProgress::TGameProgress() : yearCounter(std::make_shared<TAnimation>()) {}

TGameProgressRef TGameProgress::New() {
    return std::make_shared<TGameProgress>();
}

int TGameProgress::Clear() {
    CurrentLevel = 0;
    CurrentChapter = 0;
    Score = 10000;
    availableCrops = 0;
    availableMakers = 0;
    availableAnimals = 0;
    availableMagic = 0;
    SetMonthNames();
    BonusGameStock.fill(0);
    return 0;
}

namespace {

// The record's order: the level-start flag comes before the seed bags.
template <typename Progress, typename Visit>
void ForEachRecordField(Progress& p, Visit&& visit) {
    // These visits are the record's layout: 7 + 7 + 6 + 8 = 28 integers of 4 bytes, 112 in all.
    // Moving or adding a field here makes existing saves load into the wrong fields.
    for (auto* field : {&p.ScreenListIndex, &p.CurrentLevel, &p.CurrentChapter, &p.Score, &p.HasCat,
                        &p.soilNeedWater, &p.hasShownLevelStartWindow})
        visit(*field);
    for (auto& bag : p.numCrops) visit(bag);
    for (auto* field : {&p.availableCrops, &p.availableMakers, &p.availableAnimals,
                        &p.availableMagic, &p.currentYear, &p.currentMonth})
        visit(*field);
    for (auto& stock : p.BonusGameStock) visit(stock);
}

}  // namespace

int TGameProgress::Save(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    ForEachRecordField(*this, [&](int& field) { stream->WriteInt(field); });
    return 0;
}

int TGameProgress::Load(const plat::Ref<plat::Stream>& stream) {
    Clear();
    if (!stream) return 0;
    ForEachRecordField(*this, [&](int& field) { field = stream->ReadInt(); });
    SetMonthNames();
    return 0;
}

int TGameProgress::SetMonthNames() {
    static const char16_t* const kKeys[] = {u"Month 1", u"Month 2", u"Month 3", u"Month 4",
                                            u"Month 5"};
    // Without a loaded GameText the names become empty strings, so they need this call again once
    // the texts are there.
    for (size_t i = 0; i < monthNames.size(); ++i)
        monthNames[i] = GameText ? GameText->FindString(kKeys[i]) : String();
    return 0;
}

int AddMoney(int amount) {
    TGameProgress* progress = TGameProgress::Running();
    if (!progress) return 0;
    // Added in 64 bits so the clamp sees the true sum: 2147483000 + 1000 gives 2147484000, which
    // is stored as 2147483647.
    const int64_t sum = int64_t(progress->Score) + int64_t(amount);
    progress->Score = int(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return progress->Score;
}
