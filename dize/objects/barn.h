// The barn, where finished goods leave the farm: the carry bar's products fly into its
// door, each is scored as it lands (the running orders and their price, or the free
// mode's side quest), a rising "$" sum shows the earnings, the doors and the rooster on
// the roof swing, and three equal animal or machine goods in a row earn a combo.
#pragma once

#include <memory>

#include "dize/line_position.h"
#include "dize/objects/map_object.h"

class TItem;

class TBarn : public TMapObject {
public:
    static constexpr int objStateIdle = 0;
    static constexpr int objStateWaitingForGoods = 2;
    static constexpr int kComboRunLength = 3;
    static constexpr int kComboReward = 50;
    static constexpr int kPointsRise = 150;
    static constexpr int kPointsRiseMs = 1000;

    QMAnimationRef imgDoors;
    QMAnimationRef imgRoosterIdle;
    QMAnimationRef animRoosterSwingFast;
    QMImageRef imageGround;
    QMImageRef imageDoors;
    // The carry-bar item of the latest delivery.
    plat::WeakRef<TItem> associatedItem;
    std::shared_ptr<TLinePosition> getPointsAnimation;
    int getPointsScore = 0;
    int resetAssociatedItemContents = 0;
    int LastReceivedType = 0;
    int LastReceivedCount = 0;

    int Draw() override;
    int DrawSpecial() override;
    int GetAppropriatePlayerAction(int flag) override;
    int Logic() override;
    int LogicSpecialMove() override;
    int StartAction(int how) override;
    int UpdateHarvestPosition() override;
    int ReceivedObject(int product) override;
    int IsMouseAboveFinishedSupply() override { return 0; }
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;

    virtual int DrawNormal();
    virtual int DrawPointsAnimation();
    virtual int DrawTutorialGlow();
    virtual int LogicWaitingForIncomingProduce();
    virtual int StartRoosterSwinging();

    // The rising sum: restarted from the barn with the price added.
    void ShowPoints(int price);
    // No sum rises any more, and the next one starts from nothing.
    void EndPointsDisplay();
};
using TBarnRef = std::shared_ptr<TBarn>;
