// The magic cloud the cloud spell puts on a crop field. It takes off at once, raining on
// its own field, circles its resting point raining on every field beneath it, flies
// back and sleeps 40 seconds over its field, fading to half transparency, before the
// next flight. It waters silently and never needs the heroine.
#pragma once

#include <memory>

#include "dize/objects/map_object.h"
#include "studio/bezier.h"

class TSoil;

class TMagicCloud : public TMapObject {
public:
    static constexpr int cloudStateNormal = 0;
    static constexpr int cloudStateWatering = 1;
    static constexpr int cloudStateMoveBackToSleep = 2;
    static constexpr int cloudStateMoveToWatering = 3;
    static constexpr int TimeBeforeWatering = 40000;
    static constexpr float angleIncrease = 1.3f;
    static constexpr int movePositionYModify = 35;
    // Animation ids of the record.
    static constexpr int animIdIdle = 1;
    static constexpr int animIdWatering = 2;

    QMAnimationRef animIdle;
    QMAnimationRef animWatering;
    QMAnimationRef currentAnim;
    // The flight out or back.
    std::shared_ptr<TBezier> moveCounter = std::make_shared<TBezier>();
    // The time left before the next flight.
    std::shared_ptr<TAnimation> wateringCounter = std::make_shared<TAnimation>();
    float angleCounter = 0;
    // Where the cloud is drawn; it flies apart from its place on the grid.
    float drawX = 0;
    float drawY = 0;
    // The radius of its circle.
    float hypotenuse;
    // The field it stands on, none once the field has gone.
    plat::WeakRef<TSoil> associatedSoil;
    // The sleeping cloud's fade.
    std::shared_ptr<TAnimation> alphaCOunter = std::make_shared<TAnimation>();

    TMagicCloud();

    int Draw() override;
    int Logic() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;

    virtual int GetCurrentAnimID();
    virtual int SetAnimFromID(int id);
    virtual int SetAnimation(const QMAnimationRef& anim);
    virtual int LogicNormal();
    virtual int LogicWatering();
    virtual int LogicMoveToWatering();
    virtual int LogicMoveToSleep();
    // Draws at (x, y) and links the cloud with the crop field on its tile.
    virtual int UpdateDrawPosition(float x, float y);

private:
    // Hands water to the crop field on the tile under the screen point, without the
    // splash, unless it is being watered already.
    void WaterSilently(float x, float y);
    void StartFlight(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                     float dy);
};
using TMagicCloudRef = std::shared_ptr<TMagicCloud>;
