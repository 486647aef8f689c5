/*
 * Runs a cloud through a repeating cycle of sleep, flight out, one full circle and flight back.
 * Logic calls one handler per tick according to objState, and each handler sets up the next
 * state's counter or path before switching. The resting point sx, sy stays fixed during the cycle
 * while drawX and drawY move, and rain falls on the field found under a screen point. Both flights
 * share moveCounter, so each must be set up anew by StartFlight. Load rejects records whose path,
 * angle or timers could not come from this cycle, and AddMagicCloud builds the cloud and its
 * strips.
 */
#include "dize/objects/magic_cloud.h"

#include <cmath>
#include <numbers>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/animal.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/object_keys.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/logic_clock.h"
#include "framework/truncation.h"
#include "platform/graphics/graphics.h"
#include "studio/save_records.h"

namespace {

// The flights: pixels per tick, with the speed kept even along the curve.
constexpr float kFlightSpeed = 1.1f;
constexpr float kFadeMs = 5000;
// The two angles are 360 degrees apart, one full turn. At 1.3 degrees per step and a Delta of 1
// the circle takes 277 ticks.
constexpr int kFirstAngle = 135;
constexpr int kLastAngle = 495;
// The circle starts and ends this far right of and above the resting point.
constexpr float kCircleCorner = 40.6f;
// The rain is drawn this far right of the cloud.
constexpr float kRainDX = 15;
// The probe under the circling cloud.
constexpr float kProbeDY = 10;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A path the cloud could have set up: finite points on and around the farm, flags 0 or
// 1, and while it flies a forward path with a speed that lands it.
void CheckPath(const TBezier& path, bool flying) {
    for (float v :
         {path.ax, path.ay, path.bx, path.by, path.cx, path.cy, path.dx, path.dy, path.x, path.y}) {
        // The finiteness test is needed beside the range test, because a NaN compares false with
        // any limit and would slip through.
        if (!std::isfinite(v) || std::fabs(v) > kFarthestPlace) throw DamagedRecordError();
    }
    for (float v : {path.t, path.baseSpeed, path.currSpeed}) {
        if (!std::isfinite(v)) throw DamagedRecordError();
    }
    for (int flag : {path.speedCorr, path.goBackward, path.reset}) {
        if (flag != 0 && flag != 1) throw DamagedRecordError();
    }
    // Direction and speed matter only while the cloud follows the path. A sleeping or circling
    // cloud may hold an unused path with speed 0.
    if (flying && (path.goBackward != 0 || path.baseSpeed <= 0)) throw DamagedRecordError();
}

}  // namespace

// The radius follows from the corner where the circle starts: 40.6 / sin(135°) is about 57.4. At
// that angle the cloud is then 40.6 right of and 40.6 above the resting point.
TMagicCloud::TMagicCloud()
    : hypotenuse(static_cast<float>(kCircleCorner / std::sin(Radians(kFirstAngle)))) {}

int TMagicCloud::SetAnimation(const QMAnimationRef& anim) {
    animal::SetAnimation(currentAnim, anim);
    return 0;
}

// Strips are told apart by identity, so currentAnim must be one of the cloud's own two. Anything
// else gives 0.
int TMagicCloud::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    if (currentAnim == animIdle) return animIdIdle;
    if (currentAnim == animWatering) return animIdWatering;
    return 0;
}

// Load uses this to pick the strip before reading the animation's timer. An id other than the two
// known ones leaves the cloud without a strip, and Draw then shows nothing.
int TMagicCloud::SetAnimFromID(int id) {
    switch (id) {
        case animIdIdle:
            currentAnim = animIdle;
            break;
        case animIdWatering:
            currentAnim = animWatering;
            break;
        default:
            currentAnim = nullptr;
            break;
    }
    return 0;
}

// The arguments move only the picture; the field is looked up by the grid place mx, my. The cloud
// must already be held by a shared_ptr, because shared_from_this throws otherwise.
int TMagicCloud::UpdateDrawPosition(float x, float y) {
    drawX = x;
    drawY = y;
    // The link runs both ways, so the old field's side is cleared before the new one is set.
    // Otherwise a field the cloud has left would still name it.
    if (const auto old = associatedSoil.lock()) old->associatedCloud.reset();
    associatedSoil.reset();
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    const auto soil = std::dynamic_pointer_cast<TSoil>(
        farm->map->GetObjectAtMapPosition(TruncateToInt32(mx), TruncateToInt32(my), objTypeSoil));
    if (soil) {
        associatedSoil = soil;
        soil->associatedCloud = std::static_pointer_cast<TMagicCloud>(shared_from_this());
    }
    return 0;
}

int TMagicCloud::Logic() {
    CommonLogicCalls();
    if (currentAnim) currentAnim->Logic();
    // A handler that changes objState takes effect on the next tick, so two states never run in
    // the same tick.
    switch (objState) {
        case cloudStateNormal:
            LogicNormal();
            break;
        case cloudStateWatering:
            LogicWatering();
            break;
        case cloudStateMoveBackToSleep:
            LogicMoveToSleep();
            break;
        case cloudStateMoveToWatering:
            LogicMoveToWatering();
            break;
        default:
            break;
    }
    return 0;
}

void TMagicCloud::StartFlight(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                              float dy) {
    // Init receives zeros for the points and sets the speed, so the real points have to be
    // assigned after it.
    moveCounter->Init(0, 0, 0, 0, 0, 0, 0, 0, kFlightSpeed, 1, 0, 0);
    moveCounter->ax = ax;
    moveCounter->ay = ay;
    moveCounter->bx = bx;
    moveCounter->by = by;
    moveCounter->cx = cx;
    moveCounter->cy = cy;
    moveCounter->dx = dx;
    moveCounter->dy = dy;
}

int TMagicCloud::LogicNormal() {
    if (!wateringCounter) {
        wateringCounter = TAnimation::Create(0, 0, 0, 0, 0);
        wateringCounter->Start();
    }
    wateringCounter->Manage();
    // An inactive counter means the sleep is over. A new cloud's counter has never been started,
    // which is why it leaves on its first tick instead of sleeping first.
    if (wateringCounter->Active == 0) {
        objState = cloudStateMoveToWatering;
        SetAnimation(animWatering);
        const float y = static_cast<float>(movePositionYModify);
        // The path begins movePositionYModify (35) below the resting point and ends near the
        // circle's upper right corner. The offset goes with the change to the watering strip;
        // LogicMoveToSleep takes it off again.
        StartFlight(sx, sy + y, sx + 29, sy - 16.2f, sx + 34.8f, sy - 32.4f, sx + kCircleCorner,
                    sy - 37.8f);
        // Stopping the fade here makes the next sleep start it from the beginning, so the cloud
        // wakes opaque and fades anew.
        if (alphaCOunter) alphaCOunter->Active = 0;
        PlayFarmSound(u"cloud");
        return 0;
    }
    if (!alphaCOunter) alphaCOunter = std::make_shared<TAnimation>();
    if (alphaCOunter->Active == 0) {
        // The length is set once, while it is still zero. Later sleeps keep it and just reset the
        // counter.
        if (alphaCOunter->Length[0] == 0) alphaCOunter->Init(int(kFadeMs), 1, 0, 0, 0);
        alphaCOunter->Reset();
    }
    alphaCOunter->Manage();
    return 0;
}

void TMagicCloud::WaterSilently(float x, float y) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return;
    const auto soil = std::dynamic_pointer_cast<TSoil>(
        farm->map->GetObjectAtMapPosition(farm->ScreenToMapX(TruncateToInt32(x)),
                                          farm->ScreenToMapY(TruncateToInt32(y)), objTypeSoil));
    // The cloud stays over one field for many ticks. Skipping a field that is already being
    // watered keeps it from being handed water on each of them.
    if (!soil || soil->objState == TSoil::objStateBeingWatered) return;
    // The flag belongs to the field, not to this call, so it is raised again right after the
    // delivery. Left at 0 it would also silence later deliveries by others.
    soil->ShouldPlaySound = 0;
    soil->ReceivedObject(103);
    soil->ShouldPlaySound = 1;
}

int TMagicCloud::LogicMoveToWatering() {
    moveCounter->MovePoint(drawX, drawY);
    // The start angle must be set together with the state, since LogicWatering goes on from
    // whatever angleCounter holds.
    if (moveCounter->IsFinished() != 0) {
        objState = cloudStateWatering;
        angleCounter = kFirstAngle;
    }
    // Its own field is watered as it takes off.
    WaterSilently(sx, sy);
    return 0;
}

int TMagicCloud::LogicWatering() {
    // The angle may overshoot the end by one step. With a Delta of 1, 494.5 becomes 495.8, and the
    // next tick takes the other branch and prepares the flight back.
    if (angleCounter < kLastAngle) {
        angleCounter += angleIncrease * Delta;
        // The position is recomputed further down, so the rain falls where the cloud was drawn on
        // the previous tick.
        WaterSilently(drawX, drawY + kProbeDY);
    } else {
        objState = cloudStateMoveBackToSleep;
        SetAnimation(animWatering);
        const float y = static_cast<float>(movePositionYModify);
        StartFlight(sx + kCircleCorner, sy - 37.8f, sx + 29, sy - 37.8f, sx + 23.2f, sy - 54, sx,
                    sy + y);
    }
    // Sine drives x and cosine drives y, so angle 0 points down the screen. From 135 degrees,
    // upper right, the cloud passes the top at 180 and goes on to the left.
    drawX = sx + hypotenuse * static_cast<float>(std::sin(Radians(angleCounter)));
    drawY = sy + hypotenuse * static_cast<float>(std::cos(Radians(angleCounter)));
    return 0;
}

int TMagicCloud::LogicMoveToSleep() {
    moveCounter->MovePoint(drawX, drawY);
    if (moveCounter->IsFinished() == 0) return 0;
    // The flight ends 35 below the resting point, which suits the watering strip. With sy at 200
    // it lands at 235, and taking 35 off puts the idle strip back at 200.
    drawY -= static_cast<float>(movePositionYModify);
    objState = cloudStateNormal;
    if (!wateringCounter) wateringCounter = std::make_shared<TAnimation>();
    // Unlike a new cloud's counter, this one gets a length and a Reset, so LogicNormal sees it
    // active and the cloud sleeps before it leaves again.
    wateringCounter->Init(TimeBeforeWatering, 0, 0, 0, 0);
    wateringCounter->Reset();
    SetAnimation(animIdle);
    return 0;
}

int TMagicCloud::Draw() {
    const auto farm = TPlayShell::Farm();
    // True while the farm is moving this very cloud. The cast gives both pointers the same base
    // type for the comparison.
    const bool held = farm && farm->movedObject &&
                      farm->movedObject->objectReference.get() == static_cast<TMapObject*>(this);
    if (held && farm->movedObject->doNotDraw != 0) return 0;
    CommonDrawCalls();
    if (!currentAnim) return 0;
    if (markAsCrashObject != 0) {
        plat::SetColor(250, 30, 30);
        plat::SetAlpha(0.7f);
        currentAnim->Draw(drawX, drawY);
        // The mark lasts for one drawing. Whoever finds the collision has to set it again for each
        // frame that should show the red tint.
        markAsCrashObject = 0;
        plat::SetAlpha(1);
        plat::SetColor(255, 255, 255);
    } else if (currentAnim == animWatering) {
        currentAnim->Draw(drawX + kRainDX, drawY);
    } else {
        const bool deleting = farm && farm->player && farm->player->isShowingDeletePointer != 0;
        if (!held && !deleting) {
            // Opacity runs from 1 at r = 0 through 0.75 at r = 0.5 to 0.5 at r = 1, where it
            // stays. A cloud being held, or any sleeping cloud while the delete pointer shows,
            // skips the fade so that it can be seen clearly.
            const float r = alphaCOunter ? alphaCOunter->GetRatioInv() : 1.0f;
            plat::SetAlpha((2 - r) / 2);
        }
        currentAnim->Draw(drawX, drawY);
        plat::SetAlpha(1);
    }
    return 0;
}

// Load reads these fields in the same order, so a change here needs the same change there. The
// strip is stored as an id because a pointer means nothing in a record.
int TMagicCloud::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    moveCounter->Save(*stream);
    zqSaveTAnimation(stream.get(), wateringCounter.get());
    zqSaveTAnimation(stream.get(), alphaCOunter.get());
    stream->WriteFloat(angleCounter);
    stream->WriteFloat(drawX);
    stream->WriteFloat(drawY);
    stream->WriteFloat(hypotenuse);
    animal::SaveAnimationRecord(*stream, GetCurrentAnimID(), currentAnim);
    // The field by its present key; one that has left the farm is none.
    objectkeys::WriteLink(*stream, associatedSoil.lock());
    return 0;
}

// The two strips must exist before this is called, since SetAnimFromID picks one of them and the
// animation timer is loaded with it.
int TMagicCloud::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    // A cloud makes no products, so any waiting supply marks the record as damaged, as does a
    // state outside 0 to 3.
    if (objState < cloudStateNormal || objState > cloudStateMoveToWatering || finishedSupply != 0)
        throw DamagedRecordError();
    moveCounter->Load(*stream);
    CheckPath(*moveCounter,
              objState == cloudStateMoveToWatering || objState == cloudStateMoveBackToSleep);
    // A record this game writes always holds both timers.
    wateringCounter = zqLoadTAnimation(stream.get());
    alphaCOunter = zqLoadTAnimation(stream.get());
    if (!wateringCounter || !alphaCOunter) throw DamagedRecordError();
    // The check below allows two steps past the end, up to 497.6 degrees, because a saved angle
    // may already have overshot 495.
    angleCounter = ReadFiniteFloat(*stream);
    // Mid-circle the angle runs from the first to just past the last; further off the
    // circle would never end.
    if (objState == cloudStateWatering &&
        (angleCounter < kFirstAngle || angleCounter > kLastAngle + 2 * angleIncrease))
        throw DamagedRecordError();
    drawX = ReadPlace(*stream);
    drawY = ReadPlace(*stream);
    hypotenuse = ReadPlace(*stream);
    const int id = ReadIntInRange(*stream, animIdIdle, animIdWatering);
    SetAnimFromID(id);
    animal::LoadAnimationTimer(*stream, id, currentAnim);
    associatedSoil.reset();
    if (String key; objectkeys::ReadLink(*stream, key)) {
        // The key may lead to nothing or to another kind of object. Either way the cloud is loaded
        // without a field instead of being refused.
        const auto obj = objectkeys::Find(key);
        if (obj && obj->objType == objTypeSoil)
            associatedSoil = std::dynamic_pointer_cast<TSoil>(obj);
    }
    return 0;
}

TMapObjectRef TDizeMap::AddMagicCloud(float mx, float my) {
    auto cloud = std::make_shared<TMagicCloud>();
    cloud->mx = mx;
    cloud->my = my;
    cloud->objType = TMapObject::objTypeMagicCloud;
    cloud->objState = TMagicCloud::cloudStateNormal;
    cloud->animIdle = Strips({u"magicCloudIdle.png"}, nullptr, 1, 1.0f, 1, 1, false);
    const auto rain = {u"magicCloudRain1.png", u"magicCloudRain2.png"};
    SetOffset(rain, 20, 0);
    cloud->animWatering = Strips(rain, nullptr, 51, 0.6f, 1, 1, false);
    // A picture record of its own over the idle strip's graphics.
    if (const QMImageRef idle = FactoryPicture(u"magicCloudIdle.png")) {
        FactoryPictureHeight(idle);
        cloud->image = std::make_shared<QMImage>(*idle);
    }
    cloud->imgHeight = FactoryPictureHeight(cloud->image);
    cloud->tileWidth = 2;
    cloud->tileHeight = 2;
    cloud->SetAnimation(cloud->animIdle);
    // On the field the spell was cast on: the object under the pointer.
    if (const auto farm = TPlayShell::Farm()) {
        // The type -1 accepts any object, and its screen position becomes the resting point. With
        // nothing under the pointer sx and sy keep the values they have.
        if (const auto under = GetObjectAtMapPosition(farm->mouseMapX, farm->mouseMapY, -1)) {
            cloud->sx = under->sx;
            cloud->sy = under->sy;
        }
    }
    cloud->UpdateMovement();
    // Follows UpdateMovement so that it uses the final sx and sy. It also links the cloud with the
    // field at mx, my, which works before Insert because cloud is already a shared_ptr.
    cloud->UpdateDrawPosition(cloud->sx, cloud->sy);
    return Insert(cloud);
}
