// The heroine, Miravel: she takes the player's clicks one at a time from her queue,
// walks to each target (straight, or round the obstacle in her way along its anchor
// points), acts on arrival, waits in an action state until its animation (and for some
// actions a flight) has finished, and takes the next one. At a level's start she steps
// out of a puff of smoke.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dize/action_queue.h"
#include "framework/vectors.h"
#include "platform/core/list.h"
#include "platform/io/stream.h"
#include "studio/image_db.h"

class TEffect;
class TGameChannel;
class TRodent;

class TPlayer {
public:
    static constexpr float playerNormalMoveSpeed = 1.5f;
    static constexpr float playerFastMoveSpeed = 2.0f;
    static constexpr int tileWidth = 2;
    static constexpr int tileHeight = 2;
    static constexpr int width = 50;
    static constexpr int height = 100;
    // From her position down to her feet point.
    static constexpr int collisionModifyY = 50;

    static constexpr int playerStateIdle = 0;
    static constexpr int playerStateRunning = 1;
    static constexpr int playerStateWaitAtCaldron = 2;
    static constexpr int playerStateStealingEggs = 3;
    static constexpr int playerStatePeckeByChicken = 4;
    static constexpr int playerStateScaringRodents = 5;
    static constexpr int playerStateWaveWand = 6;
    static constexpr int playerStateStartHarvesting = 7;
    static constexpr int playerStateWaveWandAtCrates = 8;
    static constexpr int playerStateStirringCaldron = 9;
    static constexpr int playerStateSendWaterBucket = 10;
    static constexpr int playerStateEntrance = 11;
    static constexpr int playerStateShaveSheep = 12;
    static constexpr int playerStateSendBroom = 13;
    static constexpr int playerStateSendPowder = 14;

    using AnchorLink = plat::Ref<plat::TLink<TVector>>;
    using WalkPath = std::vector<AnchorLink>;

    TPlayer();
    virtual ~TPlayer() = default;

    float sx = 0;
    float sy = 0;
    int mx = 0;
    int my = 0;
    int readyForNewAction = 1;
    int abortCurrentQueueItem = 0;
    int playerState = playerStateEntrance;
    int64_t timeOfLastAnimationChange = 0;
    int hasChangedAnimation = 0;
    int isShowingDigPointer = 0;
    int isShowingPlantPointer = 0;
    int isShowingSpellPointer = 0;
    int numCratesToGet = 0;
    std::shared_ptr<TEffect> waitForEffect;
    int caldronObjects = 0;
    QMQueueRef queue;
    // The rodent at whose field she has sent a broom; none once it has left.
    plat::WeakRef<TRodent> isScaringRodent;
    int forceAngleMod = 0;
    int isShowingDeletePointer = 0;
    // The detour being walked: links of the obstacle's anchor list in walking order;
    // none while she walks straight.
    std::shared_ptr<WalkPath> walkPath;
    // The index in walkPath of the anchor she heads for; -1 for none.
    int walkPathNext = -1;
    TMapObjectRef walkPathObj;
    int PlayedRevealSound = 0;
    QMImageRef image;
    QMAnimationRef currentAnim;
    QMAnimationRef animIdle;
    QMAnimationRef animIdleMove;
    QMAnimationRef animWalkDown, animWalkDownLeft, animWalkDownRight, animWalkLeft, animWalkRight,
        animWalkUpLeft, animWalkUpRight, animWalkUp;
    QMAnimationRef animWandFast, animWandSlow;
    QMAnimationRef animStealEggs, animPeckedByChicken, animStirringCaldron;
    QMAnimationRef animIdle2;
    QMAnimationRef animSmoke;

    // Her record in the game file.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    // Start position, every animation and the entrance. A picture missing from the
    // picture database is fatal.
    virtual int Init();
    virtual int SetPositionAsBarn();
    virtual int SetState(int state);
    virtual float GetPlayerMoveSpeed();
    virtual int GetPlayerWandSpeed();
    virtual QMAnimationRef GetPlayerWandAnimation();
    virtual int Logic();
    // Advances only a wand wave (while the round-end window holds the farm).
    virtual int LogicFinishWandAnim();
    virtual int LogicIdle();
    virtual int LogicEntrance();
    virtual int LogicStealEggs();
    virtual int LogicPeckedByChicken();
    virtual int LogicWavingWandAtCrates();
    virtual int LogicWavingWand();
    virtual int LogicStirringCaldron();
    virtual int LogicWaitingAtCaldron();
    // Walking and detours.
    virtual int LogicRunning();
    virtual int WalkTheLine();
    virtual int FindShortestPath(const QMQueueItemRef& item);
    virtual int CanProceedToGoal(const TVector& anchor, const QMQueueItemRef& item,
                                 const TMapObjectRef& obstacle);
    virtual int SetRunningAnimation(float angle);
    // Arrival and actions.
    virtual int StopStirring();
    virtual int StartPeckedByChicken();
    virtual int StartRunning();
    virtual int StartRunningToObject();
    virtual int StartStirringCaldron();
    virtual int StartSendingWaterBucket();
    virtual int StartSendingBroom();
    virtual int StartSendingPowder();
    virtual int ReachedGoal();
    virtual int WalkDoneContinueToNextTask();
    virtual int ReachedObject(const QMQueueItemRef& item);
    virtual int StartEntranceState();
    virtual int StartReachedObjectState();
    virtual int StartWaitingAtCaldron();
    virtual int StartGettingCrates(const QMQueueItemRef& item);
    virtual int StartWaveWandState(int atCrates, const QMQueueItemRef& item);
    virtual int StartStealingEggs();
    virtual int Draw();
    virtual int SetAnimation(const QMAnimationRef& anim, int force);
    // The pointer modes: shovel, seed, spell and delete pointers.
    virtual int CanDigAtLocation(int x, int y);
    virtual int TurnOnDeleteMode();
    virtual int TurnOffDeleteMode();
    virtual int ToggleDigMode();
    virtual int TurnOnDigMode();
    virtual int TurnOffDigMode();
    virtual int TurnOffSowMode();
    virtual int SpellModeTurnOn(int spell);
    virtual int SpellModeTurnOff();
    virtual int TurnOffSpellPointer();
    virtual int ToggleSowing(int seed);
    // The 2 x 2 square under the shovel pointer: white where a field can be dug, red
    // where not.
    int DrawDigPreview();

private:
    // Drops the target she was walking to and idles where she stands.
    void GiveUpTarget();
    // Where her last detour began, and for which target: refused again at the same spot
    // for the same target, the detour has led her round in a circle.
    std::weak_ptr<QMQueueItem> detourItem_;
    float detourX_ = 0;
    float detourY_ = 0;
};
using TPlayerRef = std::shared_ptr<TPlayer>;

// Plays a game sound by name on the next free channel; the channel used, or none.
std::shared_ptr<TGameChannel> PlayFarmSound(const String& name);
