// A customer of the level's orders and its order lines. The running level keeps the
// open customers and hands delivered products to them; the HUD positions, animates and
// draws the same objects.
#pragma once

#include <memory>

#include "platform/core/list.h"
#include "studio/image_db.h"

class TAnimation;
class TLinePosition;

class TCustomerProduct {
public:
    virtual ~TCustomerProduct() = default;
    // Product code; a big product is its code + 100.
    int ContentType = 0;
    // Units still owed, the flying ones included; what the plank shows.
    int Count = 0;
    // Units reserved and still flying to the customer; never above Count.
    int DeleteCount = 0;
    // Where the line's icon was last drawn; the delivery particle aims there.
    float X = 0;
    float Y = 0;
};
using TCustomerProductRef = std::shared_ptr<TCustomerProduct>;

class TCustomer : public std::enable_shared_from_this<TCustomer> {
public:
    static constexpr float FlyDropSpeedIncrease = 0.0175f;
    // A served customer rises this far off the plank in this time; the bar's ends rise
    // with the last ones.
    static constexpr float kRise = -50;
    static constexpr int kRiseMs = 500;

    virtual ~TCustomer() = default;

    float X = 0;
    float Y = 0;
    float DrawX = 0;
    float DrawY = 0;
    float GotoX = -1;
    float GotoY = -1;
    float FaceX = -1;
    float FaceY = -1;
    // 1 start, 2 normal, 3 finished, 4 appear from the box of waiting customers.
    int State = 1;
    // Plank 1 to 3, 0 while waiting.
    int Position = 0;
    std::shared_ptr<TLinePosition> LinePosition;
    std::shared_ptr<TLinePosition> FacePosition;
    int CheckedPosition = 0;
    int RanLogic = 0;
    std::shared_ptr<TAnimation> Animation;
    int HasPlayedStampSound = 0;
    float FlyDropIncrease = 0.1f;
    float FlyCurrentPositionX = 0;
    int FlyBounced = 0;
    // Portrait number, 1 to 13.
    int CharacterImage = 0;
    std::shared_ptr<plat::TList<TCustomerProduct>> ProductList =
        std::make_shared<plat::TList<TCustomerProduct>>();

    // Draws the plank, its contents and, once finished, the stamp; only on a plank.
    virtual int Draw();
    // The new third customer: waits above its plank, drops in while its portrait flies
    // from the box of waiting customers.
    virtual int SetStateAppearFromStack();
    virtual int SetStateNormal();
    // Stamped: the stamp shrinks in, rests, then the plank rises and the customer leaves.
    virtual int SetStateFinished();
    // Rides on the HUD bar while it drops in.
    virtual int SetStateStart();
    virtual int Logic();
    virtual int LogicStart();
    virtual int LogicAppearFromStack();
    // The slide towards GotoX; flag 1 (normal state) settles into the normal state.
    virtual int LogicNormal(int flag);
    virtual int LogicFinished();
    // Reserves one unit of the product in the first line of that exact code that can
    // still take one, sends the delivery particle from (x - 50, y + 60) to the line and
    // answers 1; answers 0 and changes nothing when no line can take it.
    virtual int DecreaseContainer(int contentType, float x, float y);
    // One reserved unit has reached the line: one less flying and one less owed (never
    // below 0); the line goes at 0, and the customer is finished when none is left.
    // Nothing for a line this customer does not hold.
    virtual int UnitArrived(const TCustomerProductRef& line);
};
using TCustomerRef = std::shared_ptr<TCustomer>;

// The order icon of a product code (big products included); none for any other code.
QMImageRef GetContainerIcon(int contentType);
