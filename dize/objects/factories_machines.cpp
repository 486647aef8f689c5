// The factories of the four machines. Each runs the steps every object shares, with
// the machine's pictures, its working animation (the strips' draw offsets set first)
// and the picture tables it draws its inputs and its plank from. Only entries 0 and 1
// of a table are ever drawn: each input and the waiting product are capped at one.
#include <array>

#include "dize/dize_map.h"
#include "dize/objects/caldron.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/ice_cream_maker.h"
#include "dize/objects/pie_maker.h"
#include "dize/objects/sweater_maker.h"

namespace {

// Entry 0 while the input is missing, entry 1 (and the unused 2 and 3) while it is in.
std::array<QMImageRef, 4> InputPictures(const char16_t* missing, const char16_t* held) {
    // The held picture is looked up once and shared by three entries, so the table still yields a
    // picture if a supply above one ever reaches the drawing.
    const QMImageRef in = FactoryPicture(held);
    return {FactoryPicture(missing), in, in, in};
}

// The plank without and with a product; entries 2 and 3 need no picture.
std::array<QMImageRef, 4> PlankPictures(const char16_t* empty, const char16_t* full) {
    // The index is the number of waiting products: 0 takes the empty plank, 1 the full one.
    // Raising the cap on waiting products above one needs real pictures here, because entry 2 is
    // null.
    return {FactoryPicture(empty), FactoryPicture(full), nullptr, nullptr};
}

}  // namespace

// The order of the steps matters. The main picture is set first because FactoryPlace takes the
// object's height from it, and the mask shifts are written before UpdateMovement. Insert comes
// last, so the map receives a machine whose pictures, tile and anchors are already complete.
TMapObjectRef TDizeMap::AddIceCreamMaker(float mx, float my) {
    auto maker = std::make_shared<TIceCreamMaker>();
    maker->image = FactoryPicture(u"objIceCreamMaker");
    maker->imageMask = FactoryPicture(u"objIceCreamMakerMask");
    // One list feeds both the offset call and the strip call, so the two cannot drift apart.
    // Lookup is by name and these names carry .png while the single pictures' names do not, so the
    // spelling has to match the picture database.
    const auto smoke = {u"objIceCreamSmoke1.png", u"objIceCreamSmoke2.png",
                        u"objIceCreamSmoke3.png"};
    // This writes to the shared strip records, not to this machine, so placing a second machine
    // sets the same values again and does not shift the smoke further.
    FactoryStripOffset(smoke, 4, -2);
    // Stopped: the first ice cream starts it.
    maker->animSmoking = FactoryStrips(smoke, 21, 2.0f, false);
    maker->imgPlank = PlankPictures(u"objIceCreamPlank1", u"objIceCreamPlank2");
    maker->imgMilk = InputPictures(u"objIceCreamMilk1", u"objIceCreamMilk4");
    maker->imgStrawberry = InputPictures(u"objIceCreamStrawberry1", u"objIceCreamStrawberry4");
    // The footprint is 6 by 4 tiles, the last two arguments being width and height.
    FactoryPlace(*this, maker, TMapObject::objTypeIceCreamMaker, mx, my, 6, 4);
    maker->masky = 21;
    maker->maskx = 0;
    maker->UpdateMovement();
    // Fourteen points run clockwise round the machine from its top, with y growing downwards. They
    // span -85 to 81 across and -25 to 72 down, so a new main picture of another size needs new
    // points.
    FactoryAnchors(*maker, {{-5, -25},
                            {32, -21},
                            {55, -11},
                            {77, 6},
                            {81, 28},
                            {70, 50},
                            {42, 66},
                            {1, 72},
                            {-37, 68},
                            {-70, 54},
                            {-85, 31},
                            {-75, 0},
                            {-49, -16},
                            {-26, -25}});
    return Insert(maker);
}

// Follows the same order as the ice cream maker, with a footprint one tile less high. Its two
// inputs are the flower and the wool.
TMapObjectRef TDizeMap::AddSweaterMaker(float mx, float my) {
    auto maker = std::make_shared<TSweaterMaker>();
    maker->image = FactoryPicture(u"objSweaterMaker");
    maker->imageMask = FactoryPicture(u"objSweaterMask");
    const auto knitting = {u"objSweaterKnitting1.png", u"objSweaterKnitting2.png",
                           u"objSweaterKnitting3.png"};
    FactoryStripOffset(knitting, -12, -10);
    // Started at once, unlike the ice cream maker's smoke, which stays stopped until LogicIdle
    // starts it.
    maker->animKnitting = FactoryStrips(knitting, 45, 2.0f, true);
    maker->imgFlower = InputPictures(u"objSweaterFlower1", u"objSweaterFlower4");
    maker->imgWool = InputPictures(u"objSweaterWool1", u"objSweaterWool4");
    maker->imgPlank = PlankPictures(u"objSweaterPlank1", u"objSweaterPlank2");
    FactoryPlace(*this, maker, TMapObject::objTypeSweaterMaker, mx, my, 6, 3);
    maker->masky = 42;
    maker->maskx = 0;
    maker->UpdateMovement();
    // Fifteen points, flat along the top at y 0 and along the bottom at y 75, where the ice cream
    // maker's ring is rounded.
    FactoryAnchors(*maker, {{-6, 0},
                            {26, 0},
                            {58, 0},
                            {78, 12},
                            {82, 38},
                            {76, 67},
                            {62, 75},
                            {36, 75},
                            {0, 75},
                            {-41, 75},
                            {-72, 71},
                            {-83, 53},
                            {-83, 25},
                            {-65, 2},
                            {-36, 0}});
    return Insert(maker);
}

// The smallest of the four machines, 3 by 3 tiles, and the one without tables for inputs or plank.
// Its main picture is built by hand from a boiling strip and has to exist before FactoryPlace asks
// for the height.
TMapObjectRef TDizeMap::AddCaldron(float mx, float my) {
    auto caldron = std::make_shared<TCaldron>();
    const auto boiling = {u"objCaldron1.png", u"objCaldron2.png"};
    // The offset lands on the shared record of objCaldron1.png, the same record that is looked up
    // again below for the main picture.
    FactoryStripOffset(boiling, -6, -20);
    caldron->animBoiling = FactoryStrips(boiling, 40, 1.5f, true);
    // A record of its own, nameless and without offset, over the first boiling strip:
    // it gives the cauldron its height and place.
    if (const QMImageRef strip = FactoryPicture(u"objCaldron1.png"); strip && strip->image) {
        // Using the strip's record directly would bring its offset of -6, -20 along and move the
        // main picture with it. The fields copied here are the picture, its type and handle, the
        // frame size and the frame count; name and offset keep their defaults.
        auto own = std::make_shared<QMImage>();
        own->image = strip->image;
        own->imageType = strip->imageType;
        own->tmidhandle = strip->tmidhandle;
        own->frameWidth = strip->frameWidth;
        own->frameHeight = strip->frameHeight;
        own->numAnimFrames = strip->numAnimFrames;
        caldron->image = own;
    }
    caldron->imageMask = FactoryPicture(u"objCaldronMask");
    FactoryPlace(*this, caldron, TMapObject::objTypeCaldron, mx, my, 3, 3);
    caldron->masky = 18;
    // The cauldron is the one machine with a negative maskx; the others use 0 or 1.
    caldron->maskx = -1;
    caldron->UpdateMovement();
    FactoryAnchors(*caldron, {{0, -10},
                              {27, -6},
                              {37, 2},
                              {40, 21},
                              {31, 35},
                              {2, 39},
                              {-28, 37},
                              {-41, 20},
                              {-30, -4}});
    return Insert(caldron);
}

// The largest machine, 7 by 4 tiles, with four input tables instead of two. The mask is looked up
// later than in the other factories, but still before FactoryPlace and UpdateMovement.
TMapObjectRef TDizeMap::AddPieMaker(float mx, float my) {
    auto maker = std::make_shared<TPieMaker>();
    maker->image = FactoryPicture(u"objPieMaker");
    const auto smoke = {u"objPieSmoke1.png", u"objPieSmoke2.png", u"objPieSmoke3.png"};
    FactoryStripOffset(smoke, -13, -3);
    maker->animSmoke = FactoryStrips(smoke, 31, 2.0f, true);
    maker->imgPlank = PlankPictures(u"objPiePlank1", u"objPiePlank2");
    maker->imgStrawberry = InputPictures(u"objPieStrawberry1", u"objPieStrawberry4");
    maker->imgWheat = InputPictures(u"objPieWheat1", u"objPieWheat4");
    maker->imgMilk = InputPictures(u"objPieMilk1", u"objPieMilk4");
    maker->imgEggs = InputPictures(u"objPieEggs1", u"objPieEggs4");
    maker->imageMask = FactoryPicture(u"objPieMakerMask");
    FactoryPlace(*this, maker, TMapObject::objTypePieMaker, mx, my, 7, 4);
    maker->masky = 38;
    maker->maskx = 1;
    maker->UpdateMovement();
    // Fifteen points again, on the widest ring of the four machines: -99 to 96 across and -13 to
    // 88 down.
    FactoryAnchors(*maker, {{-5, -13},
                            {32, -13},
                            {71, -11},
                            {90, 7},
                            {96, 33},
                            {93, 65},
                            {77, 80},
                            {45, 88},
                            {13, 88},
                            {-31, 88},
                            {-70, 86},
                            {-97, 61},
                            {-99, 36},
                            {-93, 7},
                            {-66, -13}});
    return Insert(maker);
}
