// The peacock: the one farm animal that walks about by itself. It rests, walks to a
// planted crop field and eats there (the field loses a harvest), walks to a free spot,
// asks for water until the heroine sends it a bucket, sheds a feather there and walks off
// to eat again. It walks straight at its goal and round whatever stands in the way along
// the obstacle's ring of anchor points.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dize/objects/animal.h"
#include "framework/vectors.h"
#include "platform/core/list.h"
#include "studio/image_db.h"

class TSoil;

// Walking steps of all peacocks together: every 20th refreshes the farm's depth order.
extern int walkCount;

class TPeacock : public TAnimal {
public:
    using AnchorLink = plat::Ref<plat::TLink<TVector>>;
    using WalkPath = std::vector<AnchorLink>;

    static constexpr int animalStateRest = 101;
    static constexpr int animalStateWalkToPlant = 102;
    static constexpr int animalStateEat = 103;
    static constexpr int animalStateWalkToSheddingPlace = 104;
    static constexpr int animalStateShedFeather = 105;
    static constexpr int animalStateWalkToRestingPlace = 106;
    static constexpr int timeEat = 5000;
    static constexpr int timeShed = 2000;
    static constexpr int timeRestMin = 1000;
    static constexpr int timeRestMax = 5000;
    static constexpr int collisionModifyX = -10;
    static constexpr int ymod = 22;
    static constexpr float WalkSPeed = 0.2f;
    static constexpr int HarvestModifyX = -20;
    static constexpr int HarvestModifyY = 25;
    static constexpr int PeacockPositionRelativeToFeatherX = 28;
    static constexpr int PeacockPositionRelativeToFeatherY = -35;
    // The hint raised when it asks for water.
    static constexpr int CHECK_PEACOCK_WATER = 37;
    // A new picture is shown at most this often while walking.
    static constexpr int kAnimationGateMs = 400;
    // Every this many walking steps the farm's depth order is rebuilt.
    static constexpr int kLayoutEverySteps = 20;
    // Bounds of the free-spot search: candidates in all, and those that landed on an
    // object. Both lie far beyond what a playable farm needs.
    static constexpr int kSpotCandidateCap = 2000;
    static constexpr int kSpotObjectHitCap = 100;
    // Bytes of its record without and with a state timer.
    static constexpr int kRecordSize = 164;
    static constexpr int kRecordSizeWithTimer = 200;

    QMAnimationRef currentAnim;
    QMAnimationRef animWalkUp, animWalkDown, animWalkLeft, animWalkRight, animWalkUpRight,
        animWalkUpLeft, animWalkDownLeft, animWalkDownRight;
    QMAnimationRef animIdle;
    QMAnimationRef animEating;
    QMAnimationRef animLayingFeather;
    QMAnimationRef animFeatherFlying;
    // Resting, eating and shedding; none while walking.
    std::shared_ptr<TAnimation> stateCounter;
    // The walk goal, a foot point.
    float goalx = 0;
    float goaly = 0;
    int hasDrawnThis = 0;
    // Weak: the object may leave the farm while the peacock still points at it.
    plat::WeakRef<TMapObject> drawAfterObject;
    int drawFlag = 0;
    int askForWater = 1;
    int wasJustMoved = 0;
    int previousSheddingPosX = 0;
    int previousSheddingPosY = 0;
    // The rest of a detour, the index of the anchor walked to, and the obstacle.
    std::shared_ptr<WalkPath> walkPath;
    int walkPathNext = -1;
    plat::WeakRef<TMapObject> walkPathObj;
    int collisionModifyY = 35;
    std::int64_t timeOfLastAnimationChange = 0;
    int hasChangedAnimation = 0;
    int hasReachedGoal = 0;
    // An obstacle it passes through: its blocked steps on this object's tiles count as free.
    plat::WeakRef<TMapObject> avoidCrashDetectionWithinObject;
    int walkCountPrivate = 0;

    int Draw() override;
    int GetAppropriatePlayerAction(int fromSign) override;
    int Logic() override;
    int StartAction(int how) override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    // Damaged records (an animation id outside 1-11, a state the peacock cannot be in,
    // a goal that is not a finite number) throw DamagedRecordError.
    int Load(const plat::Ref<plat::Stream>& stream) override;

    // Behaviour.
    virtual int GetCurrentAnimID();
    virtual int SetAnimFromID(int id);
    virtual int LogicAimalStateNeedWater() { return 0; }
    virtual int LogicWaitingForWater();
    virtual int LogicResting();
    virtual int StartWalkToEat();
    virtual int LogicWalkToPlant();
    virtual int LogicEating();
    virtual int StartWalkToShed();
    virtual int LogicWalkToShedding();
    // 1 when it may stay where it stands thirsty, 0 when it set off to another spot.
    virtual int CheckUpdatedPosition();
    virtual int StartShedding();
    virtual int LogicShedding();
    virtual int StartWalkToRest();
    virtual int LogicWalkToRest();
    virtual int StartWalking();
    virtual int StartResting();
    virtual int SetAnimation(const QMAnimationRef& anim);
    virtual float GetPeacockMoveSpeed() { return WalkSPeed; }
    virtual int RestartWalk();

    // Walking and path finding.
    // 0 when the goal itself is blocked (nothing moves), else 1.
    virtual int Walk();
    virtual int calculateDrawOrder();
    virtual int WalkTheLine();
    virtual int FindShortestPath();
    virtual int CanProceedToGoal(const TVector& anchor, const TMapObjectRef& obstacle);
    virtual int SetWalkingAnimation(float angle);
    virtual int ReachedGoal();
    virtual int HasBeenMoved();

    // Goals and water.
    virtual int GetWalk(int nearest, int x, int y, float& goalX, float& goalY, int forShedding);
    virtual std::shared_ptr<TSoil> GetPlant(int nearest, int x, int y);
    virtual int GetNearestWalk(int x, int y, float& goalX, float& goalY);
    virtual int AvoidPeacockCrash(float x, float y);
    virtual int GetRandomWalk(float& goalX, float& goalY, int forShedding);
    // 1 when a feather may lie at the point: no laid feather, object picture or mask there.
    virtual int IsFeatherVisibleOnLocation(int x, int y);
    virtual std::shared_ptr<TSoil> GetRandomPlant();
    virtual std::shared_ptr<TSoil> GetNearestPlant(int x, int y);
    virtual int ProcessWater();
    virtual int GetWaterTime();
    virtual int WaterEmpty() { return 1; }
    virtual int CheckForWater();
    virtual int CheckIfReceivingWater();

    // The foot point every walk and goal test uses.
    float FootX() const { return sx + static_cast<float>(collisionModifyX); }
    float FootY() const { return sy + static_cast<float>(collisionModifyY); }
    // The state timer is over: none, or no longer running.
    bool StateTimerOver() const { return !stateCounter || stateCounter->Active == 0; }

private:
    // Inside a rest search that gave up: no further search starts from it.
    bool searchingRest_ = false;
    bool restSearchGaveUp_ = false;
    // The crop field under the foot point, or none.
    std::shared_ptr<TSoil> FieldUnderFoot();
    // Half the height of the feather picture.
    int FeatherHalfHeight() const;
};
using TPeacockRef = std::shared_ptr<TPeacock>;
