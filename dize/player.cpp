/*
 * Builds the heroine's animations, steps her state machine once a tick and keeps her record in the
 * game file. Logic takes the front item of her queue when readyForNewAction is set, clears the
 * flag and sets her walking. The item stays at the front through the walk and the action, because
 * the action's code still reads it. The step that ends the action raises the flag again and
 * removes the item, and both must happen or she stalls or repeats the target. Init has to run
 * before Load, which picks among the animations built there.
 */
#include "dize/player.h"

#include <cmath>
#include "framework/animation.h"

#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "platform/core/errors.h"
#include "studio/save_records.h"

namespace {

// A missing picture database counts as a missing picture, so callers can use the result without a
// null check.
QMImageRef NeedPicture(const String& name) {
    QMImageRef record = imdb ? imdb->FindImage(name) : nullptr;
    if (!record) throw plat::RuntimeError(u"The heroine's picture '" + name + u"' was not found");
    return record;
}

// An animation over the strips in order; frames empty means 0 .. count - 1.
QMAnimationRef Build(std::initializer_list<const char16_t*> strips, const FrameList& frames,
                     int count, float seconds) {
    // The list must name at least one strip: the first one creates the animation and is told how
    // many strips there are, and the others are attached to it in order.
    std::vector<QMImageRef> parts;
    for (const char16_t* name : strips) parts.push_back(NeedPicture(name));
    QMAnimationRef anim =
        parts.front()->AddAnimation(frames, count, seconds, static_cast<int>(parts.size()));
    for (size_t i = 1; i < parts.size(); ++i) anim->AddAnimationImage(parts[i]);
    return anim;
}

void PlayOnce(const QMAnimationRef& anim, int leaveActive) {
    anim->admin->Cycle = 0;
    anim->admin->LeaveActive = leaveActive;
}

// The shift is stored on the picture record, not on an animation, so the fast and slow wand waves,
// built from the same strips, need it set only once.
void SetOffset(std::initializer_list<const char16_t*> strips, int x, int y) {
    for (const char16_t* name : strips) {
        const QMImageRef record = NeedPicture(name);
        record->modx = x;
        record->mody = y;
    }
}

// No animation counts as ended, so a state that waits on one cannot hang for lack of it. This asks
// the animation itself, while Finished below reads the flag on its timeline; the wand states use
// that one.
bool Inactive(const QMAnimationRef& anim) {
    return !anim || anim->IsFinished() != 0;
}

bool Finished(const QMAnimationRef& anim) {
    return !anim || !anim->admin || anim->admin->Finished != 0;
}

// Without a running progress the answer is 0, which gives the normal walking speed and the slow
// wand.
int AvailableMagic() {
    const TGameProgress* progress = TGameProgress::Running();
    return progress ? progress->availableMagic : 0;
}

}  // namespace

// Without the sound bank, the named sound, the game or its channels this stays silent and returns
// null, so callers need no check before playing.
std::shared_ptr<TGameChannel> PlayFarmSound(const String& name) {
    const auto sound = sounds ? sounds->Find(name) : nullptr;
    if (!sound || !Game || !Game->Channels) return nullptr;
    return Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
}

TPlayer::TPlayer() : queue(std::make_shared<QMQueue>()) {}

int TPlayer::Init() {
    image = NeedPicture(u"Player");
    queue->Init();
    mx = 10;
    my = 14;
    // For tile 10, 14 this gives sx = 290 + 5 + 29 = 324 and sy = 378 + 18 + 54 - 50 = 400. The
    // last 50 is collisionModifyY, so her feet are at 450.
    sx = static_cast<float>(mx * 29 + 5 + 29);
    sy = static_cast<float>(my * 27 + 18 + 54 - 50);

    animWalkDown = Build({u"playeranimwalkdown1.png"}, nullptr, 21, 0.5f);
    animWalkDownLeft = Build({u"playeranimwalkdownleft1.png"}, nullptr, 21, 0.5f);
    animWalkDownRight = Build({u"playeranimwalkdownright1.png"}, nullptr, 21, 0.5f);
    animWalkUp = Build({u"playeranimwalkup1.png"}, nullptr, 21, 0.5f);
    animWalkUpLeft = Build({u"playeranimwalkupleft1.png"}, nullptr, 21, 0.5f);
    animWalkUpRight = Build({u"playeranimwalkupright1.png"}, nullptr, 21, 0.5f);
    animWalkLeft = Build({u"playeranimwalkleft1.png"}, nullptr, 21, 0.5f);
    animWalkRight = Build({u"playeranimwalkright1.png"}, nullptr, 21, 0.5f);
    animSmoke = Build({u"playeranimsmoke1.png", u"playeranimsmoke2.png", u"playeranimsmoke3.png",
                       u"playeranimsmoke4.png"},
                      nullptr, 41, 1.5f);
    animIdle = Build({u"playeranimidle1.png", u"playeranimidle2.png", u"playeranimidle3.png"},
                     nullptr, 61, 3.0f);
    // Both idle animations must come to an end, since LogicIdle waits for that to swap them.
    PlayOnce(animIdle, 0);
    auto still = plat::New<std::vector<int>>(std::vector<int>{0});
    animIdle2 = Build({u"playeranimidle1.png"}, still, 1, 6.0f);
    PlayOnce(animIdle2, 0);

    const auto wand = {u"playeranimwand1.png", u"playeranimwand2.png", u"playeranimwand3.png",
                       u"playeranimwand4.png"};
    SetOffset(wand, -8, 11);
    animWandFast = Build(wand, nullptr, 61, 0.5f);
    PlayOnce(animWandFast, 0);
    animWandSlow = Build(wand, nullptr, 61, 1.0f);
    PlayOnce(animWandSlow, 1);
    animStealEggs =
        Build({u"playeranimsteal1.png", u"playeranimsteal2.png", u"playeranimsteal3.png"}, nullptr,
              66, 1.82f);
    PlayOnce(animStealEggs, 0);
    // Frames 20 to 24 are left out, which leaves 20 + 38 = 58 frames; the count is taken from the
    // list so the two cannot disagree. The first strip is the one stealing starts with.
    auto pecked = plat::New<std::vector<int>>();
    for (int f = 0; f <= 19; ++f) pecked->push_back(f);
    for (int f = 25; f <= 62; ++f) pecked->push_back(f);
    animPeckedByChicken = Build({u"playeranimsteal1.png", u"playeranimpeckedbychicken1.png",
                                 u"playeranimpeckedbychicken2.png"},
                                pecked, static_cast<int>(pecked->size()), 1.9f);
    PlayOnce(animPeckedByChicken, 0);
    const auto stirring = {u"playeranimstirringcaldron1.png", u"playeranimstirringcaldron2.png",
                           u"playeranimstirringcaldron3.png", u"playeranimstirringcaldron4.png"};
    SetOffset(stirring, 7, -29);
    animStirringCaldron = Build(stirring, nullptr, 40, 1.6f);
    animStirringCaldron->admin->LeaveActive = 1;

    // Comes last because the entrance uses animSmoke and animIdle2, which must be built by then.
    StartEntranceState();
    return 0;
}

// Without a farm, a map or a barn her position stays as it was.
int TPlayer::SetPositionAsBarn() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    const TMapObjectRef barn = farm->map->GetFirstBarnForCat();
    if (!barn) return 0;
    mx = static_cast<int>(barn->mx - static_cast<float>(barn->tileWidth / 2));
    my = static_cast<int>(barn->my + static_cast<float>(barn->tileHeight / 2));
    // With a tileHeight of 4 she is placed 108 - 50 = 58 below the barn's screen y, so her feet
    // are 108 below it. The 50 is again the distance from her position to her feet.
    sx = farm->MapToScreenX(static_cast<int>(barn->mx));
    sy = farm->MapToScreenY(static_cast<int>(barn->my)) +
         static_cast<float>(barn->tileHeight * 27) - 50.0f;
    return 0;
}

int TPlayer::SetState(int state) {
    playerState = state;
    return 0;
}

// Walking speeds up with the first available magic, the wand only with the second: at 1 she walks
// at 2.0 but still waves slowly.
float TPlayer::GetPlayerMoveSpeed() {
    return AvailableMagic() == 0 ? playerNormalMoveSpeed : playerFastMoveSpeed;
}

int TPlayer::GetPlayerWandSpeed() {
    return AvailableMagic() >= 2 ? 1 : 0;
}

QMAnimationRef TPlayer::GetPlayerWandAnimation() {
    return GetPlayerWandSpeed() == 1 ? animWandFast : animWandSlow;
}

int TPlayer::Logic() {
    // The animation advances before the state's step, so that step sees an animation that ends on
    // this tick without waiting for another.
    if (currentAnim) currentAnim->Logic();
    if (readyForNewAction != 0) {
        if (queue->items.empty()) {
            // During the entrance the flag is already set and the queue is empty, so without this
            // test the first tick would turn the entrance into idling. A target queued meanwhile
            // takes the other branch and cuts the entrance short.
            if (playerState != playerStateEntrance) {
                SetState(playerStateIdle);
                // Either idle animation is left running, so that LogicIdle's alternation is not
                // restarted every tick.
                if (currentAnim != animIdle && currentAnim != animIdle2) SetAnimation(animIdle2, 0);
            }
        } else {
            // Lowered until the action is over, so later clicks wait in the queue behind this
            // item.
            readyForNewAction = 0;
            const QMQueueItemRef item = queue->GetFirstItem();
            if (item && item->objectReference) {
                StartRunningToObject();
            } else {
                StartRunning();
            }
        }
    }
    switch (playerState) {
        case playerStateRunning:
            LogicRunning();
            break;
        case playerStateWaveWandAtCrates:
            LogicWavingWandAtCrates();
            break;
        case playerStateWaveWand:
            LogicWavingWand();
            break;
        case playerStateIdle:
            LogicIdle();
            break;
        case playerStateStealingEggs:
            LogicStealEggs();
            break;
        case playerStatePeckeByChicken:
            LogicPeckedByChicken();
            break;
        case playerStateStirringCaldron:
            LogicStirringCaldron();
            break;
        case playerStateEntrance:
            LogicEntrance();
            break;
        // Waiting at the cauldron ends up here: only her animation advances, and she takes no new
        // target until readyForNewAction is raised from elsewhere.
        default:
            break;
    }
    return 0;
}

// Neither the state nor the queue is touched, so a wave that ends here is completed by the next
// call of Logic.
int TPlayer::LogicFinishWandAnim() {
    if (currentAnim && (currentAnim == animWandFast || currentAnim == animWandSlow)) {
        currentAnim->Logic();
    }
    return 0;
}

// Alternates the still picture, held for 6 seconds, with the 3 second idle movement.
int TPlayer::LogicIdle() {
    if (!Inactive(currentAnim)) return 0;
    SetAnimation(currentAnim == animIdle2 ? animIdle : animIdle2, 0);
    return 0;
}

// The smoke decides when the entrance ends. Her own animation is merely restarted if it runs out
// first.
int TPlayer::LogicEntrance() {
    if (animSmoke) {
        animSmoke->Logic();
        if (Inactive(animSmoke)) SetState(playerStateIdle);
    }
    if (currentAnim && Inactive(currentAnim) && currentAnim->admin) currentAnim->admin->Reset();
    // StartEntranceState clears this flag, so the sound is asked for once per entrance; it is set
    // even if nothing could be played.
    if (PlayedRevealSound == 0) {
        PlayFarmSound(u"miravelreveal");
        PlayedRevealSound = 1;
    }
    return 0;
}

// The object's StartAction comes only now, when the animation has ended. A peck before that
// changes the state, and LogicPeckedByChicken then drops the item without it, so a pecked attempt
// takes nothing.
int TPlayer::LogicStealEggs() {
    if (!Inactive(currentAnim)) return 0;
    readyForNewAction = 1;
    if (const QMQueueItemRef item = queue->GetFirstItem(); item && item->objectReference) {
        item->objectReference->StartAction(item->wasMouseAboveFinishedSupply);
    }
    queue->DeleteFirst();
    return 0;
}

int TPlayer::LogicPeckedByChicken() {
    if (!Inactive(currentAnim)) return 0;
    readyForNewAction = 1;
    queue->DeleteFirst();
    return 0;
}

// StartGettingCrates has already called the crates and removed the extra clicks it served, so one
// item is left to delete. A count of -1 is kept as it is.
int TPlayer::LogicWavingWandAtCrates() {
    if (!Finished(currentAnim)) return 0;
    readyForNewAction = 1;
    queue->DeleteFirst();
    if (numCratesToGet != -1) numCratesToGet = 0;
    return 0;
}

// Both the wave and the effect it waits for must be over. If the wave ends first, she stays in
// this state until the effect's done is set.
int TPlayer::LogicWavingWand() {
    if (!Finished(currentAnim)) return 0;
    if (waitForEffect && waitForEffect->done == 0) return 0;
    readyForNewAction = 1;
    queue->DeleteFirst();
    return 0;
}

// Stirring does not end with its animation; StopStirring releases her and removes the item.
int TPlayer::LogicStirringCaldron() {
    return 0;
}

int TPlayer::LogicWaitingAtCaldron() {
    return 0;
}

int TPlayer::Save(const plat::Ref<plat::Stream>& stream) {
    numCratesToGet = 0;
    if (!stream) return 0;
    stream->WriteInt(playerState);
    // Other states store nothing but their number. Load makes the same choice, so a state added
    // here needs its animation chosen there too, and the fields must keep the same order.
    if (playerState != playerStateStirringCaldron && playerState != playerStateStealingEggs &&
        playerState != playerStatePeckeByChicken) {
        return 0;
    }
    stream->WriteFloat(sx);
    stream->WriteFloat(sy);
    stream->WriteInt(mx);
    stream->WriteInt(my);
    stream->WriteInt(readyForNewAction);
    stream->WriteInt(caldronObjects);
    stream->WriteInt(forceAngleMod);
    zqSaveTAnimation(stream.get(), currentAnim ? currentAnim->admin.get() : nullptr);
    return 0;
}

int TPlayer::Load(const plat::Ref<plat::Stream>& stream) {
    numCratesToGet = 0;
    if (!stream) return 0;
    const int state = stream->ReadInt();
    if (state < playerStateIdle || state > playerStateSendPowder) throw DamagedRecordError();
    // For a state that picks no animation the number is only checked, not applied: she keeps the
    // state she had, and reading stops where Save stopped writing.
    QMAnimationRef anim;
    if (state == playerStateStirringCaldron) anim = animStirringCaldron;
    if (state == playerStateStealingEggs) anim = animStealEggs;
    if (state == playerStatePeckeByChicken) anim = animPeckedByChicken;
    if (!anim) return 0;
    // Values go into locals first, so a record refused below leaves her position, state and
    // animation unchanged.
    const float x = stream->ReadFloat();
    const float y = stream->ReadFloat();
    const int tileX = stream->ReadInt();
    const int tileY = stream->ReadInt();
    const int ready = stream->ReadInt();
    const int caldron = stream->ReadInt();
    const int angleMod = stream->ReadInt();
    // Only what saving can write: a place she can stand on (its tile is taken from it as
    // an int), a yes-or-no readiness, one of the three pairs of slots the cauldron takes
    // (or none), and no turn of her own: only the cat turns by a forced step.
    constexpr float kFarthest = 100000.0f;
    const auto TileNear = [](int tile) {
        return tile >= -int(kFarthest) && tile <= int(kFarthest);
    };
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kFarthest ||
        std::fabs(y) > kFarthest || !TileNear(tileX) || !TileNear(tileY) ||
        (ready != 0 && ready != 1) || caldron < 0 || caldron > 3 || angleMod != 0) {
        throw DamagedRecordError();
    }
    const auto timeline = zqLoadTAnimation(stream.get());
    playerState = state;
    sx = x;
    sy = y;
    mx = tileX;
    my = tileY;
    readyForNewAction = ready;
    caldronObjects = caldron;
    forceAngleMod = angleMod;
    currentAnim = anim;
    // A record without a timeline leaves the action's animation ended, so she is
    // released on the next tick.
    currentAnim->admin = timeline ? timeline : std::make_shared<TAnimation>();
    return 0;
}
