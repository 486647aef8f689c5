// The stand-in objects' shared pieces, and the common steps every factory shares: position
// and type, pictures, footprint, screen place, mask offset, harvest point and depth, then
// key and store. What stays here goes when the last stand-in object lands.
#include "dize/objects/objects_standin.h"

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/heart.h"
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

