// A rodent: a pest that waits unseen for a drawn time, runs in from beyond the left edge
// to a planted crop field and eats the plant. Left alone for 25 seconds it destroys the
// plant and moves on to the nearest field it can attack, or vanishes; the broom and the
// farm cat drive it off the screen. It is no map object: the play controller's list owns
// it, the field, the heroine and the cat only refer to it.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "platform/core/object.h"
#include "platform/io/stream.h"
#include "studio/image_db.h"

class TSoil;

class TRodent : public std::enable_shared_from_this<TRodent> {
public:
    static constexpr int rodentStateWaiting = 0;
    static constexpr int rodentStateIdle = 1;
    static constexpr int rodentStateRunning = 2;
    static constexpr int rodentStateRunOffScreen = 3;
    static constexpr int rodentEatPlantTimer = 25000;
    static constexpr int rodentEatPlantWarning = 10000;
    static constexpr float rodentRunSpeed = 2.3f;
    static constexpr int rodentCatRange = 50;
    // Hints it raises.
    static constexpr int CHECK_RODENT_ARRIVES = 14;
    static constexpr int CHECK_RODENT_DESTROYWARNING = 15;
    // The field marker of the record when the rodent has no field.
    static constexpr int kNoFieldMarker = 88888;
    // The longest wait before a rodent runs in that a level file may give, in ms.
    static constexpr int kMaxWait = 3600000;
    // What Load answers for a rodent that needs its field and came back without it: the
    // play controller leaves it out of the list.
    static constexpr int kLoadedWithoutField = 1;
    // Animation ids of the record.
    static constexpr int animIdRunLeft = 1;
    static constexpr int animIdRunRight = 2;

    virtual ~TRodent() = default;

    float sx = 0;
    float sy = 0;
    // The point it runs to.
    float tx = 0;
    float ty = 0;
    // The tile of the field it eats.
    int mx = 0;
    int my = 0;
    // The field it runs to or eats; none while waiting and fleeing.
    plat::WeakRef<TSoil> targetSoil;
    int rodentState = rodentStateWaiting;
    // The wait in state 0, the eating time in state 1; a fleeing rodent keeps its eating
    // timer as it stood.
    std::shared_ptr<TAnimation> rodentTimer;
    // 1 once the heroine has sent a broom at it; the cat gives up such a quarry.
    int chasedByMiravel = 0;
    int rodentWaitTimeMin = 0;
    int rodentWaitTimeMax = 0;
    QMAnimationRef currentAnim;
    QMAnimationRef animRunLeft;
    QMAnimationRef animRunRight;

    virtual int Init(int shortest, int longest);
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    // 0, or kLoadedWithoutField. A damaged record throws DamagedRecordError.
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int GetCurrentAnimID();
    virtual int SetCurrentAnimBasedOnID(int id);
    virtual int Draw();
    virtual int Logic();
    virtual int LogicWaiting();
    virtual int LogicIdle();
    virtual int LogicRunOffScreen();
    // Leaves the play controller's list, dropping the cat's quarry.
    virtual int KillSelf();
    virtual int LogicRunning();
    virtual int SetAnimation(const QMAnimationRef& anim);
    // Leaves the field it sits in and runs off the farm.
    virtual int SetRunOffScreenState();
    virtual int UpdatedMapLocations();
    // Its place among the play controller's rodents, -1 when it is not there.
    virtual int GetRodentIndex();

    // The field while it is still on the farm, else none.
    std::shared_ptr<TSoil> TargetSoil() const;

private:
    // One step towards (tx, ty); true once it is there.
    bool MoveStep();
    // Runs off along its own row, away from the cat.
    void Flee(float row);
    // Settles on the field and starts eating.
    void Settle(const std::shared_ptr<TSoil>& soil);
    // The nearest field in rings round its tile that it may attack, or none.
    std::shared_ptr<TSoil> FindNextField() const;
};
using TRodentRef = std::shared_ptr<TRodent>;
