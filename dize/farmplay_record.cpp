// The play controller's section of the saved game: the mode, the clock's flags, the
// spell meter and its refill timer, the carry bar, the rodents, the cat, the side quest
// and free mode's rodent-wave timer. The field and the heroine have sections of their
// own. Loading takes only what saving can write; anything else throws
// DamagedRecordError, so the game file that holds it is refused as a whole.
#include <cmath>

#include "dize/container.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/magic_admin.h"
#include "dize/objects/cat.h"
#include "dize/objects/rodent.h"
#include "dize/side_quest.h"
#include "studio/save_records.h"

namespace {

// Play reaches about fifty rodents; a count far beyond is a damaged record.
constexpr int32_t kMaxSavedRodents = 100;

[[noreturn]] void Damaged() {
    throw DamagedRecordError();
}

int32_t Flag(plat::Stream& stream) {
    const int32_t value = stream.ReadInt();
    if (value != 0 && value != 1) Damaged();
    return value;
}

}  // namespace

int TFarmplay::Save(const plat::Ref<plat::Stream>& stream) {
    stream->WriteInt(dizeState);
    stream->WriteInt(ClockTickSoundPlayed);
    stream->WriteFloat(magic ? magic->spellPoints : 0.0f);
    stream->WriteInt(shownClockWarning);
    stream->WriteInt(alreadyCheckedIfFinished);
    zqSaveTAnimation(stream.get(), magic ? magic->spellPointsGeneratorCounter.get() : nullptr);
    container->Save(stream);
    stream->WriteInt(rodents ? int32_t(rodents->Count()) : 0);
    if (rodents) {
        for (const auto& rodent : *rodents) rodent->Save(stream);
    }
    stream->WriteInt(cat ? 1 : 0);
    if (cat) cat->Save(stream);
    stream->WriteInt(sideQuest ? 1 : 0);
    if (sideQuest) sideQuest->Save(stream);
    stream->WriteInt(rodentsFreeModeCounter ? 1 : 0);
    if (rodentsFreeModeCounter) zqSaveTAnimation(stream.get(), rodentsFreeModeCounter.get());
    return 0;
}

int TFarmplay::Load(const plat::Ref<plat::Stream>& stream) {
    const int32_t state = stream->ReadInt();
    // No handler runs outside these modes.
    if (state < dizeStatePlaying || state > dizeStateAskDeleteItem) Damaged();
    // Move mode, the shop, the spell book, the choice window, delete mode and its
    // question all come back as plain play; the level start reopens the other windows.
    switch (state) {
        case dizeStateMovingObjects:
        case dizeStateShop:
        case dizeStateSpellbook:
        case dizeStateAskWhatToMove:
        case dizeStateDeleteItem:
        case dizeStateAskDeleteItem:
            dizeState = dizeStatePlaying;
            break;
        default:
            dizeState = state;
            break;
    }
    // The last second the clock ticked in: one of the last fifteen, or 0 before any.
    ClockTickSoundPlayed = stream->ReadInt();
    if (ClockTickSoundPlayed < 0 || ClockTickSoundPlayed >= CLOCK_TICK_START_TIME / 1000) Damaged();
    const float points = stream->ReadFloat();
    if (!std::isfinite(points) || points < 0.0f || points > 1.0f) Damaged();
    if (!magic) magic = std::make_shared<TMagicAdmin>();
    magic->spellPoints = points;
    shownClockWarning = Flag(*stream);
    alreadyCheckedIfFinished = Flag(*stream);
    magic->spellPointsGeneratorCounter = zqLoadTAnimation(stream.get());
    container->Load(stream);

    const int32_t count = stream->ReadInt();
    if (count < 0 || count > kMaxSavedRodents) Damaged();
    if (!rodents) rodents = std::make_shared<plat::TList<TRodent>>();
    rodents->Clear();
    for (int32_t i = 0; i < count; ++i) {
        auto rodent = std::make_shared<TRodent>();
        // A rodent that came back without the field it needs is left out.
        if (rodent->Load(stream) == TRodent::kLoadedWithoutField) continue;
        rodents->AddLast(rodent);
    }
    if (Flag(*stream) == 1) {
        cat = std::make_shared<TCat>();
        cat->Load(stream);
    }
    // Only free mode has a side quest, and there it must be there: its play step and
    // click gate ask it every tick.
    const int32_t quest = Flag(*stream);
    if (quest != (TGameProgress::RunningGameType() == 3 ? 1 : 0)) Damaged();
    sideQuest.reset();
    if (quest == 1) {
        sideQuest = std::make_shared<TSideQuest>();
        sideQuest->Load(stream);
    }
    // The wave timer's own record begins with its presence again.
    if (Flag(*stream) == 1) rodentsFreeModeCounter = zqLoadTAnimation(stream.get());
    return 0;
}
