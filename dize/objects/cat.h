// The farm cat: a free creature that lives at the barn, not an object of the grid. It
// idles at a barn corner (preening every other time), walks to the next corner, chases
// any rodent it sees eating a crop round whatever stands in the way, waits off screen
// when the rodent has fled and runs back, and now and then wants milk: the waiting cat
// on the map then takes its place until a can arrives and a heart rises over it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dize/line_position.h"
#include "dize/objects/map_object.h"
#include "framework/animation.h"
#include "framework/vectors.h"
#include "platform/core/list.h"
#include "platform/core/object.h"
#include "platform/io/stream.h"
#include "studio/image_db.h"

class TRodent;
class TBarn;

class TCat {
public:
    static constexpr int ANIMATION_HEART_FLOAT_OFFSETY = 50;
    static constexpr int ANIMATION_HEART_FLOAT_LENGTH = 1000;
    static constexpr int ANIMATION_HEART_FLOAT_WAITLENGTH = 6000;
    static constexpr int MODIFY_X = 5;
    static constexpr int MODIFY_Y = 0;
    static constexpr int CAT_MILK_WAIT_TIME_MIN = 780000;
    static constexpr int CAT_MILK_WAIT_TIME_MAX = 1320000;
    static constexpr int CAT_IDLE_TIME_MIN = 45000;
    static constexpr int CAT_IDLE_TIME_MAX = 70000;
    static constexpr float CAT_WALK_SPEED = 0.5f;
    static constexpr float CAT_RUN_SPEED = 2.0f;
    static constexpr int ymod = 16;
    static constexpr int catStateIdle = 0;
    static constexpr int catStateWalking = 1;
    static constexpr int catStateRunning = 2;
    static constexpr int catStateNoticedRodent = 3;
    static constexpr int catStateWantsMilk = 4;
    static constexpr int catStateWaitOutsideScreen = 5;
    static constexpr int CAT_WAIT_OUTSIDE_SCREEN_TIME = 5000;
    // The hint about the hungry cat.
    static constexpr int CHECK_CAT_FOOD = 19;
    // Ids of the animations in the record: 1..8 walking, 9..16 running, 17 preening.
    static constexpr int kAnimationCount = 17;
    // The direction animation changes at most this often (ms).
    static constexpr int kAnimationGateMs = 400;

    using AnchorLink = plat::Ref<plat::TLink<TVector>>;
    // The detour: links of the obstacle's anchor ring, weak so that a ring dropped with
    // its object ends the detour instead of being kept alive by it.
    using WalkPath = std::vector<plat::WeakRef<plat::TLink<TVector>>>;

    virtual ~TCat() = default;

    float sx = 0;
    float sy = 0;
    float tx = 0;
    float ty = 0;
    int catState = catStateIdle;
    std::shared_ptr<TAnimation> catTimer;
    QMAnimationRef currentAnim;
    QMImageRef image;
    std::shared_ptr<TAnimation> rodentCounter = std::make_shared<TAnimation>();
    // Owned by the play controller's rodent list; a rodent leaving the farm clears it.
    plat::WeakRef<TRodent> rodentTarget;
    std::shared_ptr<TAnimation> wantMilkWaitCounter;
    int hasChangedAnimation = 0;
    int currentBarnCorner = 0;
    // The map object it must be drawn in front of, or none.
    plat::WeakRef<TMapObject> drawAfterObject;
    int lastBarnCorner = 0;
    int currentBarnMX = 0;
    int currentBarnMY = 0;
    // 0 once no barn was found: it then neither thinks nor is drawn.
    int active = 1;
    int catStatePrevious = catStateIdle;
    std::shared_ptr<WalkPath> walkPath;
    // The index in walkPath of the anchor it runs to.
    int walkPathNext = -1;
    plat::WeakRef<TMapObject> walkPathObj;
    std::shared_ptr<TLinePosition> heartAnimation;
    int doPreenAnimation = 1;
    float previousAngle = 0;
    int64_t timeOfLastAnimationChange = 0;
    int collisionModifyY = ymod;
    int forceAngleMod = 0;
    int runningBackToBarn = 0;
    // Walking, in id order 1..8: down, down-left, down-right, left, right, up-left,
    // up-right, up; running likewise, ids 9..16.
    std::array<QMAnimationRef, 8> animWalk;
    std::array<QMAnimationRef, 8> animRun;
    QMAnimationRef animPreen;

    virtual int Init();
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    // A damaged record throws DamagedRecordError.
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int GetCurrentAnimID();
    virtual int SetCurrentAnimBasedOnID(int id);
    virtual int Draw();
    virtual int GetRandomPosition(float& x, float& y);
    virtual int GetCornerPosition(float& x, float& y, const TMapObject& barn, int corner);
    virtual int Logic();
    virtual int LogicWantsMilk() { return 0; }
    virtual int LogicWaitForMilk();
    virtual int CheckForRodent();
    virtual int LogicNoticedRodent();
    virtual int LogicIdle();
    virtual int LogicWalking();
    virtual int calculateDrawOrder();
    virtual int LogicRunning();
    virtual int WalkTheLine();
    virtual int FindShortestPath();
    virtual int CanProceedToGoal(const TVector& anchor, const TMapObject& obstacle);
    virtual int WalkingReachedGoal();
    virtual int LogicWaitOutsideScreen();
    virtual int RunningReachedGoal();
    virtual int SetAnimation(const QMAnimationRef& anim);
    virtual int SetStateIdle();
    virtual int SetStateWalking(int x, int y);
    virtual int SetStateRunning(int x, int y, int back);
    virtual int SetWalkingAnimation(float angle);
    virtual int SetRunningAnimation(float angle);
    virtual int UpdatedMapLocations();
    virtual int LogicHeartAnimation();
    virtual int DrawHeartAnimation();
    virtual int StartHeartAnimation(int x, int y);

    // The side a blocked walk turns to for the corner pair (-1 anticlockwise, +1
    // clockwise), 0 for a pair the corner cycle never makes.
    static int TurningSide(int from, int to);

private:
    std::shared_ptr<TRodent> Quarry() const;
    void DropDetour();
    // The direction animation of the set for the angle, under the 400 ms gate.
    void ChooseDirection(float angle, const std::array<QMAnimationRef, 8>& set);
};
using TCatRef = std::shared_ptr<TCat>;
