/*
 * Drives one pest through waiting, running, eating and fleeing, with Logic calling one state
 * handler per tick. LogicWaiting picks a field, LogicRunning walks there through MoveStep, and
 * Settle ties rodent and field together by weak references. LogicIdle then counts down the eating
 * time, withers the field and either settles on the next one or ends in KillSelf. Flee sends the
 * rodent towards a screen edge, where LogicRunOffScreen removes it. Init has to come first, since
 * it creates the run animations and the first timer; Load calls it itself.
 */
#include "dize/objects/rodent.h"

#include <cmath>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/animal.h"
#include "dize/objects/cat.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/object_keys.h"
#include "dize/play_shell.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "framework/truncation.h"
#include "platform/system/random.h"
#include "studio/save_records.h"
#include "studio/studio_funcs.h"

namespace {

// Where a rodent leaves the screen, on either side.
constexpr float kOffLeft = -100;
constexpr float kOffRightMargin = 100;
// The farm grid; the ring search needs no more rings than it takes to reach every tile
// from any tile.
constexpr int kColumns = 35;
constexpr int kRows = 26;
// The longer side less one: from column 0 the farthest column is 34 away, while the rows need only
// 25 rings.
constexpr int kRings = 34;

std::shared_ptr<TAnimation> EatingTimer() {
    auto timer = TAnimation::Create(TRodent::rodentEatPlantTimer, 0, 0, 0, 0);
    timer->Start();
    return timer;
}

}  // namespace

int TRodent::Init(int shortest, int longest) {
    animRunLeft = Strips({u"rodentanimrunleft1.png"}, nullptr, 9, 0.5f, 0, 1, false);
    animRunRight = Strips({u"rodentanimrunright1.png"}, nullptr, 9, 0.5f, 0, 1, false);
    rodentWaitTimeMin = shortest;
    rodentWaitTimeMax = longest;
    rodentTimer = TAnimation::Create(plat::Rand(shortest, longest), 0, 0, 0, 0);
    rodentTimer->Start();
    rodentState = rodentStateWaiting;
    return 0;
}

// A field can outlive its removal while something else still holds it, so a successful lock is not
// enough and the map's store is asked too. With no farm or map to ask, the locked field is
// returned as it is.
std::shared_ptr<TSoil> TRodent::TargetSoil() const {
    auto soil = targetSoil.lock();
    const auto farm = TPlayShell::Farm();
    if (soil && farm && farm->map && !farm->map->InStore(soil)) return nullptr;
    return soil;
}

int TRodent::Logic() {
    switch (rodentState) {
        case rodentStateWaiting:
            LogicWaiting();
            break;
        case rodentStateIdle:
            LogicIdle();
            break;
        case rodentStateRunning:
            LogicRunning();
            break;
        case rodentStateRunOffScreen:
            LogicRunOffScreen();
            break;
        default:
            break;
    }
    if (currentAnim) currentAnim->Logic();
    return 0;
}

int TRodent::LogicWaiting() {
    if (!rodentTimer) return 0;
    rodentTimer->Manage();
    if (rodentTimer->Finished == 0) return 0;
    rodentTimer.reset();
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    const auto candidates = farm->map->GetSoilObjectsForRodent();
    // With nothing to attack the rodent stays waiting, without a timer, for good.
    if (candidates.empty()) return 0;
    // The upper bound is the last index: three candidates give a draw from 0 to 2. The list is
    // known not to be empty here.
    const auto& soil = candidates[static_cast<size_t>(plat::Rand(0, int(candidates.size()) - 1))];
    targetSoil = soil;
    rodentState = rodentStateRunning;
    SetAnimation(animRunRight);
    sx = kOffLeft;
    // Starting on the field's own row makes the run purely horizontal unless the field is moved
    // meanwhile.
    sy = soil->sy;
    tx = soil->sx;
    ty = soil->sy;
    RaiseObjectHint(CHECK_RODENT_ARRIVES);
    return 0;
}

// The axes move independently, and each is clamped to its goal when it would pass it. The clamp is
// what makes the exact float comparison at the end valid: with a step of 2.3, going from 100
// towards 101 gives 102.3, which is set back to 101. A coordinate already at its goal takes the
// second branch and is clamped straight back.
bool TRodent::MoveStep() {
    const float step = rodentRunSpeed * Delta;
    auto toward = [step](float& v, float goal) {
        if (v < goal) {
            v += step;
            if (v >= goal) v = goal;
        } else {
            v -= step;
            if (v <= goal) v = goal;
        }
    };
    toward(sx, tx);
    toward(sy, ty);
    return sx == tx && sy == ty;
}

int TRodent::LogicRunning() {
    const auto soil = TargetSoil();
    // The field left the farm before the rodent got there: it gives up and runs off.
    if (!soil) {
        Flee(sy);
        return 0;
    }
    if (!MoveStep()) return 0;
    Settle(soil);
    return 0;
}

// Used both on arrival and when hopping on from a destroyed plant. The tile is refreshed because
// FindNextField searches around it, and a new timer gives each field the full eating time.
void TRodent::Settle(const std::shared_ptr<TSoil>& soil) {
    soil->rodent = weak_from_this();
    mx = TruncateToInt32(soil->mx);
    my = TruncateToInt32(soil->my);
    sx = soil->sx;
    sy = soil->sy;
    targetSoil = soil;
    // From now on the field shows the rodent.
    currentAnim = nullptr;
    rodentState = rodentStateIdle;
    rodentTimer = EatingTimer();
}

int TRodent::LogicIdle() {
    const auto soil = TargetSoil();
    // Its field left the farm under it: it goes with it, as the map's removal has it.
    if (!soil) return KillSelf();
    const auto farm = TPlayShell::Farm();
    const TCatRef cat = farm ? farm->cat : nullptr;
    // While the cat hunts this rodent the function returns before the timer is managed, so the
    // plant loses no time. The broom check further down pauses the eating in the same way.
    if (cat && cat->rodentTarget.lock().get() == this) {
        // The range is a square, not a circle: a cat 50 away on both axes still scares the rodent,
        // while 51 on either axis does not.
        if (std::fabs(cat->sx - sx) <= rodentCatRange &&
            std::fabs(cat->sy - sy) <= rodentCatRange) {
            SetRunOffScreenState();
            chasedByMiravel = 0;
        }
        return 0;
    }
    if (farm && farm->player && farm->player->isScaringRodent.lock().get() == this) {
        chasedByMiravel = 1;
        return 0;
    }
    if (!rodentTimer) return 0;
    rodentTimer->Manage();
    const int left =
        Game ? Game->CalcMilliSecsFromFrames(TruncateToInt32(rodentTimer->Counter)) : 0;
    // The hint is raised again on each tick from 10000 ms downwards. Without a Game the remaining
    // time counts as 0, which raises it as well.
    if (left <= rodentEatPlantWarning) RaiseObjectHint(CHECK_RODENT_DESTROYWARNING);
    // A field that has already withered ends the meal early, without waiting for the timer.
    if (rodentTimer->Finished == 0 && soil->objState != TSoil::objStateWithered) return 0;
    rodentTimer.reset();
    // The plant is copied before it is cleared, or the field would lose what grew there.
    soil->previousPlant = soil->plant;
    soil->plant = TSoil::plantNone;
    soil->rodent.reset();
    soil->objState = TSoil::objStateWithered;
    targetSoil.reset();
    if (const auto shell = TPlayShell::Current) shell->PlantDestroyedByRodent();
    if (const auto next = FindNextField()) {
        Settle(next);
        return 0;
    }
    return KillSelf();
}

// Walks square rings of growing distance d, so a diagonal neighbour counts as near as a straight
// one. The four sides are tried in turn, and the first side with a hit ends the search. From tile
// 10, 10 the first ring scans row 11 over columns 9 to 11; fields at both ends give the one at
// column 11. The rodent's own tile is not visited, and tiles off the grid are skipped.
std::shared_ptr<TSoil> TRodent::FindNextField() const {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return nullptr;
    TDizeMap& map = *farm->map;
    std::shared_ptr<TSoil> chosen;
    // The last qualifying tile of a row or column wins.
    auto scan = [&](int x0, int y0, int dx, int dy, int count) {
        for (int i = 0; i < count; ++i) {
            const int x = x0 + dx * i;
            const int y = y0 + dy * i;
            if (x < 0 || x >= kColumns || y < 0 || y >= kRows) continue;
            const auto obj = map.GetObjectAtMapPosition(x, y, -1);
            if (!obj || obj->objType != TMapObject::objTypeSoil) continue;
            auto soil = std::dynamic_pointer_cast<TSoil>(obj);
            if (soil && soil->CanBeInfectedByRodent() == 1) chosen = std::move(soil);
        }
    };
    for (int d = 1; d <= kRings; ++d) {
        const int side = 2 * d + 1;
        scan(mx - d, my + d, 1, 0, side);
        if (!chosen) scan(mx - d, my - d, 1, 0, side);
        if (!chosen) scan(mx - d, my - d, 0, 1, side);
        if (!chosen) scan(mx + d, my - d, 0, 1, side);
        if (chosen) return chosen;
    }
    return nullptr;
}

int TRodent::SetRunOffScreenState() {
    // Locks the reference directly instead of asking TargetSoil, so a field that has left the
    // store but still exists also loses its link to the rodent.
    const auto soil = targetSoil.lock();
    if (soil) soil->rodent.reset();
    Flee(soil ? soil->sy : sy);
    return 0;
}

// Drops only the rodent's own reference; SetRunOffScreenState clears the field's link beforehand,
// while the field can still be reached. With no cat on the farm the run goes right: a ScreenWidth
// of 800 puts the goal at 900.
void TRodent::Flee(float row) {
    rodentState = rodentStateRunOffScreen;
    sy = row;
    ty = row;
    const auto farm = TPlayShell::Farm();
    if (farm && farm->cat && sx < farm->cat->sx) {
        tx = kOffLeft;
        SetAnimation(animRunLeft);
    } else {
        tx = float(ScreenWidth) + kOffRightMargin;
        SetAnimation(animRunRight);
    }
    targetSoil.reset();
}

int TRodent::LogicRunOffScreen() {
    if (MoveStep()) KillSelf();
    return 0;
}

int TRodent::KillSelf() {
    const auto farm = TPlayShell::Farm();
    if (farm && farm->cat) farm->cat->rodentTarget.reset();
    targetSoil.reset();
    // Removal comes last because the list owns the rodent, and dropping that reference may end the
    // object.
    if (farm && farm->rodents) farm->rodents->Remove(this);
    return 0;
}

// Keeps a running rodent aimed at its field when the field changes place; tx and ty were copied at
// the start and do not follow by themselves.
int TRodent::UpdatedMapLocations() {
    if (rodentState != rodentStateRunning) return 0;
    const auto soil = TargetSoil();
    if (soil && (soil->sx != tx || soil->sy != ty)) {
        tx = soil->sx;
        ty = soil->sy;
    }
    return 0;
}

int TRodent::GetRodentIndex() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->rodents) return -1;
    int index = 0;
    for (const auto& rodent : *farm->rodents) {
        if (rodent.get() == this) return index;
        ++index;
    }
    return -1;
}

int TRodent::SetAnimation(const QMAnimationRef& anim) {
    currentAnim = anim;
    if (anim && anim->admin) {
        anim->admin->Reset();
        anim->admin->Start();
    }
    return 0;
}

int TRodent::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    if (currentAnim == animRunLeft) return animIdRunLeft;
    if (currentAnim == animRunRight) return animIdRunRight;
    return 0;
}

// Unlike SetAnimation this neither resets nor starts the timer, because Load fills in the saved
// one right afterwards.
int TRodent::SetCurrentAnimBasedOnID(int id) {
    switch (id) {
        case animIdRunLeft:
            currentAnim = animRunLeft;
            break;
        case animIdRunRight:
            currentAnim = animRunRight;
            break;
        default:
            currentAnim = nullptr;
            break;
    }
    return 0;
}

// Waiting and eating rodents have no current animation, so nothing is drawn for them here.
int TRodent::Draw() {
    if (currentAnim) currentAnim->Draw(sx, sy);
    return 0;
}

int TRodent::Save(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    stream->WriteFloat(sx);
    stream->WriteFloat(sy);
    stream->WriteFloat(tx);
    stream->WriteFloat(ty);
    stream->WriteInt(mx);
    stream->WriteInt(my);
    stream->WriteInt(rodentState);
    zqSaveTAnimation(stream.get(), rodentTimer.get());
    stream->WriteInt(rodentWaitTimeMin);
    stream->WriteInt(rodentWaitTimeMax);
    animal::SaveAnimationRecord(*stream, GetCurrentAnimID(), currentAnim);
    // The field by its key as it is now; one that has left the farm is none.
    const auto soil = TargetSoil();
    // Writes 1 followed by the key, or the marker alone, so Load must look at this number before
    // it tries to read a key.
    if (objectkeys::Nameable(soil)) {
        stream->WriteInt(1);
        objectkeys::Write(*stream, soil->key);
    } else {
        stream->WriteInt(kNoFieldMarker);
    }
    return 0;
}

int TRodent::Load(const plat::Ref<plat::Stream>& stream) {
    // Draws a wait like any new rodent, so the generator moves on as it always has.
    Init(1000, 2000);
    if (!stream) return 0;
    sx = ReadPlace(*stream);
    sy = ReadPlace(*stream);
    tx = ReadPlace(*stream);
    ty = ReadPlace(*stream);
    // The ring search adds to the tile; it must lie on the grid.
    mx = ReadIntInRange(*stream, 0, kColumns - 1);
    my = ReadIntInRange(*stream, 0, kRows - 1);
    rodentState = ReadIntInRange(*stream, rodentStateWaiting, rodentStateRunOffScreen);
    rodentTimer = zqLoadTAnimation(stream.get());
    // The waits of a level file's rodent or of a free-mode wave's.
    rodentWaitTimeMin = ReadIntInRange(*stream, 0, kMaxWait);
    rodentWaitTimeMax = ReadIntInRange(*stream, 0, kMaxWait);
    const int id = ReadIntInRange(*stream, 0, animIdRunRight);
    SetCurrentAnimBasedOnID(id);
    animal::LoadAnimationTimer(*stream, id, currentAnim);
    targetSoil.reset();
    std::shared_ptr<TSoil> soil;
    const int hasField = stream->ReadInt();
    if (hasField != 1 && hasField != kNoFieldMarker) throw DamagedRecordError();
    if (hasField == 1) {
        // The key is read whatever the state, to keep the stream in step. A failed lookup is only
        // logged here; the state decides below whether it matters.
        soil = std::dynamic_pointer_cast<TSoil>(objectkeys::Find(objectkeys::Read(*stream)));
        if (!soil) ConsolePrint(u"ERROR LOADING RODENT.TSoil");
    }
    const bool needsField = rodentState == rodentStateIdle || rodentState == rodentStateRunning;
    // Without its field a running or eating rodent has nothing to do: it is left out.
    if (needsField && !soil) return kLoadedWithoutField;
    // Waiting and fleeing rodents have no field, whatever the record says.
    if (needsField) {
        targetSoil = soil;
        // weak_from_this gives an empty reference unless a shared_ptr already owns the rodent, so
        // Load must be called on one created that way.
        soil->rodent = weak_from_this();
    }
    return 0;
}
