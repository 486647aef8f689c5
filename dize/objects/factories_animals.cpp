// The factories of the livestock: the cow, the chicken coop and the sheep pen. Each
// runs the common steps (position, type and state), builds its animations over the
// shared strips (writing the strips' draw offsets each time), looks up its pictures,
// places itself on its footprint, then gets its ring of anchor points, its key and its
// place in the store.
#include <optional>

#include "dize/dize_map.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/sheep.h"

namespace {

// The offsets where the table gives one; an unset one keeps the strip's value.
void SetOffsets(std::initializer_list<const char16_t*> names, std::optional<int> modx,
                std::optional<int> mody) {
    for (const char16_t* name : names) {
        const QMImageRef strip = FactoryPicture(name);
        if (!strip) continue;
        if (modx) strip->modx = *modx;
        if (mody) strip->mody = *mody;
    }
}

// Wraps a literal list in the shared vector that Strips expects. The frame count passed beside it
// has to equal the number of entries.
FrameList Frames(std::initializer_list<int> frames) {
    return plat::New<std::vector<int>>(frames);
}

// Tolerates a null animation, which Strips returns when the first picture is missing. The
// animations passed in below were already built with start set, so this call matters once a
// factory picks a current animation that was not.
void StartCurrent(const QMAnimationRef& anim) {
    if (anim && anim->admin) anim->admin->Start();
}

}  // namespace

// The cow starts in its idle animation; shaking, mooing and eating are built here but left
// stopped.
TMapObjectRef TDizeMap::AddCow(float mx, float my) {
    auto cow = std::make_shared<TCow>();
    cow->animShaking =
        Strips({u"objCowShake1.png", u"objCowShake2.png", u"objCowShake3.png", u"objCowShake4.png"},
               nullptr, 61, 2.0f, 0, 0, false);
    SetOffsets({u"objCowMoo1.png"}, -3, std::nullopt);
    cow->animMooing = Strips({u"objCowMoo1.png"}, nullptr, 66, 2.5f, 0, 0, false);
    const auto eating = {u"objCowEating1.png", u"objCowEating2.png", u"objCowEating3.png"};
    SetOffsets(eating, -1, -1);
    cow->animEating = Strips(eating, nullptr, 66, 2.5f, 1, 1, false);
    // Idle is a single still, frame 0 of the first shaking strip, so the resting cow and the start
    // of the shake use the same picture. An offset written to that strip would move both.
    cow->animIdle = Strips({u"objCowShake1.png"}, Frames({0}), 1, 1.0f, 0, 1, true);
    cow->currentAnim = cow->animIdle;
    StartCurrent(cow->currentAnim);
    cow->imgFence2 = FactoryPicture(u"objCowFence2");
    // Planks and troughs are arrays of four pictures, filled in index order from the names
    // numbered 1 to 4, so index 0 holds number 1.
    cow->imgPlank = {FactoryPicture(u"objCowPlank1"), FactoryPicture(u"objCowPlank2"),
                     FactoryPicture(u"objCowPlank3"), FactoryPicture(u"objCowPlank4")};
    cow->imgTrough = {FactoryPicture(u"objCowTrough1"), FactoryPicture(u"objCowTrough2"),
                      FactoryPicture(u"objCowTrough3"), FactoryPicture(u"objCowTrough4")};
    cow->imgDirt = FactoryPicture(u"objCowDirt");
    // The base image has to be set before Place, which takes the picture height from it.
    cow->image = FactoryPicture(u"objCowIdle");
    cow->imageMask = FactoryPicture(u"objCowMask");
    Place(*this, cow, TMapObject::objTypeCow, mx, my, 7, 5);
    cow->masky = -3;
    cow->maskx = 0;
    cow->UpdateMovement();
    cow->idleCounter = 0;
    // The ring starts near the middle of the top edge and runs through the right side, the bottom
    // and the left side back to the top.
    AddAnchors(*cow, {{3, -49},
                      {49, -41},
                      {73, -29},
                      {89, -9},
                      {92, 8},
                      {85, 28},
                      {74, 42},
                      {50, 54},
                      {26, 60},
                      {0, 64},
                      {-36, 58},
                      {-66, 46},
                      {-90, 26},
                      {-97, 5},
                      {-84, -21},
                      {-62, -36},
                      {-33, -46}});
    return Insert(cow);
}

// Shaking, eating and hungry get only their slot 0 here, while idle gets both slots. Code that
// indexes the other slot of those three must expect no animation from this factory.
TMapObjectRef TDizeMap::AddSheep(float mx, float my) {
    auto sheep = std::make_shared<TSheep>();
    const auto shaking = {u"objSheepShakingShaved1.png", u"objSheepShakingShaved2.png"};
    // Only mody is written; the strips keep whatever modx they had.
    SetOffsets(shaking, std::nullopt, 8);
    sheep->animShaking[0] = Strips(shaking, nullptr, 41, 2.0f, 0, 0, false);
    const auto eating = {u"objSheepEating1.png", u"objSheepEating2.png", u"objSheepEating3.png"};
    SetOffsets(eating, -2, 9);
    sheep->animEating[0] = Strips(eating, nullptr, 51, 2.0f, 1, 1, false);
    const auto hungry = {u"objSheepHungry1.png", u"objSheepHungry2.png", u"objSheepHungry3.png",
                         u"objSheepHungry4.png"};
    SetOffsets(hungry, 2, 9);
    sheep->animHungry[0] = Strips(hungry, nullptr, 56, 2.5f, 0, 0, false);
    const auto shave = {u"objSheepShave1.png", u"objSheepShave2.png", u"objSheepShave3.png"};
    // All three shaving strips get the same offset, so the picture does not jump where one strip
    // hands over to the next.
    SetOffsets(shave, -15, -13);
    sheep->animShaving = Strips(shave, nullptr, 101, 4.0f, 0, 0, false);
    // Of the two idle animations only slot 0 is started, and it is also the one made current
    // below.
    sheep->animIdle[0] = Strips({u"objSheepIdle.png"}, nullptr, 1, 2.5f, 1, 1, true);
    sheep->animIdle[1] = Strips({u"objSheepIdle1.png"}, nullptr, 1, 2.5f, 1, 1, false);
    SetOffsets({u"objSheepGrow1.png"}, -4, 11);
    sheep->animGrowing = Strips({u"objSheepGrow1.png"}, nullptr, 21, 2.0f, 0, 0, false);
    sheep->currentAnim = sheep->animIdle[0];
    StartCurrent(sheep->currentAnim);
    sheep->imgFence1 = FactoryPicture(u"objSheepFence1");
    sheep->imgFence2 = FactoryPicture(u"objSheepFence2");
    // Slot 0 is deliberately null, so the picture numbers still line up with the array: index 1
    // holds plank 2 and index 3 holds plank 4. Whoever draws the planks has to allow for the empty
    // first entry.
    sheep->imgPlank = {nullptr, FactoryPicture(u"objSheepPlank2"),
                       FactoryPicture(u"objSheepPlank3"), FactoryPicture(u"objSheepPlank4")};
    sheep->imgShears = FactoryPicture(u"objSheepShears");
    // The base image is the first fence picture, not the animal, so the height used for placing
    // the pen is that of the fence.
    sheep->image = FactoryPicture(u"objSheepFence1");
    sheep->imageMask = FactoryPicture(u"objSheepMask");
    Place(*this, sheep, TMapObject::objTypeSheep, mx, my, 5, 4);
    sheep->masky = 52;
    sheep->maskx = 0;
    sheep->UpdateMovement();
    AddAnchors(*sheep, {{18, -11},
                        {53, -5},
                        {66, 24},
                        {60, 56},
                        {40, 75},
                        {14, 78},
                        {-17, 73},
                        {-41, 63},
                        {-59, 47},
                        {-68, 28},
                        {-65, 4},
                        {-43, -5},
                        {-16, -10}});
    return Insert(sheep);
}

// Both pairs of idle animations are started at once, though only the left one of the first pair
// becomes current. Walking, running, eating, laying and pecking stay stopped until something
// starts them.
TMapObjectRef TDizeMap::AddChicken(float mx, float my) {
    auto hen = std::make_shared<TChicken>();
    // The strips named hungry feed the idle animations, whereas animHungry further down is built
    // from the walking strips. Swapping a picture by its name alone would change the wrong
    // behaviour.
    hen->animIdleLeft = Strips({u"objChickenHungryLeft1.png"}, nullptr, 16, 1.2f, 0, 0, true);
    hen->animIdleRight = Strips({u"objChickenHungryRight1.png"}, nullptr, 16, 1.3f, 0, 0, true);
    SetOffsets({u"objChickenIdleLeft.png"}, std::nullopt, -3);
    hen->animIdle2Left = Strips({u"objChickenIdleLeft.png"}, nullptr, 1, 1.0f, 0, 0, true);
    const auto eating = {u"objChickenEating1.png", u"objChickenEating2.png",
                         u"objChickenEating3.png"};
    // Plays the eating strips without their middle: frames 0 to 14 are followed directly by 31 to
    // 40. That makes 15 + 10 = 25 entries, matching the count passed, while animEating uses the
    // full 41 frames of the same strips.
    hen->animIdle2Right = Strips(eating, Frames({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                 13, 14, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}),
                                 25, 1.4f, 0, 0, true);
    const auto walkLeft = {u"objChickenWalkLeft1.png", u"objChickenWalkLeft2.png"};
    hen->animWalkRight = Strips({u"objChickenWalkRight1.png", u"objChickenWalkRight2.png"}, nullptr,
                                31, 1.0f, 0, 0, false);
    hen->animWalkLeft = Strips(walkLeft, nullptr, 31, 1.0f, 0, 0, false);
    hen->animRunLeft = Strips({u"objChickenRunLeft1.png"}, nullptr, 13, 0.4f, 1, 1, false);
    // Alternates between the first two frames of the left walk, two frames for a setting of 2.0
    // seconds.
    hen->animHungry = Strips(walkLeft, Frames({0, 1}), 2, 2.0f, 0, 0, false);
    hen->animEating = Strips(eating, nullptr, 41, 2.0f, 1, 1, false);
    hen->animLayingEggs = Strips({u"objChickenLayingEggs.png"}, nullptr, 1, 1.0f, 1, 1, false);
    hen->animPeckingPlayer =
        Strips({u"objChickenPeckingPlayer1.png", u"objChickenPeckingPlayer2.png"}, nullptr, 21,
               0.8f, 0, 0, false);
    // Nest slots 1 to 3 share this one record, so the nest has just two looks: slot 0 and the
    // rest. Anything written to the record shows in all three slots.
    const QMImageRef fullNest = FactoryPicture(u"objChickenNest4");
    hen->imgNest = {FactoryPicture(u"objChickenNest1"), fullNest, fullNest, fullNest};
    hen->imgBowl = {FactoryPicture(u"objChickenBowl1"), FactoryPicture(u"objChickenBowl2"),
                    FactoryPicture(u"objChickenBowl3"), FactoryPicture(u"objChickenBowl4")};
    hen->imgCoop1 = FactoryPicture(u"objChickenCoop1");
    hen->imgCoop2 = FactoryPicture(u"objChickenCoop2");
    // The same picture as imgCoop1 serves as base image, so the coop and not the hen decides the
    // height that Place reads.
    hen->image = FactoryPicture(u"objChickenCoop1");
    hen->imageMask = FactoryPicture(u"objChickenMask");
    hen->currentAnim = hen->animIdleLeft;
    StartCurrent(hen->currentAnim);
    // The footprint is 9 by 2 tiles, and the anchor ring below is just as flat: its y values run
    // only from 1 to 46, while x spans -125 to 126.
    Place(*this, hen, TMapObject::objTypeChicken, mx, my, 9, 2);
    hen->masky = 25;
    hen->maskx = 0;
    hen->UpdateMovement();
    AddAnchors(*hen, {{0, 2},
                      {44, 1},
                      {87, 1},
                      {116, 6},
                      {126, 24},
                      {109, 45},
                      {79, 46},
                      {48, 46},
                      {13, 46},
                      {-25, 46},
                      {-52, 46},
                      {-94, 46},
                      {-117, 40},
                      {-125, 25},
                      {-111, 5},
                      {-81, 1},
                      {-45, 1}});
    return Insert(hen);
}
