// The factories of the farm map with the stand-in objects, and the stand-in cat and
// rodent. Each factory runs the common steps every object shares: position and type,
// pictures, footprint, screen place, mask offset, harvest point and depth, then key and
// store. Each goes when its own object lands.
#include "dize/objects/objects_standin.h"

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "framework/game.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

QMImageRef Picture(const char16_t* name) {
    return FactoryPicture(name);
}

struct Shape {
    int type;
    const char16_t* picture;
    const char16_t* mask;
    int width, height;
    float maskx, masky;
    float harvestDX, harvestDY, ppyDY;
};

template <typename T>
std::shared_ptr<T> Build(TDizeMap& map, const Shape& shape, float mx, float my,
                         bool placeOnFootprint = true) {
    auto obj = std::make_shared<T>();
    obj->mx = mx;
    obj->my = my;
    obj->objType = shape.type;
    obj->objState = 0;
    obj->image = Picture(shape.picture);
    obj->imageMask = Picture(shape.mask);
    obj->imgHeight = FactoryPictureHeight(obj->image);
    obj->tileWidth = shape.width;
    obj->tileHeight = shape.height;
    if (placeOnFootprint) {
        obj->sx = map.GetScreenPositionX(mx, obj);
        obj->sy = map.GetScreenPositionY(my, obj);
    }
    obj->maskx = shape.maskx;
    obj->masky = shape.masky;
    if constexpr (std::is_base_of_v<TOffsetObject, T>) {
        obj->harvestDX = shape.harvestDX;
        obj->harvestDY = shape.harvestDY;
        obj->ppyDY = shape.ppyDY;
    }
    return obj;
}

template <typename T>
TMapObjectRef Finish(TDizeMap& map, const std::shared_ptr<T>& obj) {
    obj->UpdateMovement();
    return map.Insert(obj);
}

template <typename T>
TMapObjectRef Standard(TDizeMap& map, const Shape& shape, float mx, float my) {
    return Finish(map, Build<T>(map, shape, mx, my));
}

}  // namespace

int TOffsetObject::UpdateHarvestPosition() {
    harvestX = sx + harvestDX;
    harvestY = sy + harvestDY;
    ppy = sy + ppyDY;
    return 0;
}

int TOffsetObject::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    return 0;
}

int TMagicCloud::Draw() {
    const auto farm = TPlayShell::Farm();
    const bool held = farm && farm->movedObject &&
                      farm->movedObject->objectReference.get() == static_cast<TMapObject*>(this);
    if (held && farm->movedObject->doNotDraw != 0) return 0;
    const bool inTheWay = markAsCrashObject != 0;
    markAsCrashObject = 0;
    CommonDrawCalls();
    if (inTheWay) {
        plat::SetColor(250, 30, 30);
        plat::SetAlpha(0.7f);
    }
    if (image) image->Draw(drawX, drawY);
    if (inTheWay) {
        plat::SetAlpha(1);
        plat::SetColor(255, 255, 255);
    }
    return 0;
}

int TMagicCloud::SetAnimation(const QMAnimationRef& anim) {
    currentAnim = anim;
    return 0;
}

int TMagicCloud::UpdateDrawPosition(float x, float y) {
    drawX = x;
    drawY = y;
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    const auto soil = std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtMapPosition(
        static_cast<int>(mx), static_cast<int>(my), TMapObject::objTypeSoil));
    associatedSoil = soil;
    if (soil) soil->associatedCloud = std::static_pointer_cast<TMagicCloud>(shared_from_this());
    return 0;
}

TMapObjectRef TDizeMap::AddMagicCloud(float mx, float my) {
    auto cloud = Build<TMagicCloud>(
        *this, {15, u"magicCloudIdle.png", nullptr, 2, 2, 0, 0, 0, 0, 0}, mx, my, false);
    if (const auto farm = TPlayShell::Farm()) {
        if (auto under = GetObjectAtMapPosition(farm->mouseMapX, farm->mouseMapY, -1)) {
            cloud->sx = under->sx;
            cloud->sy = under->sy;
        }
    }
    cloud->UpdateMovement();
    cloud->drawX = cloud->sx;
    cloud->drawY = cloud->sy;
    return Finish(*this, cloud);
}

TMapObjectRef TDizeMap::AddCat(float mx, float my) {
    auto cat =
        Build<TCatObject>(*this, {16, u"catidle", nullptr, 1, 1, 0, 0, 0, 0, -11}, mx, my, false);
    if (const auto farm = TPlayShell::Farm(); farm && farm->cat) {
        cat->sx = farm->cat->sx;
        cat->sy = farm->cat->sy;
    }
    return Finish(*this, cat);
}

int TCat::Init() {
    return 0;
}
int TCat::Logic() {
    return 0;
}
int TCat::Draw() {
    return 0;
}
int TCat::UpdatedMapLocations() {
    return 0;
}

int TRodent::Logic() {
    return 0;
}
int TRodent::Draw() {
    return 0;
}
int TRodent::UpdatedMapLocations() {
    return 0;
}
int TRodent::SetRunOffScreenState() {
    targetSoil.reset();
    return 0;
}
