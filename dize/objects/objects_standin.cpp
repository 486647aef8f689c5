// The factories of the farm map with the stand-in objects, and the stand-in
// rodent. Each factory runs the common steps every object shares: position and type,
// pictures, footprint, screen place, mask offset, harvest point and depth, then key and
// store. Each goes when its own object lands.
#include "dize/objects/objects_standin.h"

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "framework/game.h"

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

int TCatObject::SetAnimation(const QMAnimationRef& anim) {
    currentAnim = anim;
    if (anim && anim->admin) anim->admin->Reset();
    return 0;
}

int TMagicCloud::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    return 0;
}

int TPeacock::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    return 0;
}

int TPeacock::UpdateHarvestPosition() {
    ppy = sy + 30;
    mx = static_cast<float>((static_cast<int>(sx) - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth);
    my = static_cast<float>((static_cast<int>(sy) - TFarmplay::kFieldTop) / TFarmplay::kTileHeight);
    harvestX = sx - 20;
    harvestY = sy + 25;
    return 0;
}

int TPeacock::CheckUpdatedPosition() {
    const auto farm = TPlayShell::Farm();
    return farm && farm->map && farm->map->IsCrash(harvestX, harvestY) ? 0 : 1;
}

TMapObjectRef TDizeMap::AddIceCreamMaker(float mx, float my) {
    return Standard<TIceCreamMaker>(
        *this, {7, u"objIceCreamMaker", u"objIceCreamMakerMask", 6, 4, 0, 21, -75, -27, 40}, mx,
        my);
}

TMapObjectRef TDizeMap::AddSweaterMaker(float mx, float my) {
    return Standard<TSweaterMaker>(
        *this, {6, u"objSweaterMaker", u"objSweaterMask", 6, 3, 0, 42, -70, -1, 20}, mx, my);
}

TMapObjectRef TDizeMap::AddCaldron(float mx, float my) {
    return Standard<TCaldron>(
        *this, {14, u"objCaldron1.png", u"objCaldronMask", 3, 3, -1, 18, 40, -5, 15}, mx, my);
}

TMapObjectRef TDizeMap::AddPieMaker(float mx, float my) {
    return Standard<TPieMaker>(
        *this, {8, u"objPieMaker", u"objPieMakerMask", 7, 4, 1, 38, -90, -15, 55}, mx, my);
}

TMapObjectRef TDizeMap::AddPeacock(float mx, float my) {
    // The peacock has no walk-mask picture: it never blocks the way.
    return Standard<TPeacock>(*this, {2, u"bird.png", nullptr, 2, 2, 0, 0, 0, 0, 0}, mx, my);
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
    return Finish(*this, cloud);
}

TMapObjectRef TDizeMap::AddFeather(float mx, float my) {
    auto feather =
        Build<TFeather>(*this, {18, u"objfeather.png", nullptr, 2, 1, 0, 0, 0, 0, -30}, mx, my);
    feather->finishedSupply = 1;
    return Finish(*this, feather);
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
