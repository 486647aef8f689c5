// The base of the farm's animals (cow, sheep, chicken, peacock): the animal's state,
// its eating and idling timers, the product sign's rectangle, the heart that floats up
// when it is fed, the food spell's hook and the record every animal writes after the
// map object's own. It also holds what the livestock share: sending feed from the carry
// bar, handing a product into it, the landing sound and the plank's flash and hover.
#pragma once

#include <memory>

#include "dize/line_position.h"
#include "dize/objects/map_object.h"
#include "framework/animation.h"
#include "platform/core/object.h"
#include "platform/graphics/graphics.h"

class TItem;
class TGameChannel;

class TAnimal : public TMapObject {
public:
    static constexpr int animalStateIdle = 0;
    static constexpr int animalStateEating = 1;
    static constexpr int animalStateReadyForShave = 2;
    static constexpr int animalStateBeingShaved = 3;
    static constexpr int animalStateReadyForMilking = 4;
    static constexpr int animalStateBeingMilked = 5;
    static constexpr int animalStateNeedWater = 6;
    static constexpr int animalStateWaitingForWater = 7;

    static constexpr int cowEatReq = 3;
    static constexpr int sheepEatReq = 3;
    static constexpr int chickenEatReq = 3;
    static constexpr int cowEatTime = 8000;
    static constexpr int chickenEatTime = 5000;
    static constexpr int sheepEatTime = 10000;
    static constexpr float eatTimeVariance = 0.2f;
    static constexpr int cowWaterTime = 30000;
    static constexpr int sheepWaterTime = 80000;
    static constexpr int peacockWaterTime = 2000;
    static constexpr float animalWaterTimeVariance = 0.2f;
    static constexpr int ANIMATION_HEART_FLOAT_OFFSETY = 50;
    static constexpr int ANIMATION_HEART_FLOAT_LENGTH = 1000;
    static constexpr int ANIMATION_HEART_FLOAT_WAITLENGTH = 6000;

    // Hints the animals raise.
    static constexpr int CHECK_CHICKEN_EGG = 20;
    static constexpr int CHECK_CHICKEN_PECKED = 21;
    static constexpr int CHECK_SHEEP_WOOL = 22;
    static constexpr int CHECK_SHEEP_WOOLPRODUCED = 33;

    // The food spell fills the feed to this.
    static constexpr int kSpellFood = 6;
    // Bytes of the common animal record with both optional timers absent.
    static constexpr int kAnimalRecordSize = 68;

    int animalState = animalStateIdle;
    // No animal runs a production timer; it is saved as absent.
    std::shared_ptr<TAnimation> productionCounter;
    // The timer of one portion; made on the first meal with the animal's eat time and
    // kept, so every later portion lasts as long.
    std::shared_ptr<TAnimation> eatCounter;
    float idleCounter = 0;
    // Where a collected product starts its flight into the carry bar.
    float finishedSupplyX = 0;
    float finishedSupplyY = 0;
    int currentlyEaten = 0;
    std::shared_ptr<TLinePosition> heartAnimation;
    // The water bucket flying here. Weak: the item holds its goal object.
    plat::WeakRef<TItem> associatedWaterItem;
    int playedWaterSound = 0;
    int playedFoodSound = 0;
    // The water cycle's timer: kept in the record, started by nothing on the livestock.
    std::shared_ptr<TAnimation> waterCounter = std::make_shared<TAnimation>();
    // The product sign: left, top, right and bottom edge in screen pixels.
    int FSX = 0;
    int FSY = 0;
    int FSW = 0;
    int FSH = 0;

    // The food spell: the livestock set their feed to the amount.
    virtual int FillUpFood(int) { return 0; }
    // The common animal record; a damaged one throws DamagedRecordError.
    virtual int LoadAnimal(const plat::Ref<plat::Stream>& stream);
    virtual int SaveAnimal(const plat::Ref<plat::Stream>& stream);
    virtual int LogicHeartAnimation();
    virtual int DrawHeartAnimation();
    virtual int StartHeartAnimation(int x, int y);

protected:
    // Where the pen puts the heroine, the product and the depth line, and the sign's
    // edges, as offsets from (sx, sy).
    struct PenLayout {
        float harvestDX, harvestDY, productDX, productDY, ppyDY;
        float signLeft, signTop, signRight, signBottom;
    };
    void PlacePen(const PenLayout& pen);
    // 1 while the pointer is strictly inside the sign's rectangle.
    int PointerOnSign() const;
    // After a box of feed landed: the landing sound, and a heart at (heartX, heartY)
    // unless one floats already.
    void FeedLanded(int heartX, int heartY);
    // Starts the portion timer, made with the drawn eat time on the first meal.
    template <typename EatTime>
    void StartEatCounter(EatTime eatTime) {
        if (!eatCounter) eatCounter = TAnimation::Create(eatTime(), 0, 0, 0, 0);
        eatCounter->Start();
    }
    // One tick of the portion: true when a portion was eaten, which takes it from the
    // feed, counts it and restarts the timer.
    bool PortionEaten(int& feed);
    // Feeding: the bar's slots from the third to the first that hold the product go to
    // the animal while the feed plus what was sent stays below three.
    int SendFeedFromBar(int product, int feed);
    // Collecting: the first free slot takes the product, whose picture drops into it
    // from (fromX, fromY); the slot, or -1 when no slot is free.
    int HandProductToBar(int product, float fromX, float fromY, const QMImageRef& picture);
    // The plank once more in light blending: the flash while nothing hovers, or grey
    // with the three outlines round the sign while the pointer is on it.
    void DrawPlankOverlay(int outlineDX, int outlineDY, int outlineDH);
    // The supply sign at (px, py) with the feed's icon and the portions still wanted for
    // the next product; nothing when none are wanted.
    static void DrawFeedSign(float px, float py, int wanted, const QMImageRef& icon);
    // The plank itself (the class's slot picture at its place).
    virtual int DrawPlankCode() { return 0; }
};
using TAnimalRef = std::shared_ptr<TAnimal>;

// Shared by the animals' steps.
namespace animal {

// "landonmaker" for a good landing, at most once per 500 ms across the whole farm.
void PlayLandingSound();
using ::DrawPicture;
// Makes the animation current and runs it from its start.
void SetAnimation(QMAnimationRef& current, const QMAnimationRef& anim);
// The grey level of the sign's flash now: rising in its first phase, falling in the
// second, -1 in its plain third phase or without a flash.
int FlashGrey(const std::shared_ptr<TAnimation>& flash);
// Draws once more in light blending and grey, then back to white and alpha blending.
template <typename Fn>
void DrawLit(int grey, Fn draw) {
    plat::SetBlend(plat::LIGHTBLEND);
    plat::SetColor(grey, grey, grey);
    draw();
    plat::SetColor(255, 255, 255);
    plat::SetBlend(plat::ALPHABLEND);
}
// The current animation's id and timer; the timer only after a positive id.
void SaveAnimationRecord(plat::Stream& stream, int id, const QMAnimationRef& current);
// After a positive id the saved timer replaces the current animation's; a missing one
// is damage.
void LoadAnimationTimer(plat::Stream& stream, int id, const QMAnimationRef& current);

}  // namespace animal
