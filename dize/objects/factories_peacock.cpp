// The factories of the peacock and of the feather it sheds.
#include "dize/dize_map.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/feather.h"
#include "dize/objects/peacock.h"

// Builds the bird with its animations first and its place second. Tile, type and state are set at
// the top and written once more by FactoryPlace, which runs after the main picture is known
// because it takes the height from it.
TMapObjectRef TDizeMap::AddPeacock(float mx, float my) {
    auto bird = std::make_shared<TPeacock>();
    bird->mx = mx;
    bird->my = my;
    bird->objType = TMapObject::objTypePeacock;
    bird->objState = 0;
    // Shedding and the flying feather have a cycle flag of 0, while eating, walking and idling
    // have 1.
    bird->animLayingFeather = FactoryStrips({u"birdanimshed1.png"}, nullptr, 61, 2.0f, 0, 0, false);
    bird->animFeatherFlying =
        FactoryStrips({u"birdanimfeather1.png"}, nullptr, 47, 2.0f, 1, 0, false);
    const auto eating = {u"birdanimeat1.png", u"birdanimeat2.png"};
    FactoryStripOffset(eating, -1, -1);
    bird->animEating = FactoryStrips(eating, nullptr, 41, 2.0f, 1, 1, false);
    // The walks keep the timer's own flags: they loop.
    auto walk = [](const char16_t* first, const char16_t* second) {
        // All eight directions share one timing, 21 frames in one second over two strips, so a
        // change of walking speed is made here once. The strips must be given in playing order.
        return FactoryStrips({first, second}, nullptr, 21, 1.0f, 0, 1, false);
    };
    bird->animWalkDown = walk(u"birdanimwalkdown1.png", u"birdanimwalkdown2.png");
    bird->animWalkDownLeft = walk(u"birdanimwalkdownleft1.png", u"birdanimwalkdownleft2.png");
    bird->animWalkDownRight = walk(u"birdanimwalkdownright1.png", u"birdanimwalkdownright2.png");
    bird->animWalkLeft = walk(u"birdanimwalkleft1.png", u"birdanimwalkleft2.png");
    bird->animWalkRight = walk(u"birdanimwalkright1.png", u"birdanimwalkright2.png");
    bird->animWalkUpLeft = walk(u"birdanimwalkupleft1.png", u"birdanimwalkupleft2.png");
    bird->animWalkUpRight = walk(u"birdanimwalkupright1.png", u"birdanimwalkupright2.png");
    bird->animWalkUp = walk(u"birdanimwalkup1.png", u"birdanimwalkup2.png");
    bird->animIdle = FactoryStrips({u"bird.png"}, nullptr, 1, 1.0f, 0, 1, true);
    // The current animation is the idle one itself, not a second copy, so the bird has something
    // to draw from its first tick.
    bird->currentAnim = bird->animIdle;
    // FactoryStrips gives none when the first strip is not registered, hence the test before the
    // timer is touched.
    if (bird->currentAnim && bird->currentAnim->admin) bird->currentAnim->admin->Start();
    bird->image = FactoryPicture(u"bird.png");
    // Not catalogued: the map leaves peacocks out of its walk mask.
    bird->imageMask = FactoryPicture(u"birdMask.png");
    FactoryPlace(*this, bird, TMapObject::objTypePeacock, mx, my, 2, 2);
    bird->masky = 0;
    bird->maskx = 0;
    bird->UpdateMovement();
    bird->idleCounter = 0;
    // Sixteen points clockwise from the top, reaching well beyond the 2 by 2 tile footprint: -112
    // to 108 across and -50 to 65 down.
    FactoryAnchors(*bird, {{-1, -50},
                           {43, -47},
                           {72, -38},
                           {97, -22},
                           {108, 5},
                           {101, 30},
                           {80, 49},
                           {52, 60},
                           {10, 65},
                           {-31, 64},
                           {-64, 56},
                           {-88, 45},
                           {-112, 17},
                           {-104, -17},
                           {-80, -34},
                           {-50, -45}});
    return Insert(bird);
}

// Places a feather whose 80 seconds begin at once. The life timer is created here and not in the
// class, and TFeather::Logic does nothing beyond the common calls until it exists.
TMapObjectRef TDizeMap::AddFeather(float mx, float my) {
    auto feather = std::make_shared<TFeather>();
    feather->image = FactoryPicture(u"objfeather.png");
    // One product is ready for fetching; TFeather::StartAction sets this back to 0 when it has
    // found a box.
    feather->finishedSupply = 1;
    FactoryPlace(*this, feather, TMapObject::objTypeFeather, mx, my, 2, 1);
    feather->life = std::make_shared<TAnimation>();
    feather->life->Init(TFeather::kLifeMs, 0, 0, 0, 0);
    feather->life->Start();
    feather->StartFeatherAnimation();
    feather->UpdateMovement();
    return Insert(feather);
}
