// The running game of one game mode, as the player's progress record holds it and as
// its game file stores it between the file's frame (the integer 1 and the version line
// before, the integer 2 after):
//
//     the campaign state's 112-byte record, then, once the campaign has begun (or in
//     free mode), sections between marker integers:
//     11111111  the running level          22222222  heroine presence (0/1) + record
//     33333333  the farm map               44444444  the play controller
//     55555555  the tutorial               66666666  the level messages   77777777
//
// A campaign game that has not begun is therefore 126 bytes in all. Each record between
// the markers is written and read by its owner; the level file is not saved but read
// again for the campaign entry the game stands at.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "dize/game_progress.h"
#include "platform/io/stream.h"

class TLevelMessages;

class TSaveGame {
public:
    // The seven section markers, in file order.
    static constexpr std::array<int32_t, 7> kMarkers = {11111111, 22222222, 33333333, 44444444,
                                                        55555555, 66666666, 77777777};
    // Frame and campaign state: a game file without sections.
    static constexpr int kBareFileSize = 4 + 6 + TGameProgress::kRecordSize + 4;

    virtual ~TSaveGame() = default;

    TGameProgressRef GameProgress = TGameProgress::New();
    TLevelProgressRef LevelProgress;
    // The level file of the running level (never saved, read again on resuming).
    TLevelDataRef LevelData;

    // A new game: a fresh, cleared campaign state, running level and level data.
    virtual int Clear();
    // The game's record inside the frame: the campaign state and, when the campaign has
    // begun or in free mode, the sections with the play shell's farm, the tutorial and
    // the level messages.
    virtual int SaveGameplay(const plat::Ref<plat::Stream>& stream);
    // Reads what SaveGameplay writes into this game, the play shell's controller (made
    // afresh by the caller) and the tutorial and level messages. A wrong marker is
    // printed ("f1".."f7") and reading goes on. Anything the writer cannot produce
    // throws DamagedRecordError (a stream cut short throws StreamReadError): a campaign
    // index outside the campaign list, money below 0, a month outside 1-5 or a year
    // outside 1-kMaxYear, a seed bag outside 0-15, a bonus stock outside
    // 0-kMaxBonusStock, an unlock counter beyond its schedule, a level or chapter number
    // no level file holds, a flag (the heroine's presence among them) other than 0 or 1,
    // or any section's own damage. The caller then puts back what it kept aside.
    virtual int LoadGameplay(const plat::Ref<plat::Stream>& stream);

    // The campaign's years: only free mode counts them, one every 1,000 s of play. A
    // farm played without a break for a hundred years of the player's life reaches
    // 3,153,601; no game saved a year beyond that.
    static constexpr int kMaxYear = 1 + int(100LL * 365 * 24 * 3600 / 1000);
    // The goods kept for the bonus sale: a product none of the first three customers
    // takes adds one unit (two for a big good) at the barn, and the sale empties the
    // stock. The heroine brings at most three products to the barn at a time and no
    // round trip to the barn takes under a second: at most six units a second. Relaxed
    // levels have no clock, so a chapter is bound by time alone: ten years of one
    // chapter without a break give 1,892,160,000 units, and that many still take more
    // units without passing the integers.
    static constexpr int kMaxBonusStock = 6 * 3600 * 24 * 365 * 10;

    // The campaign state's values that no play can produce (see LoadGameplay); throws
    // DamagedRecordError for them.
    static void CheckCampaignState(const TGameProgress& progress);
    // The level messages' shown flags, each 0 or 1; throws DamagedRecordError otherwise.
    static void CheckMessagesState(const TLevelMessages& messages);
};
