// A cow in its pen: the heroine fills its trough with wheat from the carry bar, it eats
// one portion per eat time, and every third portion puts a milk can on the plank at the
// front of the pen, where its sign flashes until the heroine collects it. Between meals
// it stands, shakes itself now and then and, when hungry, moos.
#pragma once

#include <array>

#include "dize/objects/animal.h"

class TCow : public TAnimal {
public:
    // Animation ids of the record.
    static constexpr int animIdIdle = 1;
    static constexpr int animIdMooing = 2;
    static constexpr int animIdShaking = 3;
    static constexpr int animIdEating = 4;
    // Idle ticks before the next shake or moo.
    static constexpr float kIdleTicks = 2000;
    static constexpr int kEatTimeMin = 6400;
    static constexpr int kEatTimeMax = 9600;

    // By the cans waiting (0 or 1 are drawn; 2 and 3 have no picture).
    std::array<QMImageRef, 4> imgPlank{};
    // By the portions in the trough, capped at 3.
    std::array<QMImageRef, 4> imgTrough{};
    QMImageRef imgFence2;
    QMImageRef imgDirt;
    QMAnimationRef currentAnim;
    QMAnimationRef animIdle;
    QMAnimationRef animMooing;
    QMAnimationRef animShaking;
    QMAnimationRef animEating;
    // Whether a hungry cow's next idle animation is the moo.
    int showMooAnimation = 1;
    // Portions in the trough: 0 to 3, up to 6 after the food spell.
    int supplyWheat = 0;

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
    virtual int GetEatTime();
    virtual int StartIdleState();
    virtual int StartEatingState();
    virtual int SetAnimation(const QMAnimationRef& anim);
    virtual int FillOneSupply();
};
using TCowRef = std::shared_ptr<TCow>;
