// A sheep in its pen: it needs no feeding (its trough is full at every step), eats
// three portions in a row, and then its wool has grown and it waits. The heroine's
// arrival starts the shaving; the wool then lies on the plank until she collects it,
// and the sheep eats again.
#pragma once

#include <array>

#include "dize/objects/animal.h"

class TSheep : public TAnimal {
public:
    // Animation ids of the record.
    static constexpr int animIdEating = 1;
    static constexpr int animIdIdle = 2;
    static constexpr int animIdIdleWoolly = 3;
    static constexpr int animIdHungry = 4;
    static constexpr int animIdShaking = 5;
    static constexpr int animIdShakingWoolly = 6;
    static constexpr int animIdShaving = 7;
    static constexpr int animIdGrowing = 8;
    static constexpr float kIdleTicks = 1000;
    static constexpr int kEatTimeMin = 8000;
    static constexpr int kEatTimeMax = 12000;

    std::array<QMAnimationRef, 1> animEating{};
    // [0] shorn, [1] woolly.
    std::array<QMAnimationRef, 2> animIdle{};
    std::array<QMAnimationRef, 1> animHungry{};
    // [1] stays empty.
    std::array<QMAnimationRef, 2> animShaking{};
    QMAnimationRef currentAnim;
    QMAnimationRef animShaving;
    QMAnimationRef animGrowing;
    QMImageRef imgFence1;
    QMImageRef imgFence2;
    // By the wool waiting; slot 0 has no picture.
    std::array<QMImageRef, 4> imgPlank{};
    QMImageRef imgShears;
    // Set to 3 at the start of every step.
    int supplyWheat = 0;
    int showHungryAnimation = 1;
    // The entry of the idle, hungry and eating lists in use; always 0.
    int woolLevel = 0;

    int Draw() override;
    int GetAppropriatePlayerAction(int flag) override;
    int Logic() override;
    int StartAction(int onSign) override;
    int UpdateHarvestPosition() override;
    int ReceivedObject(int product) override;
    int IsMouseAboveFinishedSupply() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;
    int SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) override;
    int FillUpFood(int amount) override;

    virtual int GetCurrentAnimID();
    virtual int SetAnimFromID(int id);
    int DrawPlankCode() override;
    virtual int DrawPlank();
    virtual int DrawSupplySign();
    virtual int LogicIdle();
    virtual int LogicEating();
    virtual int LogicBeingShaved();
    virtual int LogicWaitingForShave();
    virtual int GetEatTime();
    virtual int StartReadyToShaveState();
    virtual int StartIdleState();
    virtual int StartShavingState();
    virtual int StartEatingState();
    virtual int SetAnimation(const QMAnimationRef& anim);
    virtual int FillOneSupply();

private:
    const QMAnimationRef& IdleAnimation() const;
};
using TSheepRef = std::shared_ptr<TSheep>;
