// The farm cat asking for milk, seated on the farm grid where the cat sat: it meows now
// and then until the heroine sends it a milk can from the carry bar (or the food spell
// is cast on it); then the farm cat is satisfied and this object leaves the farm.
#pragma once

#include <memory>

#include "dize/objects/map_object.h"

class TItem;

class TCatObject : public TMapObject {
public:
    static constexpr int objStateAsking = 0;
    static constexpr int objStateMilkOnItsWay = 2;
    // Animation ids of the record.
    static constexpr int animIdIdle = 1;
    static constexpr int animIdMeowing = 2;
    static constexpr int kFirstMeowMs = 1000;
    static constexpr int kBetweenMeowsMs = 8000;
    // Drawn this far right of its place.
    static constexpr float kDrawDX = 5;

    QMAnimationRef currentAnim;
    QMAnimationRef animIdle;
    QMAnimationRef animMeowing;
    // The time until the next meow; none until its first tick.
    std::shared_ptr<TAnimation> meowCounter;
    // The milk can flying to it.
    std::shared_ptr<TItem> associatedItem;

    int Draw() override;
    int GetAppropriatePlayerAction(int) override;
    int Logic() override;
    int StartAction(int) override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;

    virtual int GetCurrentAnimID();
    virtual int SetAnimFromID(int id);
    virtual int LogicWaitingForIncomingProduce();
    // The milk has come: the farm cat is satisfied and this object leaves the farm.
    virtual int ReceivedFood();
    virtual int SetAnimation(const QMAnimationRef& anim);
};
using TCatObjectRef = std::shared_ptr<TCatObject>;
