// The farm cat's set-up, its corners of the barn, the tick's dispatch, idling, the wish
// for milk, noticing rodents, drawing and its record.
#include "dize/objects/cat.h"

#include <cmath>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/cat_geometry.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/heart.h"
#include "dize/objects/objects.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "framework/truncation.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

// Walking and running in id order: down, down-left, down-right, left, right, up-left,
// up-right, up.
QMAnimationRef Walk(std::initializer_list<const char16_t*> names) {
    return Strips(names, nullptr, 31, 1.0f, 0, 1, false);
}
QMAnimationRef Run(std::initializer_list<const char16_t*> names) {
    return Strips(names, nullptr, 17, 0.7f, 0, 1, false);
}

int ReadFlag(plat::Stream& stream) {
    return ReadIntInRange(stream, 0, 1);
}

// CheckForRodent and LogicNoticedRodent use rodentCounter without a null test, so a record lacking
// that timer has to be refused here.
std::shared_ptr<TAnimation> ReadPresentTimer(plat::Stream& stream) {
    auto timer = zqLoadTAnimation(&stream);
    // The writer always has it.
    if (!timer) throw DamagedRecordError();
    return timer;
}

// The corner pairs the corner cycle makes, and (0, 0) for a cat that never found a barn.
bool KnownCornerPair(int last, int current) {
    // Each corner can be in range and the pair still impossible: (0, 3) is refused, since the cat
    // passes corner 1 between them.
    return (last == 0 && current == 0) || TCat::TurningSide(last, current) != 0;
}

}  // namespace

// Gives each leg between neighbouring corners a sign, with the way back having the opposite one. 0
// means the two corners are not joined by a leg, which KnownCornerPair uses as its test.
int TCat::TurningSide(int from, int to) {
    if (from == 0 && to == 1) return -1;
    if (from == 1 && to == 0) return 1;
    if (from == 1 && to == 3) return -1;
    if (from == 3 && to == 1) return 1;
    return 0;
}

// Null once the rodent no longer exists, since the cat holds it only weakly; callers must test the
// result.
std::shared_ptr<TRodent> TCat::Quarry() const {
    return rodentTarget.lock();
}

int TCat::Init() {
    catState = catStateIdle;
    image = FactoryPicture(u"catidle");
    SetOffset({u"catanimpreen1.png"}, -1, 7);
    animPreen = Strips({u"catanimpreen1.png"}, nullptr, 51, 2.0f, 0, 1, false);
    // The order here is part of the save format: GetCurrentAnimID stores a walk as its position
    // plus 1 and a run as its position plus 9. Reordering either list would make existing records
    // show the wrong direction.
    animWalk = {
        Walk({u"catanimwalkdown1.png", u"catanimwalkdown2.png", u"catanimwalkdown3.png"}),
        Walk({u"catanimwalkdownleft1.png", u"catanimwalkdownleft2.png",
              u"catanimwalkdownleft3.png"}),
        Walk({u"catanimwalkdownright1.png", u"catanimwalkdownright2.png",
              u"catanimwalkdownright3.png"}),
        Walk({u"catanimwalkleft1.png", u"catanimwalkleft2.png", u"catanimwalkleft3.png"}),
        Walk({u"catanimwalkright1.png", u"catanimwalkright2.png", u"catanimwalkright3.png"}),
        Walk({u"catanimwalkupleft1.png", u"catanimwalkupleft2.png", u"catanimwalkupleft3.png"}),
        Walk({u"catanimwalkupright1.png", u"catanimwalkupright2.png", u"catanimwalkupright3.png"}),
        Walk({u"catanimwalkup1.png", u"catanimwalkup2.png", u"catanimwalkup3.png"}),
    };
    animRun = {
        Run({u"catanimrundown1.png", u"catanimrundown2.png"}),
        Run({u"catanimrundownleft1.png", u"catanimrundownleft2.png", u"catanimrundownleft3.png"}),
        Run({u"catanimrundownright1.png", u"catanimrundownright2.png",
             u"catanimrundownright3.png"}),
        Run({u"catanimrunleft1.png", u"catanimrunleft2.png"}),
        Run({u"catanimrunright1.png", u"catanimrunright2.png"}),
        Run({u"catanimrunupleft1.png", u"catanimrunupleft2.png", u"catanimrunupleft3.png"}),
        Run({u"catanimrunupright1.png", u"catanimrunupright2.png", u"catanimrunupright3.png"}),
        Run({u"catanimrunup1.png", u"catanimrunup2.png"}),
    };
    wantMilkWaitCounter =
        TAnimation::Create(plat::Rand(CAT_MILK_WAIT_TIME_MIN, CAT_MILK_WAIT_TIME_MAX), 0, 0, 0, 0);
    wantMilkWaitCounter->Start();
    // Puts the cat straight onto a barn corner. The corner is a point on the ground, so sy is then
    // moved by collisionModifyY. Without a barn sx and sy keep their values and the cat is
    // switched off.
    GetRandomPosition(sx, sy);
    sy -= static_cast<float>(collisionModifyY);
    SetStateIdle();
    return 0;
}

// Picks the next corner of the barn and remembers the barn's tile and the corner just left.
// Without a barn it clears active and leaves x and y untouched, so Logic and Draw then do nothing.
int TCat::GetRandomPosition(float& x, float& y) {
    const auto farm = TPlayShell::Farm();
    const TMapObjectRef barn = farm && farm->map ? farm->map->GetFirstBarnForCat() : nullptr;
    if (!barn) {
        active = 0;
        return 0;
    }
    currentBarnMX = TruncateToInt32(barn->mx);
    currentBarnMY = TruncateToInt32(barn->my);
    int next = 1;
    // Corner 1 joins the other two in use: from it a coin decides between 0 and 3, and from either
    // of those the way leads back to 1. Corner 2 is never picked here.
    if (currentBarnCorner == 1) next = plat::Rand(0, 1) == 0 ? 0 : 3;
    lastBarnCorner = currentBarnCorner;
    currentBarnCorner = next;
    GetCornerPosition(x, y, *barn, currentBarnCorner);
    return 0;
}

// Turns the barn's tile into screen pixels, inset from its edges. With bx 100, by 200, right 250
// and bottom 400, corner 0 is (115, 225), corner 1 (250, 225) and corner 3 (250, 370). An unknown
// corner leaves x and y as they were.
int TCat::GetCornerPosition(float& x, float& y, const TMapObject& barn, int corner) {
    const int bx = TruncateToInt32(barn.mx) * TFarmplay::kTileWidth + TFarmplay::kFieldLeft;
    const int by = TruncateToInt32(barn.my) * TFarmplay::kTileHeight + TFarmplay::kFieldTop;
    const int right = bx + TFarmplay::kTileWidth * barn.tileWidth - 15;
    const int bottom = by + TFarmplay::kTileHeight * barn.tileHeight;
    switch (corner) {
        case 0:
            x = static_cast<float>(bx + 15);
            y = static_cast<float>(by + 25);
            break;
        case 1:
            x = static_cast<float>(right);
            y = static_cast<float>(by + 25);
            break;
        case 2:
            x = static_cast<float>(bx + 15);
            y = static_cast<float>(bottom);
            break;
        case 3:
            x = static_cast<float>(right);
            y = static_cast<float>(bottom - 30);
            break;
        default:
            break;
    }
    return 0;
}

int TCat::Logic() {
    if (active == 0) return 0;
    // Runs before the dispatch, so a cat that starts wanting milk is handled by LogicWantsMilk in
    // the same tick and does not idle once more.
    LogicWaitForMilk();
    switch (catState) {
        case catStateIdle:
            LogicIdle();
            break;
        case catStateWalking:
            LogicWalking();
            break;
        case catStateRunning:
            LogicRunning();
            break;
        case catStateNoticedRodent:
            LogicNoticedRodent();
            break;
        case catStateWantsMilk:
            LogicWantsMilk();
            break;
        case catStateWaitOutsideScreen:
            LogicWaitOutsideScreen();
            break;
        default:
            break;
    }
    LogicHeartAnimation();
    return 0;
}

int TCat::LogicIdle() {
    drawAfterObject.reset();
    if (catTimer && catTimer->CurrentPhase == 1 && currentAnim) currentAnim->Logic();
    if (!catTimer) {
        // Plain rests and rests with preening alternate. A preening rest has three phases, with
        // the animation stepped only in the middle one: a drawn time of 5000 gives 2500, 2000 and
        // 2500.
        if (doPreenAnimation == 1) {
            const int rest = plat::Rand(CAT_IDLE_TIME_MIN, CAT_IDLE_TIME_MAX) / 2;
            catTimer = TAnimation::Create(rest, 0, 0, 0, 0);
            catTimer->AddPhase(2000);
            catTimer->AddPhase(rest);
            doPreenAnimation = 0;
        } else {
            catTimer =
                TAnimation::Create(plat::Rand(CAT_IDLE_TIME_MIN, CAT_IDLE_TIME_MAX), 0, 0, 0, 0);
            doPreenAnimation = 1;
        }
        catTimer->Start();
    }
    if (catTimer) {
        catTimer->Manage();
        if (catTimer->Finished != 0) {
            catTimer.reset();
            // The corner becomes current when the walk begins, not when it ends, so
            // currentBarnCorner names the destination while the cat is under way.
            GetRandomPosition(tx, ty);
            SetStateWalking(TruncateToInt32(tx), TruncateToInt32(ty));
        }
    }
    CheckForRodent();
    return 0;
}

// The countdown runs in every state but is acted on only when the cat idles, so a wish that falls
// due during a walk or a chase waits for the next rest.
int TCat::LogicWaitForMilk() {
    if (wantMilkWaitCounter) wantMilkWaitCounter->Manage();
    if (!wantMilkWaitCounter || wantMilkWaitCounter->Finished == 0 || catState != catStateIdle) {
        return 0;
    }
    catState = catStateWantsMilk;
    const auto farm = TPlayShell::Farm();
    if (farm && farm->map) {
        // The waiting cat gets an object on the map at its own tile. Load relies on this: it looks
        // for that object before it lets a cat go on waiting.
        farm->map->AddObject(TMapObject::objTypeCatObject,
                             static_cast<float>(farm->ScreenToMapX(TruncateToInt32(sx))),
                             static_cast<float>(farm->ScreenToMapY(TruncateToInt32(sy))), 0);
        farm->map->UpdateMapLayout(1);
    }
    if (const auto sound = sounds ? sounds->Find(u"objCatFood") : nullptr) {
        if (Game && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    }
    if (const auto shell = TPlayShell::Current) shell->StartEvent(CHECK_CAT_FOOD);
    return 0;
}

int TCat::CheckForRodent() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->rodents || farm->rodents->Count() == 0) return 0;
    std::shared_ptr<TRodent> found;
    for (const auto& rodent : *farm->rodents) {
        // Takes the first idle rodent in list order, not the nearest one.
        if (rodent->rodentState == TRodent::rodentStateIdle) {
            found = rodent;
            break;
        }
    }
    if (!found) return 0;
    SetStateRunning(TruncateToInt32(found->sx), TruncateToInt32(found->sy), 0);
    // Replaces the running picture that goes with the chase: during the pause the cat only faces
    // the rodent. The difference in y goes first, as with atan2.
    SetWalkingAnimation(catgeo::Heading(found->sy - sy, found->sx - sx));
    rodentTarget = found;
    // Taken after SetStateRunning, so it holds the state that call leaves. LogicNoticedRodent
    // returns to it if the rodent vanishes during the pause.
    catStatePrevious = catState;
    catState = catStateNoticedRodent;
    rodentCounter->Init(1000, 0, 0, 0, 0);
    rodentCounter->Start();
    return 0;
}

int TCat::LogicNoticedRodent() {
    const auto rodent = Quarry();
    if (!rodent) {
        catState = catStatePrevious;
        return 0;
    }
    rodentCounter->Manage();
    if (rodentCounter->GetRatio() == 0.0f) {
        catState = catStateRunning;
        // The heading is worked out again because the rodent may have moved since it was noticed.
        SetRunningAnimation(catgeo::Heading(rodent->sy - sy, rodent->sx - sx));
    }
    return 0;
}

int TCat::Draw() {
    if (active == 0) return 0;
    const float dx = sx + MODIFY_X;
    const float dy = sy + MODIFY_Y;
    auto still = [&] {
        if (image) image->Draw(dx, dy);
    };
    auto moving = [&] {
        if (currentAnim) currentAnim->Draw(dx, dy);
    };
    switch (catState) {
        case catStateIdle:
            // The preening picture needs a timer of several phases that is in its middle one.
            // LogicIdle drops a finished timer, so a missing one also means the still picture.
            if (!catTimer || catTimer->TotalPhases == 1 || catTimer->CurrentPhase != 1) {
                still();
            } else {
                moving();
            }
            break;
        case catStateWalking:
        case catStateRunning:
            moving();
            break;
        case catStateNoticedRodent:
            moving();
            if (imgs && imgs->iconRodent) imgs->iconRodent->Draw(dx, dy + 25);
            break;
        case catStateWantsMilk:
            // Only the wish is drawn in this state, not the cat itself.
            if (imgs && imgs->iconCatFood) imgs->iconCatFood->Draw(dx - 5, dy - 30);
            break;
        default:
            break;
    }
    DrawHeartAnimation();
    return 0;
}

// Compares pointers, not contents, so currentAnim must be one of the cat's own animations;
// anything else is saved as 0. The third run, at position 2, gives 11, and SetCurrentAnimBasedOnID
// takes 9 off again.
int TCat::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    for (size_t i = 0; i < animWalk.size(); ++i) {
        if (currentAnim == animWalk[i]) return static_cast<int>(i) + 1;
    }
    for (size_t i = 0; i < animRun.size(); ++i) {
        if (currentAnim == animRun[i]) return static_cast<int>(i) + 9;
    }
    return currentAnim == animPreen ? kAnimationCount : 0;
}

int TCat::SetCurrentAnimBasedOnID(int id) {
    if (id >= 1 && id <= 8) {
        currentAnim = animWalk[static_cast<size_t>(id - 1)];
    } else if (id >= 9 && id <= 16) {
        currentAnim = animRun[static_cast<size_t>(id - 9)];
    } else if (id == kAnimationCount) {
        currentAnim = animPreen;
    } else {
        currentAnim.reset();
    }
    return 0;
}

int TCat::Save(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    stream->WriteFloat(sx);
    stream->WriteFloat(sy);
    stream->WriteFloat(tx);
    stream->WriteFloat(ty);
    stream->WriteInt(catState);
    stream->WriteInt(catStatePrevious);
    zqSaveTAnimation(stream.get(), catTimer.get());
    const int id = GetCurrentAnimID();
    stream->WriteInt(id);
    // Load reads this timer under the same condition, so the two tests must stay alike or all
    // later fields shift.
    if (id > 0) {
        zqSaveTAnimation(stream.get(),
                         currentAnim && currentAnim->admin ? currentAnim->admin.get() : nullptr);
    }
    zqSaveTAnimation(stream.get(), rodentCounter.get());
    const auto rodent = Quarry();
    // A pointer cannot be stored, so the rodent goes in as its place in the farm's list, with -1
    // for no quarry.
    stream->WriteInt(rodent ? rodent->GetRodentIndex() : -1);
    zqSaveTAnimation(stream.get(), wantMilkWaitCounter.get());
    stream->WriteInt(hasChangedAnimation);
    stream->WriteInt(currentBarnCorner);
    stream->WriteInt(lastBarnCorner);
    stream->WriteInt(currentBarnMX);
    stream->WriteInt(currentBarnMY);
    stream->WriteInt(runningBackToBarn);
    return 0;
}

int TCat::Load(const plat::Ref<plat::Stream>& stream) {
    // Init comes first because the animation id below is looked up in the lists it builds. The
    // record holds no active flag, and Init clears it when no barn is found, so the barn must
    // already be on the map.
    Init();
    if (!stream) return 0;
    plat::Stream& in = *stream;
    sx = ReadPlace(in);
    sy = ReadPlace(in);
    tx = ReadPlace(in);
    ty = ReadPlace(in);
    catState = ReadIntInRange(in, catStateIdle, catStateWaitOutsideScreen);
    catStatePrevious = ReadIntInRange(in, catStateIdle, catStateWaitOutsideScreen);
    catTimer = zqLoadTAnimation(&in);
    // An id above the last would leave its timer with nowhere to go.
    const int id = ReadIntInRange(in, 0, kAnimationCount);
    SetCurrentAnimBasedOnID(id);
    if (id > 0) {
        auto timer = ReadPresentTimer(in);
        if (currentAnim) currentAnim->admin = std::move(timer);
    }
    image = FactoryPicture(u"catidle");
    rodentCounter = ReadPresentTimer(in);
    const auto farm = TPlayShell::Farm();
    // The rodents have to be loaded before the cat, since the index is checked and resolved at
    // once. With none on the farm only -1 passes, so a valid index also implies that the farm and
    // its list exist.
    const int count = farm && farm->rodents ? static_cast<int>(farm->rodents->Count()) : 0;
    const int index = ReadIntInRange(in, -1, count - 1);
    rodentTarget.reset();
    if (index >= 0) rodentTarget = farm->rodents->ValueAtIndex(index);
    wantMilkWaitCounter = ReadPresentTimer(in);
    hasChangedAnimation = ReadFlag(in);
    currentBarnCorner = ReadIntInRange(in, 0, 3);
    lastBarnCorner = ReadIntInRange(in, 0, 3);
    // Also turns away corner 2, which the range checks let through but no known pair contains.
    if (!KnownCornerPair(lastBarnCorner, currentBarnCorner)) throw DamagedRecordError();
    // The barn's tile, taken from a place on the farm.
    const int farthest = int(kFarthestPlace);
    currentBarnMX = ReadIntInRange(in, -farthest, farthest);
    currentBarnMY = ReadIntInRange(in, -farthest, farthest);
    runningBackToBarn = ReadFlag(in);
    // Waiting for milk with no waiting cat on the map would wait for good: it idles
    // instead and, its countdown having run out, asks again on its first idle tick.
    if (catState == catStateWantsMilk && !(farm && farm->map && farm->map->GetCatObject())) {
        catState = catStateIdle;
        // The old rest is dropped with the state, so LogicIdle would begin a fresh one.
        catTimer.reset();
    }
    return 0;
}

int TCat::LogicHeartAnimation() {
    heart::Logic(heartAnimation);
    return 0;
}

int TCat::DrawHeartAnimation() {
    heart::Draw(heartAnimation);
    return 0;
}

// Logic and Draw carry the heart on in whatever state the cat is, but only while it is active. The
// heart is not saved, so it does not survive a load.
int TCat::StartHeartAnimation(int x, int y) {
    // A heart under way is replaced.
    heart::Start(heartAnimation, x, y);
    return 0;
}
