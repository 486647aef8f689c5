// The factories of the crop field, the barn and the supply stands. Each runs the steps
// every object shares: position and type, pictures, its animations, picture height,
// footprint, screen place, mask offset, walk target and depth, anchors, then key and
// store.
#include <initializer_list>
#include <utility>
#include <vector>

#include "dize/dize_map.h"
#include "dize/objects/barn.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/supply_stands.h"

// Gives null, not an error, when there is no image database or no name. The factories store the
// result unchecked, so a picture member of an object can be null.
QMImageRef FactoryPicture(const char16_t* name) {
    return imdb && name ? imdb->FindImage(name) : nullptr;
}

// A record can exist before its pixels do, so the picture is loaded here on demand. A missing
// record, a missing database or a load that yields no image all give 0.
int FactoryPictureHeight(const QMImageRef& record) {
    if (!record) return 0;
    if (!record->image && imdb) imdb->Load(record);
    return record->image ? record->image->h : 0;
}

// The picture of the first name creates the animation and the others are appended in list order,
// so the order of the names matters. The list must hold at least one name, because its first
// element is read unchecked. When frames is given, frameCount has to match its length; callers
// without a list of their own pass null.
QMAnimationRef Strips(std::initializer_list<const char16_t*> names, FrameList frames,
                      int frameCount, float seconds, int leaveActive, int cycle, bool start) {
    const QMImageRef first = FactoryPicture(*names.begin());
    // With no first strip there is nothing to attach the animation to, so the caller gets null and
    // must test for it before use.
    if (!first) return nullptr;
    // The full number of strips is announced here although only the first is attached so far; the
    // loop below supplies the remaining ones.
    auto anim =
        first->AddAnimation(std::move(frames), frameCount, seconds, static_cast<int>(names.size()));
    for (auto it = names.begin() + 1; it != names.end(); ++it) {
        anim->AddAnimationImage(FactoryPicture(*it));
    }
    // Both flags are set before Start, so a started animation already runs with the caller's
    // settings.
    if (anim->admin) {
        anim->admin->LeaveActive = leaveActive;
        anim->admin->Cycle = cycle;
        if (start) anim->admin->Start();
    }
    return anim;
}

// The offsets go onto the picture record, not onto one animation, so animations built over the
// same strip share them. Names without a picture are skipped.
void SetOffset(std::initializer_list<const char16_t*> names, int modx, int mody) {
    for (const char16_t* name : names) {
        if (const QMImageRef strip = FactoryPicture(name)) {
            strip->modx = modx;
            strip->mody = mody;
        }
    }
}

// The object's image must be assigned before this call, since the picture height is read from it;
// with no image the height becomes 0. The state is reset to 0, so a factory that wants another
// state has to set it afterwards.
void Place(TDizeMap& map, const TMapObjectRef& obj, int type, float mx, float my, int width,
           int height) {
    obj->mx = mx;
    obj->my = my;
    obj->objType = type;
    obj->objState = 0;
    obj->imgHeight = FactoryPictureHeight(obj->image);
    obj->tileWidth = width;
    obj->tileHeight = height;
    // The map receives the object as well as the coordinate, so type, height and footprint are
    // filled in before the screen place is asked for.
    obj->sx = map.GetScreenPositionX(mx, obj);
    obj->sy = map.GetScreenPositionY(my, obj);
}

// Points are appended in the order given, and the tables below walk once round the object,
// neighbour by neighbour. A second call would extend the ring, not replace it.
void AddAnchors(TMapObject& obj, std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [dx, dy] : points) obj.AnchorPoints->AddLast(TVector::Create(dx, dy));
}

namespace {

// Appends the frames from one number to another, both ends included, each one repeat times. From 0
// to 48 in steps of 4 gives 13 entries. The sign of step must agree with the direction, or nothing
// is added, and step must not be 0, because the descending loop would then never advance.
void AddRun(std::vector<int>& out, int from, int to, int step, int repeat = 1) {
    if (step > 0) {
        for (int f = from; f <= to; f += step)
            for (int r = 0; r < repeat; ++r) out.push_back(f);
    } else {
        for (int f = from; f >= to; f += step)
            for (int r = 0; r < repeat; ++r) out.push_back(f);
    }
}

// Swings out to frame 15 and back to 0, then from 60 down to 45 and back to 60, with frames
// repeated near both turning points so the bird lingers there. The six parts add up to 12 + 17 +
// 12 + 12 + 17 + 12 = 82 entries, the count AddBarn passes.
FrameList RoosterIdleFrames() {
    auto frames = plat::New<std::vector<int>>();
    auto& f = *frames;
    AddRun(f, 0, 11, 1);
    f.insert(f.end(), {12, 12, 13, 13, 14, 14, 14, 15, 15, 15, 14, 14, 14, 13, 13, 12, 12});
    AddRun(f, 11, 0, -1);
    AddRun(f, 60, 49, -1);
    f.insert(f.end(), {48, 48, 47, 47, 46, 46, 46, 45, 45, 45, 46, 46, 46, 47, 47, 48, 48});
    AddRun(f, 49, 60, 1);
    return frames;
}

// Runs through the frames in strides of 4, 3, 2 and 1, then shows each frame twice and finally
// three times, so the swing slows down. The entries total 262, which AddBarn passes as the frame
// count; a change to a run here needs the same change there.
FrameList RoosterSwingFrames() {
    auto frames = plat::New<std::vector<int>>();
    auto& f = *frames;
    AddRun(f, 0, 48, 4);
    f.insert(f.end(), {51, 54, 57, 60});
    AddRun(f, 2, 50, 3);
    f.insert(f.end(), {52, 54, 57, 59});
    AddRun(f, 0, 60, 2);
    AddRun(f, 0, 60, 1);
    AddRun(f, 0, 49, 1, 2);
    AddRun(f, 50, 59, 1, 3);
    f.insert(f.end(), {60, 60});
    return frames;
}

}  // namespace

// Passes everything on to Strips unchanged; the shorter overload at the end fills in fixed values
// for frames and flags.
QMAnimationRef FactoryStrips(std::initializer_list<const char16_t*> names, FrameList frames,
                             int frameCount, float seconds, int leaveActive, int cycle,
                             bool start) {
    return Strips(names, std::move(frames), frameCount, seconds, leaveActive, cycle, start);
}

void FactoryStripOffset(std::initializer_list<const char16_t*> names, int modx, int mody) {
    SetOffset(names, modx, mody);
}

void FactoryPlace(TDizeMap& map, const TMapObjectRef& obj, int type, float mx, float my, int width,
                  int height) {
    Place(map, obj, type, mx, my, width, height);
}

void FactoryAnchors(TMapObject& obj, std::initializer_list<std::pair<double, double>> points) {
    AddAnchors(obj, points);
}

// A nonzero dig only starts the digging animation at once; the field itself is set up the same way
// either way, with no crop planted.
TMapObjectRef TDizeMap::AddSoil(float mx, float my, int dig) {
    auto soil = std::make_shared<TSoil>();
    soil->plant = TSoil::plantNone;
    soil->image = FactoryPicture(u"objSoil");
    // The order must follow the plant codes 1 to 6 of TSoil, as the loop below finds a crop's name
    // by its code minus one.
    static const char16_t* kCrops[] = {u"objFlower", u"objOrange",     u"objWheat",
                                       u"objCorn",   u"objStrawberry", u"objMelon"};
    for (size_t p = 1; p < TSoil::kPlantCount; ++p) {
        for (size_t s = 0; s < 4; ++s) {
            // The stage digit is appended to the crop name: plant 1 at stage 0 reads objFlower0,
            // plant 6 at stage 3 reads objMelon3. Row 0 of plantImages stays empty, since code 0
            // means no plant.
            const String name = String(kCrops[p - 1]) + static_cast<char16_t>(u'0' + s);
            soil->plantImages[p][s] = FactoryPicture(name.c_str());
        }
    }
    soil->digAnim =
        Strips({u"animDigging1.png", u"animDigging2.png", u"animDigging3.png", u"animDigging4.png"},
               nullptr, 41, 1.9f, 0, 0, dig != 0);
    Place(*this, soil, TMapObject::objTypeSoil, mx, my, 2, 2);
    soil->UpdateMovement();
    // Goes through SetPlant even though the plant code is already none, and does so once the field
    // has its pictures and its place.
    soil->SetPlant(TSoil::plantNone, 0);
    return Insert(soil);
}

TMapObjectRef TDizeMap::AddBarn(float mx, float my) {
    auto barn = std::make_shared<TBarn>();
    barn->image = FactoryPicture(u"objBarn");
    barn->imageGround = FactoryPicture(u"objBarnGround");
    barn->imageMask = FactoryPicture(u"objBarnMask");
    barn->imageDoors = FactoryPicture(u"objBarnDoors");
    barn->imgDoors = Strips({u"objBarnAnimDoorsSwing1.png", u"objBarnAnimDoorsSwing2.png"}, nullptr,
                            21, 0.9f, 0, 0, false);
    // The named list keeps its backing array alive for the whole function, so the same strips can
    // serve both rooster animations and the offset call.
    const auto rooster = {u"objBarnAnimRooster1.png", u"objBarnAnimRooster2.png"};
    barn->imgRoosterIdle = Strips(rooster, RoosterIdleFrames(), 82, 3.0f, 0, 1, true);
    SetOffset(rooster, -29, -70);
    barn->animRoosterSwingFast = Strips(rooster, RoosterSwingFrames(), 262, 2.6f, 0, 0, false);
    Place(*this, barn, TMapObject::objTypeBarn, mx, my, 9, 7);
    // The mask offsets are set before UpdateMovement, an order the other factories with a mask
    // keep too.
    barn->masky = 25;
    barn->maskx = 0;
    barn->UpdateMovement();
    AddAnchors(*barn, {{0, -65},
                       {47, -63},
                       {81, -53},
                       {110, -29},
                       {123, 1},
                       {121, 33},
                       {108, 56},
                       {81, 82},
                       {49, 96},
                       {18, 102},
                       {-17, 102},
                       {-52, 95},
                       {-76, 86},
                       {-106, 63},
                       {-122, 38},
                       {-126, 9},
                       {-114, -26},
                       {-90, -47},
                       {-51, -62}});
    // Inserting comes last, so the barn enters the store with its pictures, place and anchors
    // complete.
    return Insert(barn);
}

TMapObjectRef TDizeMap::AddWell(float mx, float my) {
    auto well = std::make_shared<TWell>();
    well->image = FactoryPicture(u"objWell");
    well->imageMask = FactoryPicture(u"objWellMask");
    well->animWellNormal = Strips({u"objWellAnimNormal1.png", u"objWellAnimNormal2.png"}, nullptr,
                                  8, 1.0f, 0, 1, true);
    // Built but not started, unlike the normal animation above, which runs from the moment the
    // well exists.
    well->animGetWater = Strips({u"objWellAnimGetWater1.png", u"objWellAnimGetWater2.png"}, nullptr,
                                16, 0.5f, 0, 1, false);
    Place(*this, well, TMapObject::objTypeWell, mx, my, 4, 3);
    well->masky = 13;
    well->maskx = 0;
    well->UpdateMovement();
    AddAnchors(*well, {{-56, 12},
                       {-41, -17},
                       {-1, -24},
                       {31, -20},
                       {51, -3},
                       {53, 15},
                       {39, 39},
                       {11, 48},
                       {-17, 48},
                       {-46, 35}});
    return Insert(well);
}

TMapObjectRef TDizeMap::AddCrates(float mx, float my) {
    auto crates = std::make_shared<TCrates>();
    crates->image = FactoryPicture(u"objCrates");
    crates->imageMask = FactoryPicture(u"objCratesMask");
    // The strip's offset is written before the shake animation is built over it.
    SetOffset({u"objCratesAnimShake1.png"}, 12, -8);
    crates->imgCratesShake = Strips({u"objCratesAnimShake1.png"}, nullptr, 4, 0.4f, 0, 1, false);
    Place(*this, crates, TMapObject::objTypeCrates, mx, my, 4, 3);
    crates->masky = 10;
    crates->maskx = 0;
    crates->UpdateMovement();
    AddAnchors(*crates, {{-55, 13},
                         {-37, -12},
                         {7, -19},
                         {42, -11},
                         {56, 13},
                         {41, 37},
                         {11, 44},
                         {-15, 44},
                         {-45, 33}});
    return Insert(crates);
}

// No anchor points are added here, and maskx keeps the value the object was constructed with.
TMapObjectRef TDizeMap::AddBroom(float mx, float my) {
    auto broom = std::make_shared<TBroom>();
    broom->image = FactoryPicture(u"objBroom");
    broom->imageMask = FactoryPicture(u"objBroomMask");
    Place(*this, broom, TMapObject::objTypeBroom, mx, my, 2, 2);
    broom->masky = 0;
    broom->UpdateMovement();
    return Insert(broom);
}

TMapObjectRef TDizeMap::AddMagicPowder(float mx, float my) {
    auto jar = std::make_shared<TMagicPowder>();
    jar->image = FactoryPicture(u"objPowder");
    jar->imageMask = FactoryPicture(u"objPowderMask");
    Place(*this, jar, TMapObject::objTypeMagicPowder, mx, my, 3, 3);
    jar->masky = -4;
    jar->maskx = 5;
    jar->UpdateMovement();
    // A new jar starts out full.
    jar->powderLevel = TMagicPowder::magicPowderMax;
    AddAnchors(*jar, {{-4, -33},
                      {13, -32},
                      {27, -24},
                      {34, -5},
                      {26, 11},
                      {9, 19},
                      {-15, 19},
                      {-30, 11},
                      {-37, -6},
                      {-27, -25}});
    return Insert(jar);
}

// Shorthand for a looping animation without a frame list: LeaveActive is 0 and Cycle is 1.
QMAnimationRef FactoryStrips(std::initializer_list<const char16_t*> names, int frameCount,
                             float seconds, bool start) {
    return Strips(names, nullptr, frameCount, seconds, 0, 1, start);
}
