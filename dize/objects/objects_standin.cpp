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
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    return 0;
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

TMapObjectRef TDizeMap::AddCow(float mx, float my) {
    return Standard<TCow>(*this, {3, u"objCowIdle", u"objCowMask", 7, 5, 0, -3, -80, -50, 9}, mx,
                          my);
}

TMapObjectRef TDizeMap::AddChicken(float mx, float my) {
    return Standard<TChicken>(
        *this, {5, u"objChickenCoop1", u"objChickenMask", 9, 2, 0, 25, -127, 25, 0}, mx, my);
}

TMapObjectRef TDizeMap::AddSheep(float mx, float my) {
    return Standard<TSheep>(
        *this, {4, u"objSheepFence1", u"objSheepMask", 5, 4, 0, 52, -67, -5, 25}, mx, my);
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

TMapObjectRef TDizeMap::AddCat(float mx, float my) {
    auto cat =
        Build<TCatObject>(*this, {16, u"catidle", nullptr, 1, 1, 0, 0, 0, 0, -11}, mx, my, false);
    if (const auto farm = TPlayShell::Farm(); farm && farm->cat) {
        cat->sx = farm->cat->sx;
        cat->sy = farm->cat->sy;
    }
    return Finish(*this, cat);
}

// The animal base as far as the peacock uses it: the heart, the common record.
int TAnimal::StartHeartAnimation(int x, int y) {
    heartAnimation = std::make_shared<TLinePosition>();
    heartAnimation->Start(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x),
                          static_cast<float>(y - ANIMATION_HEART_FLOAT_OFFSETY),
                          ANIMATION_HEART_FLOAT_LENGTH, ANIMATION_HEART_FLOAT_WAITLENGTH, 0, 0, 0,
                          0);
    return 0;
}

int TAnimal::LogicHeartAnimation() {
    if (!heartAnimation) return 0;
    heartAnimation->Manage();
    if (heartAnimation->IsFinished() != 0) heartAnimation.reset();
    return 0;
}

int TAnimal::DrawHeartAnimation() {
    const float before = plat::GetAlpha();
    if (heartAnimation && heartAnimation->Animation &&
        heartAnimation->Animation->CurrentPhase == 0 && imgs && imgs->heart) {
        const float r = heartAnimation->Animation->GetRatioInv();
        if (r > 0.5f) plat::SetAlpha(1.0f - (r - 0.5f) * 2.0f);
        const float x = heartAnimation->StartX + (heartAnimation->EndX - heartAnimation->StartX) * r;
        const float y = heartAnimation->StartY + (heartAnimation->EndY - heartAnimation->StartY) * r;
        imgs->heart->Draw(x, y);
    }
    plat::SetAlpha(before);
    return 0;
}

int TAnimal::SaveAnimal(const plat::Ref<plat::Stream>& stream) {
    stream->WriteInt(animalState);
    zqSaveTAnimation(stream.get(), productionCounter.get());
    zqSaveTAnimation(stream.get(), eatCounter.get());
    stream->WriteFloat(idleCounter);
    stream->WriteFloat(finishedSupplyX);
    stream->WriteFloat(finishedSupplyY);
    stream->WriteFloat(static_cast<float>(currentlyEaten));
    zqSaveTAnimation(stream.get(), waterCounter.get());
    return 0;
}

int TAnimal::LoadAnimal(const plat::Ref<plat::Stream>& stream) {
    // Each animal checks the states its own machine knows.
    animalState = stream->ReadInt();
    productionCounter = zqLoadTAnimation(stream.get());
    eatCounter = zqLoadTAnimation(stream.get());
    idleCounter = ReadFiniteFloat(*stream);
    finishedSupplyX = ReadFiniteFloat(*stream);
    finishedSupplyY = ReadFiniteFloat(*stream);
    const float eaten = ReadFiniteFloat(*stream);
    if (eaten < 0 || eaten > 1000) throw DamagedRecordError();
    currentlyEaten = static_cast<int>(eaten);
    waterCounter = zqLoadTAnimation(stream.get());
    // Every record the game writes holds one; an idle one stands in for a missing one.
    if (!waterCounter) waterCounter = std::make_shared<TAnimation>();
    return 0;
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
