// The chicken coop and its hen. The hen strolls along one line inside the coop, walks
// to the bowl on its right when it holds corn, eats three portions, walks to the nest
// on its left and lays a box of eggs, then strolls again until the heroine has taken
// them. A hen that sees the heroine taking the eggs runs to the nest and pecks her; a
// pecked heroine leaves without them.
#pragma once

#include <array>

#include "dize/objects/animal.h"

class TPlayer;

class TChicken : public TAnimal {
public:
    static constexpr int animalStateLayingEggs = 101;
    static constexpr int animalStatePeckingPlayer = 102;
    // Pixels per tick.
    static constexpr float walkSpeed = 0.25f;
    static constexpr float runSpeed = 0.27f;
    static constexpr int kLayingMs = 3000;
    static constexpr int kPickUpGuardMs = 300;
    static constexpr int kEatTimeMin = 4000;
    static constexpr int kEatTimeMax = 6000;
    // Goals: the nest, the stroll's two ends, the bowl, the nest at a run.
    static constexpr int goalNest = 0;
    static constexpr int goalLeft = 1;
    static constexpr int goalRight = 2;
    static constexpr int goalBowl = 3;
    static constexpr int goalPeck = 4;
    static constexpr int kGoals = 5;
    static constexpr int kAnimIds = 11;

    QMAnimationRef currentAnim;
    QMAnimationRef animIdleLeft;
    QMAnimationRef animIdleRight;
    QMAnimationRef animWalkLeft;
    QMAnimationRef animWalkRight;
    QMAnimationRef animRunLeft;
    QMAnimationRef animEating;
    QMAnimationRef animHungry;
    QMAnimationRef animLayingEggs;
    QMAnimationRef animPeckingPlayer;
    QMAnimationRef animIdle2Left;
    QMAnimationRef animIdle2Right;
    // By the portions in the bowl, capped at 3.
    std::array<QMImageRef, 4> imgBowl{};
    // By the egg boxes waiting.
    std::array<QMImageRef, 4> imgNest{};
    QMImageRef imgCoop1;
    QMImageRef imgCoop2;
    // The hen's offset from (sx, sy).
    float cx = 0;
    float cy = 0;
    // Portions in the bowl: 0 to 3, or 6 after the food spell.
    int supplyCorn = 0;
    // The feeding click's walk target, right of the coop.
    int deliverX = 0;
    int deliverY = 0;
    int mouseIsAboveFeedingArea = 0;
    // -1 before the first step.
    int currentWalkGoal = -1;
    std::array<int, kGoals> goalX{};
    std::array<int, kGoals> goalY{};
    int isHungry = 0;
    // The laying timer; none until the first laying.
    std::shared_ptr<TAnimation> hatchCounter;
    // The channel of the last peck's sound.
    std::shared_ptr<TGameChannel> peckSound;
    // A short guard after each pick-up; made on the first step.
    std::shared_ptr<TAnimation> gotEggsCounter;

    int Draw() override;
    int GetAppropriatePlayerAction(int flag) override;
    int Logic() override;
    int StartAction(int kind) override;
    int UpdateHarvestPosition() override;
    int ReceivedObject(int product) override;
    int IsMouseAboveFinishedSupply() override;
    int PerformSpecialOperationOnQueueItem(const std::shared_ptr<QMQueueItem>& item) override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;
    int FillUpFood(int amount) override;

    virtual int GetCurrentAnimID();
    virtual int SetAnimFromID(int id);
    int DrawPlankCode() override;
    virtual int DrawPlank();
    virtual int DrawSupplySign();
    virtual int chickenIsAtGoal();
    virtual int LogicPeckingPlayer();
    virtual int LogicIdle();
    virtual int LogicEating();
    virtual int LogicLayingEggs();
    virtual int GetEatTime();
    virtual int StartIdleState(int goal);
    virtual int StartPeckingPlayerState();
    virtual int StartEatingState();
    virtual int StartLayingEggsState();
    virtual int SetAnimation(const QMAnimationRef& anim);
    virtual int FillOneSupply();

private:
    // The heroine when she is taking the eggs here and stands on the egg click's walk
    // target, else none.
    std::shared_ptr<TPlayer> HeroineAtEggs() const;
    bool IsCurrent(std::initializer_list<const QMAnimationRef*> anims) const;
    // One walking step towards the goal in that direction.
    void Walk(bool right);
    bool Highlighted();
};
using TChickenRef = std::shared_ptr<TChicken>;
