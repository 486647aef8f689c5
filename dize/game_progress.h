// The campaign state of the running game: where the player stands in the campaign
// list, the level being played, the money, the seed bags, the unlocks, the goods kept
// for the bonus selling game and the free mode's calendar. Everything else reads and
// writes the fields directly; the object itself only knows its defaults, its reset,
// the month names and its 112-byte save record.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/animation.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"

class TGameProgress;
using TGameProgressRef = std::shared_ptr<TGameProgress>;

class TGameProgress {
public:
    static constexpr int maxCrops = 15;
    // 28 little-endian 32-bit integers.
    static constexpr int kRecordSize = 112;

    TGameProgress();
    virtual ~TGameProgress() = default;

    int ScreenListIndex = 0;
    int CurrentLevel = 0;
    int CurrentChapter = 0;
    int Score = 10000;
    int HasCat = 0;
    int soilNeedWater = 0;
    std::array<int, 7> numCrops{};
    int hasShownLevelStartWindow = 0;
    int availableCrops = 0;
    int availableMakers = 0;
    int availableAnimals = 0;
    int availableMagic = 0;
    std::array<int, 8> BonusGameStock{};
    int currentYear = 1;
    int currentMonth = 1;
    std::array<String, 5> monthNames{};
    std::shared_ptr<TAnimation> yearCounter;

    static TGameProgressRef New();

    // Level, chapter, money, unlocks and bonus stock back to a new game's values, and
    // the month names refilled; the rest is kept.
    virtual int Clear();
    // The record; nothing for the null stream.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    // Clear, then (unless the stream is null) the record read back and the month
    // names refilled.
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int SetMonthNames();

    // How campaign code reaches the running game inside the current player's progress
    // record, which belongs to the player record's owner: it installs these. Unset, or
    // returning null, means no running game (mode 0).
    static std::function<TGameProgress*()> Current;
    static std::function<int()> CurrentGameType;
    // The two above with their defaults: null, and -1 for no running game.
    static TGameProgress* Running();
    static int RunningGameType();
};

// The one way money reaches the running game: every gain paid at once (a level's
// payment and time bonus, the barn's prices, refunds) and every charge (negative).
// The sum saturates at the 32-bit limits instead of wrapping. Returns the new money,
// or 0 when no game runs.
int AddMoney(int amount);
