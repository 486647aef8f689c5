// The farm cat on a farm with a real barn at tiles (10, 5) and hand-made walk masks: its
// corners and idle periods, the walk between corners, the chase of test rodents, the
// detour along an obstacle's ring, the wish for milk with the waiting cat, the map's
// changes, the heart, and its record. The rodents are plain test rodents (their own
// steps are not the cat's); the hint is a recorder in the shell; the waiting cat's
// ReceivedFood is a stand-in here doing what the waiting cat promises the cat.
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dize/objects/barn.h"
#include "dize/objects/cat.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/heart.h"
#include "dize/objects/rodent.h"
#include "framework/globals.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "tests/dize/heroine_fixture.h"
#include "tests/dize/recording_shell.h"

namespace cattest {
namespace {

using farmtest::FixtureObject;

struct StripInfo {
    const char* name;
    int frames;
};
const StripInfo kCatStrips[] = {
    {"catidle", 1},
    {"catanimpreen1.png", 51},
    {"catanimmeow1.png", 20},
    {"catanimmeow2.png", 16},
    {"catanimwalkdown1.png", 24},
    {"catanimwalkdown2.png", 6},
    {"catanimwalkdown3.png", 1},
    {"catanimwalkdownleft1.png", 15},
    {"catanimwalkdownleft2.png", 15},
    {"catanimwalkdownleft3.png", 1},
    {"catanimwalkdownright1.png", 15},
    {"catanimwalkdownright2.png", 15},
    {"catanimwalkdownright3.png", 1},
    {"catanimwalkleft1.png", 12},
    {"catanimwalkleft2.png", 12},
    {"catanimwalkleft3.png", 7},
    {"catanimwalkright1.png", 12},
    {"catanimwalkright2.png", 12},
    {"catanimwalkright3.png", 7},
    {"catanimwalkupleft1.png", 12},
    {"catanimwalkupleft2.png", 12},
    {"catanimwalkupleft3.png", 7},
    {"catanimwalkupright1.png", 12},
    {"catanimwalkupright2.png", 12},
    {"catanimwalkupright3.png", 7},
    {"catanimwalkup1.png", 24},
    {"catanimwalkup2.png", 6},
    {"catanimwalkup3.png", 1},
    {"catanimrundown1.png", 15},
    {"catanimrundown2.png", 2},
    {"catanimrundownleft1.png", 6},
    {"catanimrundownleft2.png", 6},
    {"catanimrundownleft3.png", 5},
    {"catanimrundownright1.png", 6},
    {"catanimrundownright2.png", 6},
    {"catanimrundownright3.png", 5},
    {"catanimrunleft1.png", 10},
    {"catanimrunleft2.png", 7},
    {"catanimrunright1.png", 10},
    {"catanimrunright2.png", 7},
    {"catanimrunupleft1.png", 6},
    {"catanimrunupleft2.png", 6},
    {"catanimrunupleft3.png", 5},
    {"catanimrunupright1.png", 6},
    {"catanimrunupright2.png", 6},
    {"catanimrunupright3.png", 5},
    {"catanimrunup1.png", 15},
    {"catanimrunup2.png", 2},
};

// The waiting cat's side of the milk's arrival, as it promises it to the farm cat.
void ReceivedFood(TFarmplay& farm) {
    TCat& cat = *farm.cat;
    cat.catState = TCat::catStateIdle;
    cat.catTimer.reset();
    cat.wantMilkWaitCounter->Reset();
    if (const auto waiting = farm.map->GetCatObject()) farm.map->RemoveObject(waiting);
    cat.StartHeartAnimation(static_cast<int>(cat.sx), static_cast<int>(cat.sy - 30));
}

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields written out by hand.
class Expected {
public:
    Expected& I(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t((std::uint32_t(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Expected& F(float f) {
        std::uint32_t u = 0;
        std::memcpy(&u, &f, 4);
        return I(static_cast<std::int32_t>(u));
    }
    // A timer record: presence, state and phase lengths (ticks).
    Expected& Timer(int active, float counter, int phase, int cycle, int finished,
                    std::initializer_list<float> lengths) {
        I(1).I(active).F(counter).I(phase).I(cycle).I(finished).I(0).I(0);
        I(static_cast<std::int32_t>(lengths.size()));
        for (float l : lengths) F(l);
        return *this;
    }
    Bytes out;
};

class CatTest : public farmtest::HeroineTest {
protected:
    void SetUp() override {
        HeroineTest::SetUp();
        auto rec = std::make_shared<farmtest::RecordingShell>(log);
        rec->farm = farm;
        recorder = rec.get();
        shell = rec;
        TPlayShell::Current = rec;
        for (const StripInfo& s : kCatStrips) {
            auto pixmap = plat::CreatePixmap(2, 2);
            pixmap->ClearPixels(0xFF808080u);
            const QMImageRef record = imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0),
                                                                 plat::FromUtf8(s.name), 0, 1);
            if (record) record->numAnimFrames = s.frames;
        }
        plat::SeedRnd(4711);
        barn = std::dynamic_pointer_cast<TBarn>(
            farm->map->AddObject(TMapObject::objTypeBarn, 10, 5, 0));
        farm->map->UpdateMapLayout(0);
    }
    // A new cat made as a level start makes it.
    TCatRef NewCat() {
        farm->cat = std::make_shared<TCat>();
        farm->cat->Init();
        return farm->cat;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(5);
            farm->cat->Logic();
        }
    }
    // Ticks until the state is reached; the ticks taken, or -1.
    int TickUntil(int state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (farm->cat->catState == state) return i;
        }
        return -1;
    }
    std::shared_ptr<TRodent> Rodent(float x, float y, int state = TRodent::rodentStateIdle) {
        auto r = std::make_shared<TRodent>();
        r->sx = x;
        r->sy = y;
        r->tx = x;
        r->ty = y;
        r->rodentState = state;
        farm->rodents->AddLast(r);
        return r;
    }
    float Ticks(int ms) const { return Game->CalcAnimLength(ms); }
    Bytes SaveCat() {
        auto bank = plat::New<plat::Bank>();
        auto stream = plat::OpenBankStream(bank);
        farm->cat->Save(stream);
        return {bank->Bytes().begin(), bank->Bytes().end()};
    }
    TCatRef LoadCat(Bytes bytes) {
        auto cat = std::make_shared<TCat>();
        cat->Load(plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes))));
        return cat;
    }
    // Stands the cat with its feet on (x, y).
    void FeetAt(float x, float y) {
        farm->cat->sx = x;
        farm->cat->sy = y - 16;
    }

    farmtest::RecordingShell* recorder = nullptr;
    std::shared_ptr<TBarn> barn;
};

TEST_F(CatTest, CornersOfTheBarnAndANewCatAtTheTopRight) {
    auto cat = NewCat();
    const std::pair<float, float> corners[] = {{310, 178}, {541, 178}, {310, 342}, {541, 312}};
    for (int c = 0; c < 4; ++c) {
        float x = 0, y = 0;
        cat->GetCornerPosition(x, y, *barn, c);
        EXPECT_EQ(std::make_pair(x, y), corners[c]) << c;
    }
    EXPECT_FLOAT_EQ(cat->sx, 541);
    EXPECT_FLOAT_EQ(cat->sy, 162);
    EXPECT_EQ(cat->lastBarnCorner, 0);
    EXPECT_EQ(cat->currentBarnCorner, 1);
    EXPECT_EQ(cat->currentBarnMX, 10);
    EXPECT_EQ(cat->currentBarnMY, 5);
    EXPECT_EQ(cat->catState, TCat::catStateIdle);
    EXPECT_EQ(cat->currentAnim, cat->animPreen);
    EXPECT_EQ(cat->active, 1);
    // The preening strip is drawn a pixel left and seven down.
    const auto preen = imdb->FindImage(u"catanimpreen1.png");
    EXPECT_EQ(std::make_pair(preen->modx, preen->mody), std::make_pair(-1, 7));
}

TEST_F(CatTest, WithoutABarnTheCatIsInactiveAndStill) {
    farm->map->mapObjects->Remove(barn->key);
    auto cat = NewCat();
    EXPECT_EQ(cat->active, 0);
    EXPECT_FLOAT_EQ(cat->sx, 0);
    EXPECT_FLOAT_EQ(cat->sy, -16);
    Tick(100);
    EXPECT_FALSE(cat->catTimer);
}

TEST_F(CatTest, IdlePeriodsPreenFirstThenAlternate) {
    plat::SeedRnd(99);
    const int milk = plat::Rand(TCat::CAT_MILK_WAIT_TIME_MIN, TCat::CAT_MILK_WAIT_TIME_MAX);
    const int rest = plat::Rand(45000, 70000) / 2;
    plat::SeedRnd(99);
    auto cat = NewCat();
    EXPECT_FLOAT_EQ(cat->wantMilkWaitCounter->Length[0], Ticks(milk));
    Tick();
    ASSERT_TRUE(cat->catTimer);
    ASSERT_EQ(cat->catTimer->TotalPhases, 3);
    EXPECT_FLOAT_EQ(cat->catTimer->Length[0], Ticks(rest));
    EXPECT_FLOAT_EQ(cat->catTimer->Length[1], Ticks(2000));
    EXPECT_FLOAT_EQ(cat->catTimer->Length[2], Ticks(rest));
    EXPECT_EQ(cat->doPreenAnimation, 0);
    // The preening plays only in the middle phase.
    const float frameTimer = cat->animPreen->admin->Counter;
    Tick(10);
    EXPECT_FLOAT_EQ(cat->animPreen->admin->Counter, frameTimer);
    // Rest, preen, rest (a tick's slack at each change of phase).
    const int idleTicks = TickUntil(TCat::catStateWalking, 30000) + 11;
    EXPECT_NEAR(idleTicks, Ticks(rest) * 2 + Ticks(2000), 3);
    ASSERT_GT(TickUntil(TCat::catStateIdle, 200000), 0);
    Tick();
    ASSERT_TRUE(cat->catTimer);
    EXPECT_EQ(cat->catTimer->TotalPhases, 1);
    EXPECT_GE(cat->catTimer->Length[0], Ticks(45000));
    EXPECT_LE(cat->catTimer->Length[0], Ticks(70000));
    EXPECT_EQ(cat->doPreenAnimation, 1);
}

TEST_F(CatTest, WalksBetweenCornersAtHalfAPixelNeverToCornerTwo) {
    auto cat = NewCat();
    std::vector<int> goals;
    for (int walk = 0; walk < 12; ++walk) {
        cat->catTimer = TAnimation::Create(5, 0, 0, 0, 0);  // the idle ends next tick
        cat->catTimer->Start();
        ASSERT_EQ(TickUntil(TCat::catStateWalking, 5), 1);
        const float x0 = cat->sx, y0 = cat->sy;
        Tick();
        EXPECT_NEAR(std::hypot(cat->sx - x0, cat->sy - y0), 0.5f, 1e-4f);
        ASSERT_GT(TickUntil(TCat::catStateIdle, 2000), 0);
        float x = 0, y = 0;
        cat->GetCornerPosition(x, y, *barn, cat->currentBarnCorner);
        EXPECT_EQ(cat->sx, x);
        EXPECT_EQ(cat->sy, y - 16);
        goals.push_back(cat->currentBarnCorner);
    }
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_NE(goals[i], 2);
        if (i % 2 == 1) {
            EXPECT_EQ(goals[i], 1);
        }
    }
    EXPECT_NE(std::count(goals.begin(), goals.end(), 0), 0);
    EXPECT_NE(std::count(goals.begin(), goals.end(), 3), 0);
}

TEST_F(CatTest, ABlockedWalkTurnsByThePairTable) {
    EXPECT_EQ(TCat::TurningSide(0, 1), -1);
    EXPECT_EQ(TCat::TurningSide(1, 0), 1);
    EXPECT_EQ(TCat::TurningSide(1, 3), -1);
    EXPECT_EQ(TCat::TurningSide(3, 1), 1);
    EXPECT_EQ(TCat::TurningSide(0, 3), 0);
    auto cat = NewCat();
    struct Case {
        int last, current;
        float fromX, toX;
        int blockX;
    };
    // 0 -> 1 heads right and turns anticlockwise (up); 1 -> 0 heads left and turns
    // clockwise (up as well, away from the barn).
    for (const Case& c : {Case{0, 1, 320, 400, 320}, Case{1, 0, 400, 320, 398}}) {
        farm->map->collisionMask->ClearPixels(TDizeMap::kMaskClear);
        Block(c.blockX, 178, 2, 2);
        cat->lastBarnCorner = c.last;
        cat->currentBarnCorner = c.current;
        FeetAt(c.fromX, 178.5f);
        cat->SetStateWalking(static_cast<int>(c.toX), 178);
        Tick();
        EXPECT_EQ(cat->forceAngleMod, TCat::TurningSide(c.last, c.current));
        EXPECT_LT(cat->sy + 16, 178.5f);
        EXPECT_NEAR(std::hypot(cat->sx - c.fromX, cat->sy + 16 - 178.5f), 0.5f, 1e-4f);
    }
}

TEST_F(CatTest, AWalkBlockedAllRoundTakesTheLastCandidate) {
    auto cat = NewCat();
    farm->map->collisionMask->ClearPixels(TDizeMap::kMaskBlocked);
    for (int side : {-1, 1}) {
        cat->lastBarnCorner = side == -1 ? 0 : 1;
        cat->currentBarnCorner = side == -1 ? 1 : 0;
        FeetAt(400, 200);
        cat->SetStateWalking(side == -1 ? 500 : 300, 200);
        Tick();
        const double a = (side == -1 ? 0.0 : 180.0) + side * 50000.0;
        EXPECT_NEAR(cat->sx, 400 + 0.5 * std::cos(a * M_PI / 180), 1e-4) << side;
        EXPECT_NEAR(cat->sy + 16, 200 + 0.5 * std::sin(a * M_PI / 180), 1e-4) << side;
        // That angle, far beyond a turn, picks the right-facing walk.
        EXPECT_EQ(cat->currentAnim, cat->animWalk[4]) << side;
    }
}

TEST_F(CatTest, DirectionAnglesAndTheGate) {
    auto cat = NewCat();
    struct Case {
        float angle;
        size_t index;
    };
    // 4 right, 2 down-right, 0 down, 1 down-left, 3 left, 5 up-left, 7 up, 6 up-right.
    const Case cases[] = {{337, 4},   {336.9f, 6}, {22, 2},  {21.9f, 4}, {360, 4},
                          {50000, 4}, {90, 0},     {135, 1}, {180, 3},   {-135, 5},
                          {-90, 7},   {-23, 4},    {-24, 6}, {-50000, 4}};
    for (const Case& c : cases) {
        for (bool run : {false, true}) {
            cat->currentAnim.reset();
            cat->timeOfLastAnimationChange = 0;
            run ? cat->SetRunningAnimation(c.angle) : cat->SetWalkingAnimation(c.angle);
            const auto& set = run ? cat->animRun : cat->animWalk;
            EXPECT_EQ(cat->currentAnim, set[c.index]) << c.angle << " run " << run;
        }
    }
    // Within 400 ms of the last change a request is ignored.
    clock->Set(100000);
    cat->SetAnimation(cat->animWalk[0]);
    clock->Advance(399);
    cat->SetWalkingAnimation(180);
    EXPECT_EQ(cat->currentAnim, cat->animWalk[0]);
    clock->Advance(1);
    cat->SetWalkingAnimation(180);
    EXPECT_EQ(cat->currentAnim, cat->animWalk[3]);
    // Wrap-safe across the 32-bit clock's turn.
    clock->Set(-100);
    cat->SetAnimation(cat->animWalk[0]);
    clock->Set(100);
    cat->SetWalkingAnimation(180);
    EXPECT_EQ(cat->currentAnim, cat->animWalk[0]);
    clock->Set(300);
    cat->SetWalkingAnimation(180);
    EXPECT_EQ(cat->currentAnim, cat->animWalk[3]);
}

TEST_F(CatTest, WhileAWalkIsBlockedItsAnimationStays) {
    auto cat = NewCat();
    cat->lastBarnCorner = 0;
    cat->currentBarnCorner = 1;
    FeetAt(320, 178.5f);
    cat->SetStateWalking(400, 178);
    Block(320, 160, 2, 40);  // blocked ahead for every tick of this test
    Tick();
    const auto first = cat->currentAnim;
    EXPECT_TRUE(first);
    clock->Advance(1000);
    for (int i = 0; i < 5; ++i) {
        Tick();
        EXPECT_EQ(cat->currentAnim, first);
    }
}

TEST_F(CatTest, NoticesTheFirstEatingRodentPausesThenChases) {
    auto cat = NewCat();
    Rodent(100, 600, 0);  // waiting: never chosen
    auto far = Rodent(900, 700);
    Rodent(200, 500);
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateNoticedRodent);
    EXPECT_EQ(cat->rodentTarget.lock(), far);
    EXPECT_EQ(cat->catStatePrevious, TCat::catStateRunning);
    EXPECT_EQ(std::make_pair(cat->tx, cat->ty), std::make_pair(900.0f, 700.0f));
    EXPECT_EQ(cat->runningBackToBarn, 0);
    const auto held = cat->currentAnim;
    ASSERT_TRUE(held);
    const float frame = held->admin->Counter;
    // The one-second pause holds the walking frame.
    EXPECT_EQ(TickUntil(TCat::catStateRunning, 1000), 200);
    EXPECT_FLOAT_EQ(held->admin->Counter, frame);
    // Now at 2 px a tick, with a running animation.
    const float x0 = cat->sx, y0 = cat->sy;
    Tick();
    EXPECT_NEAR(std::hypot(cat->sx - x0, cat->sy - y0), 2.0f, 1e-4f);
    EXPECT_NE(std::find(cat->animRun.begin(), cat->animRun.end(), cat->currentAnim),
              cat->animRun.end());
}

TEST_F(CatTest, ARodentGoneDuringThePauseSendsItToWhereTheRodentWasAndCutsTheNextPause) {
    auto cat = NewCat();
    auto rodent = Rodent(700, 500);
    Tick();
    Tick(50);
    rodent->KillSelf();
    EXPECT_TRUE(farm->rodents->IsEmpty());
    Tick();
    EXPECT_EQ(cat->catState, TCat::catStateRunning);
    EXPECT_EQ(std::make_pair(cat->tx, cat->ty), std::make_pair(700.0f, 500.0f));
    // The next pause lasts what was left of this one.
    cat->SetStateWalking(600, 300);
    cat->catState = TCat::catStateIdle;
    Rodent(650, 450);
    ASSERT_EQ(TickUntil(TCat::catStateNoticedRodent, 2), 1);
    EXPECT_EQ(TickUntil(TCat::catStateRunning, 1000), 150);
}

TEST_F(CatTest, ChaseOffScreenWaitFiveSecondsRunBackAndIdle) {
    auto cat = NewCat();
    auto rodent = Rodent(600, 400);
    Tick();
    ASSERT_EQ(TickUntil(TCat::catStateRunning, 300), 200);
    // Reached: on to where the rodent runs, beside the screen.
    rodent->tx = -100;
    rodent->ty = 400;
    for (int i = 0; i < 400 && cat->tx != -100; ++i) Tick();
    ASSERT_EQ(cat->tx, -100);
    EXPECT_EQ(cat->runningBackToBarn, 0);
    rodent->KillSelf();
    ASSERT_GT(TickUntil(TCat::catStateWaitOutsideScreen, 1000), 0);
    EXPECT_FLOAT_EQ(cat->sx, -100);
    EXPECT_EQ(TickUntil(TCat::catStateRunning, 2000), static_cast<int>(Ticks(5000)));
    EXPECT_EQ(cat->runningBackToBarn, 1);
    float x = 0, y = 0;
    cat->GetCornerPosition(x, y, *barn, cat->currentBarnCorner);
    EXPECT_EQ(std::make_pair(cat->tx, cat->ty), std::make_pair(x, y));
    // On the way back it may start a new chase.
    Tick(20);
    auto another = Rodent(300, 600);
    Tick();
    EXPECT_EQ(cat->catState, TCat::catStateNoticedRodent);
    EXPECT_EQ(cat->rodentTarget.lock(), another);
    another->KillSelf();
    Tick();
    ASSERT_GT(TickUntil(TCat::catStateRunning, 2), 0);
    // Reaching the rodent's last place on the screen with no rodent: back to the barn.
    ASSERT_GT(TickUntil(TCat::catStateIdle, 3000), 0);
    EXPECT_EQ(cat->sx, x);
}

TEST_F(CatTest, WithTheHeroinesBroomOnTheWayItGivesUp) {
    auto cat = NewCat();
    auto rodent = Rodent(600, 400);
    Tick(201);
    // The broom has reached it: it flees, and the cat was after it.
    rodent->chasedByMiravel = 1;
    rodent->rodentState = 3;
    rodent->tx = -100;
    for (int i = 0; i < 400 && cat->runningBackToBarn == 0; ++i) Tick();
    EXPECT_EQ(cat->runningBackToBarn, 1);
    EXPECT_FALSE(cat->rodentTarget.lock());
    EXPECT_FALSE(cat->catTimer);
    EXPECT_GT(cat->tx, 300);
}

// An obstacle of 4 x 4 tiles at (20, 14), screen (585, 396)-(701, 504), blocking
// (586, 398)-(694, 504) in the mask; its ring has an anchor in each corner of the mask.
class CatPathTest : public CatTest {
protected:
    const std::vector<std::pair<int, int>> kRing = {{590, 400}, {700, 400}, {700, 500}, {590, 500}};
    std::shared_ptr<FixtureObject<>> Obstacle(std::vector<std::pair<int, int>> anchors) {
        auto obj = Object(TMapObject::objTypeWell, 20, 14, 4, 4);
        for (const auto& [x, y] : anchors) {
            obj->AnchorPoints->AddLast(TVector::Create(x - obj->sx, y - obj->sy));
        }
        Block(586, 398, 108, 106);
        return obj;
    }
    // A running cat with its feet on (x, y), after no rodent, towards (gx, gy).
    TCatRef Runner(float x, float y, int gx, int gy, int back = 1) {
        auto cat = NewCat();
        FeetAt(x, y);
        cat->SetStateRunning(gx, gy, back);
        return cat;
    }
    std::pair<int, int> Anchor(const TCatRef& cat, size_t i) {
        const auto link = (*cat->walkPath)[i].lock();
        const auto obj = cat->walkPathObj.lock();
        return {static_cast<int>(obj->sx + link->Value()->x),
                static_cast<int>(obj->sy + link->Value()->y)};
    }
};

TEST_F(CatPathTest, GoalsAreReachedWithinThreeFiveAndTwoPixelsAndPutExactly) {
    auto cat = NewCat();
    struct Case {
        bool run;
        float gap;
        bool reached;
    };
    // y taken before the step: a goal just below the feet by less than n counts.
    for (const Case& c : {Case{false, 2.9f, true}, Case{false, 3.0f, false}, Case{true, 4.9f, true},
                          Case{true, 5.0f, false}}) {
        FeetAt(400, 300);
        if (c.run) {
            cat->SetStateRunning(400, static_cast<int>(300 + c.gap), 1);
            cat->ty = 300 + c.gap;
        } else {
            cat->SetStateWalking(400, static_cast<int>(300 + c.gap));
            cat->ty = 300 + c.gap;
        }
        Tick();
        EXPECT_EQ(cat->catState == TCat::catStateIdle, c.reached) << c.run << " " << c.gap;
        if (c.reached) {
            EXPECT_EQ(cat->sx, 400);
            EXPECT_EQ(cat->sy, 300 + c.gap - 16);
        }
    }
    auto obj = Object(TMapObject::objTypeWell, 20, 14, 4, 4);
    obj->AnchorPoints->AddLast(TVector::Create(0, 0));
    for (int off : {1, 2}) {
        cat = Runner(obj->sx, obj->sy + off, 900, 700);
        cat->walkPath =
            std::make_shared<TCat::WalkPath>(TCat::WalkPath{obj->AnchorPoints->FirstLink()});
        cat->walkPathNext = 0;
        cat->walkPathObj = obj;
        cat->collisionModifyY = 16;
        cat->WalkTheLine();
        EXPECT_EQ(cat->walkPath == nullptr, off == 1) << off;
    }
}

TEST_F(CatPathTest, ABlockedRunFindsTheShorterWayTheBackwardOnATie) {
    // Forward from the top left goes to the top right (two anchors), backward through
    // the bottom (three): the forward one, without its first anchor.
    Obstacle(kRing);
    auto cat = Runner(540, 445, 800, 445);
    for (int i = 0; i < 40 && !cat->walkPath; ++i) Tick();
    ASSERT_TRUE(cat->walkPath);
    ASSERT_EQ(cat->walkPath->size(), 1u);
    EXPECT_EQ(Anchor(cat, 0), (std::pair<int, int>{700, 400}));
    // It follows the detour and then reaches the goal, idle at the end of a run back.
    EXPECT_GT(TickUntil(TCat::catStateIdle, 2000), 0);
}

TEST_F(CatPathTest, EqualWaysTakeTheBackwardOneASingleAnchorIsKept) {
    Obstacle({{590, 457}, {700, 398}, {700, 502}});
    auto cat = Runner(540, 457, 800, 457);
    for (int i = 0; i < 40 && !cat->walkPath; ++i) Tick();
    ASSERT_TRUE(cat->walkPath);
    ASSERT_EQ(cat->walkPath->size(), 1u);
    EXPECT_EQ(Anchor(cat, 0), (std::pair<int, int>{700, 502}));
    farm->map->mapObjects->Remove(cat->walkPathObj.lock()->key);
    // The nearest anchor alone is the detour when it has a free line.
    Obstacle({{575, 450}, {700, 398}});
    cat = Runner(540, 450, 800, 450);
    for (int i = 0; i < 40 && !cat->walkPath; ++i) Tick();
    ASSERT_TRUE(cat->walkPath);
    ASSERT_EQ(cat->walkPath->size(), 1u);
    EXPECT_EQ(Anchor(cat, 0), (std::pair<int, int>{575, 450}));
}

TEST_F(CatPathTest, NoObstacleOrNoAnchorsWaitsAndRetries) {
    Block(586, 398, 108, 106);  // no object owns this mask
    auto cat = Runner(570, 450, 800, 450);
    Tick(20);
    EXPECT_FALSE(cat->walkPath);
    const float x = cat->sx;
    Tick(20);
    EXPECT_EQ(cat->sx, x);
    EXPECT_EQ(cat->catState, TCat::catStateRunning);
    auto obj = Obstacle({});
    Tick(20);
    EXPECT_EQ(cat->sx, x);
    // An anchor appears: the next tick finds the way.
    obj->AnchorPoints->AddLast(TVector::Create(700 - obj->sx, 400 - obj->sy));
    Tick();
    EXPECT_TRUE(cat->walkPath);
}

TEST_F(CatPathTest, ADetourFollowsAMovedObstacleAndIsDroppedWithARemovedOne) {
    auto obj = Obstacle(kRing);
    auto cat = Runner(540, 445, 800, 445);
    for (int i = 0; i < 40 && !cat->walkPath; ++i) Tick();
    ASSERT_TRUE(cat->walkPath);
    // The obstacle moves 100 px down: the anchor goes with it. Along the detour the
    // animation stays, long past the gate, though the cat now heads down.
    obj->sy += 100;
    const float y0 = cat->sy;
    const auto anim = cat->currentAnim;
    clock->Advance(1000);
    Tick(5);
    EXPECT_GT(cat->sy, y0);
    EXPECT_TRUE(cat->walkPath);
    EXPECT_EQ(cat->currentAnim, anim);
    farm->map->mapObjects->Remove(obj->key);
    Tick();
    EXPECT_FALSE(cat->walkPath);
    EXPECT_FALSE(cat->walkPathObj.lock());
    // An obstacle gone altogether drops it as well.
    auto other = Obstacle(kRing);
    cat = Runner(540, 445, 800, 445);
    for (int i = 0; i < 40 && !cat->walkPath; ++i) Tick();
    ASSERT_TRUE(cat->walkPath);
    farm->map->mapObjects->Remove(other->key);
    other.reset();
    Tick();
    EXPECT_FALSE(cat->walkPath);
}

// A field blocked everywhere.
class WallMap : public TDizeMap {
public:
    int IsCrash(float, float) override { return 1; }
};

TEST_F(CatPathTest, ARunBeyondTheScreensWidthIsNeverBlocked) {
    auto wall = std::make_shared<WallMap>();
    wall->mapObjects = farm->map->mapObjects;
    farm->map = wall;
    for (float x : {1030.0f, -10.0f}) {
        auto cat = NewCat();
        FeetAt(x, 400);
        cat->SetStateRunning(x < 0 ? -100 : 1200, 400, 0);
        Tick();
        EXPECT_NEAR(std::fabs(cat->sx - x), 2.0f, 1e-4f) << x;
    }
    // On the screen the same wall holds it.
    auto cat = NewCat();
    FeetAt(1020, 400);
    cat->SetStateRunning(1200, 400, 0);
    Tick();
    EXPECT_EQ(cat->sx, 1020);
}

TEST_F(CatPathTest, DetourSearchEndsWhateverTheDelta) {
    Obstacle(kRing);
    // Pushed into the obstacle, with a step of nothing.
    auto cat = Runner(600, 445, 800, 445);
    Delta = 0;
    cat->FindShortestPath();
    EXPECT_TRUE(cat->walkPath);
    Delta = 1;
}

TEST_F(CatTest, DrawOrderProbesFirstFieldThenTheObjectBeforeTheBarn) {
    auto cat = NewCat();
    // Waiting off screen, no change of the map moves it.
    cat->catState = TCat::catStateWaitOutsideScreen;
    FeetAt(200, 616);  // screen point (200, 600)
    auto addSoil = [&](int x, int y) {
        auto soil = Add(std::make_shared<FixtureObject<TSoil>>(), TMapObject::objTypeSoil,
                        static_cast<float>((x - 5) / 29), static_cast<float>((y - 18) / 27), 1, 1);
        return soil;
    };
    // Probe 6 (sx, t) and probe 3 (sx, t + 27): the earlier probe wins.
    addSoil(200, 616);
    auto third = addSoil(200, 643);
    farm->map->UpdateMapLayout(0);
    cat->calculateDrawOrder();
    EXPECT_EQ(cat->drawAfterObject.lock(), third);
    auto first = addSoil(229, 643);
    cat->calculateDrawOrder();
    EXPECT_EQ(cat->drawAfterObject.lock(), first);
    // A well on probe 1 is no field: the fields still win.
    farm->map->mapObjects->Remove(first->key);
    farm->map->mapObjects->Remove(third->key);
    farm->map->mapObjects->Clear();
    farm->map->mapObjects->Insert(barn->key, barn);
    farm->map->UpdateMapLayout(0);
    cat->calculateDrawOrder();
    EXPECT_EQ(cat->drawAfterObject.lock(), barn);  // the barn is the first in the order
    auto above = Object(TMapObject::objTypeWell, 2, 1, 2, 2);
    farm->map->UpdateMapLayout(0);
    ASSERT_EQ(farm->map->mapDrawOrder->front(), above);
    cat->calculateDrawOrder();
    EXPECT_EQ(cat->drawAfterObject.lock(), above);
    farm->map->mapObjects->Remove(barn->key);
    farm->map->UpdateMapLayout(0);
    cat->calculateDrawOrder();
    EXPECT_FALSE(cat->drawAfterObject.lock());
}

TEST_F(CatTest, MilkAfterItsCountdownOnlyWhenIdleWithTheWaitingCat) {
    auto cat = NewCat();
    const float length = cat->wantMilkWaitCounter->Length[0];
    EXPECT_GE(length, Ticks(780000));
    EXPECT_LE(length, Ticks(1320000));
    // It runs out while the cat walks: nothing until it is idle.
    cat->SetStateWalking(310, 178);
    cat->wantMilkWaitCounter->Counter = 1;
    Tick();
    EXPECT_EQ(cat->catState, TCat::catStateWalking);
    EXPECT_EQ(cat->wantMilkWaitCounter->Finished, 1);
    cat->SetStateWalking(541, 178);
    cat->lastBarnCorner = 0;
    cat->currentBarnCorner = 1;
    FeetAt(541, 178);
    Tick();  // reaches its corner
    ASSERT_EQ(cat->catState, TCat::catStateIdle);
    Rodent(300, 600);
    Tick();
    EXPECT_EQ(cat->catState, TCat::catStateWantsMilk);
    const auto waiting = farm->map->GetCatObject();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(std::make_pair(float{waiting->mx}, float{waiting->my}), std::make_pair(18.0f, 5.0f));
    EXPECT_EQ(std::make_pair(waiting->sx, waiting->sy), std::make_pair(541.0f, 162.0f));
    EXPECT_EQ(recorder->events, std::vector<int>{TCat::CHECK_CAT_FOOD});
    EXPECT_NE(std::find(trace->asked.begin(), trace->asked.end(), "objCatFood"),
              trace->asked.end());
    // While it wants milk it neither moves nor notices the eating rodent.
    Tick(300);
    EXPECT_EQ(cat->catState, TCat::catStateWantsMilk);
    EXPECT_EQ(std::make_pair(cat->sx, cat->sy), std::make_pair(541.0f, 162.0f));
    ReceivedFood(*farm);
    EXPECT_FALSE(farm->map->GetCatObject());
    EXPECT_EQ(cat->wantMilkWaitCounter->Counter, length);
    EXPECT_EQ(cat->wantMilkWaitCounter->Finished, 0);
    ASSERT_TRUE(cat->heartAnimation);
    EXPECT_EQ(cat->heartAnimation->StartY, 132);
}

TEST_F(CatTest, TheWaitingCatsFactory) {
    // Without a farm cat it stands at (0, 0) until its record says otherwise.
    auto alone = std::dynamic_pointer_cast<TCatObject>(
        farm->map->AddObject(TMapObject::objTypeCatObject, 3, 4, 0));
    ASSERT_TRUE(alone);
    EXPECT_EQ(std::make_pair(alone->sx, alone->sy), std::make_pair(0.0f, 0.0f));
    auto cat = NewCat();
    auto waiting = std::dynamic_pointer_cast<TCatObject>(
        farm->map->AddObject(TMapObject::objTypeCatObject, 18, 5, 0));
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->objType, TMapObject::objTypeCatObject);
    EXPECT_EQ(std::make_pair(int{waiting->tileWidth}, int{waiting->tileHeight}),
              std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(waiting->sx, waiting->sy), std::make_pair(cat->sx, cat->sy));
    EXPECT_EQ(std::make_pair(waiting->harvestX, waiting->harvestY),
              std::make_pair(cat->sx, cat->sy));
    EXPECT_FLOAT_EQ(waiting->ppy, cat->sy - 11);
    EXPECT_FALSE(waiting->imageMask);
    ASSERT_TRUE(waiting->animMeowing);
    EXPECT_EQ(waiting->animMeowing->numFrames, 36);
    EXPECT_EQ(waiting->animMeowing->length, 2000);
    EXPECT_EQ(waiting->animMeowing->admin->Cycle, 0);
    EXPECT_EQ(waiting->animMeowing->admin->LeaveActive, 0);
    for (const char16_t* name : {u"catanimmeow1.png", u"catanimmeow2.png"}) {
        const auto strip = imdb->FindImage(name);
        EXPECT_EQ(std::make_pair(strip->modx, strip->mody), std::make_pair(-5, 6));
    }
    ASSERT_TRUE(waiting->animIdle);
    EXPECT_EQ(waiting->currentAnim, waiting->animIdle);
    EXPECT_EQ(waiting->animIdle->admin->Active, 1);
    EXPECT_EQ(waiting->animIdle->admin->Cycle, 1);
}

TEST_F(CatTest, MapChangesMoveOrReplanTheCat) {
    auto cat = NewCat();
    // An idle cat follows its moved barn to the same corner.
    // Found at its old origin, the barn lends its new one.
    barn->mx = 9;
    barn->my = 4;
    farm->map->UpdateMapLayout(0);
    EXPECT_EQ(std::make_pair(cat->sx, cat->sy), std::make_pair(541.0f - 29, 162.0f - 27));
    EXPECT_EQ(std::make_pair(cat->currentBarnMX, cat->currentBarnMY), std::make_pair(9, 4));
    // Gone from there, the cat still follows the first barn.
    barn->mx = 14;
    barn->my = 6;
    farm->map->UpdateMapLayout(0);
    EXPECT_EQ(std::make_pair(cat->sx, cat->sy), std::make_pair(541.0f + 116, 162.0f + 27));
    EXPECT_EQ(std::make_pair(cat->currentBarnMX, cat->currentBarnMY), std::make_pair(9, 4));
    // Wanting milk, its waiting cat comes along.
    cat->wantMilkWaitCounter->Counter = 1;
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateWantsMilk);
    barn->mx = 10;
    barn->my = 5;
    farm->map->UpdateMapLayout(0);
    const auto waiting = farm->map->GetCatObject();
    EXPECT_EQ(std::make_pair(waiting->sx, waiting->sy), std::make_pair(541.0f, 162.0f));
    EXPECT_EQ(std::make_pair(float{waiting->mx}, float{waiting->my}), std::make_pair(18.0f, 5.0f));
    EXPECT_FLOAT_EQ(waiting->ppy, 151);
    ReceivedFood(*farm);
    // A walking cat ends idle at the corner it walked to, of the moved barn.
    cat->catTimer = TAnimation::Create(5, 0, 0, 0, 0);
    cat->catTimer->Start();
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateWalking);
    const int goal = cat->currentBarnCorner;
    barn->mx = 14;
    farm->map->UpdateMapLayout(0);
    EXPECT_EQ(cat->catState, TCat::catStateIdle);
    float x = 0, y = 0;
    cat->GetCornerPosition(x, y, *barn, goal);
    EXPECT_EQ(std::make_pair(cat->sx, cat->sy), std::make_pair(x, y - 16));
    // A running cat whose goal is covered is put on it at once.
    FeetAt(300, 600);
    cat->SetStateRunning(400, 600, 0);
    Block(398, 598, 4, 4);
    farm->map->UpdateMapLayout(0);
    EXPECT_EQ(std::make_pair(cat->sx, cat->sy), std::make_pair(400.0f, 584.0f));
    EXPECT_EQ(cat->runningBackToBarn, 1);  // no rodent, on screen: it runs back
    // Running back while the barn moves re-plans to the barn's corner.
    barn->mx = 10;
    farm->map->UpdateMapLayout(0);
    EXPECT_EQ(cat->catState, TCat::catStateRunning);
    cat->GetCornerPosition(x, y, *barn, cat->currentBarnCorner);
    EXPECT_EQ(std::make_pair(cat->tx, cat->ty), std::make_pair(x, y));
    EXPECT_EQ(cat->currentBarnMX, 10);
}

TEST_F(CatTest, ARunningCatFollowsItsQuarrysMovedField) {
    auto cat = NewCat();
    auto soil = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 5, 20, 2, 2);
    auto rodent = Rodent(100, 100);
    rodent->targetSoil = soil;
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateNoticedRodent);
    farm->map->UpdateMapLayout(0);
    EXPECT_EQ(std::make_pair(cat->tx, cat->ty), std::make_pair(soil->sx, soil->sy));
    EXPECT_EQ(std::make_pair(rodent->sx, rodent->sy), std::make_pair(soil->sx, soil->sy));
}

TEST_F(CatTest, TheHeartRisesFadesAndIsReplaced) {
    auto cat = NewCat();
    cat->StartHeartAnimation(500, 300);
    const auto first = cat->heartAnimation;
    ASSERT_TRUE(first);
    EXPECT_EQ(std::make_pair(first->EndX, first->EndY), std::make_pair(500.0f, 250.0f));
    EXPECT_FLOAT_EQ(first->Animation->Length[0], Ticks(1000));
    EXPECT_FLOAT_EQ(first->Animation->Length[1], Ticks(6000));
    cat->StartHeartAnimation(400, 200);
    EXPECT_NE(cat->heartAnimation, first);
    int ticks = 0;
    while (cat->heartAnimation && ticks < 3000) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, static_cast<int>(Ticks(7000)));
}

// The record: sx, sy, tx, ty, state, previous state, idle timer, animation id with its
// timer after a positive id, pause timer, rodent index, milk countdown, then the
// animation flag, corners, barn origin and the run-back flag.
TEST_F(CatTest, RecordsByteExactWithIdZeroAndSeventeen) {
    auto cat = NewCat();
    cat->wantMilkWaitCounter = TAnimation::Create(780000, 0, 0, 0, 0);
    cat->wantMilkWaitCounter->Start();
    const float milk = Ticks(780000);
    // A new cat: idle, preening (17), no idle timer yet.
    Expected fresh;
    fresh.F(541).F(162).F(0).F(0).I(0).I(0).I(0).I(17);
    fresh.Timer(1, Ticks(2000), 0, 1, 0, {Ticks(2000)});
    fresh.I(1).I(0).F(0).I(0).I(0).I(0).I(0).I(0).I(1).F(0);  // an unset pause timer
    fresh.I(-1).Timer(1, milk, 0, 0, 0, {milk});
    fresh.I(0).I(1).I(0).I(10).I(5).I(0);
    EXPECT_EQ(SaveCat(), fresh.out);
    // No animation: nothing after the id.
    cat->currentAnim.reset();
    cat->catTimer = TAnimation::Create(5000, 0, 0, 0, 0);
    Expected none;
    none.F(541).F(162).F(0).F(0).I(0).I(0).Timer(0, 0, 0, 0, 0, {Ticks(5000)}).I(0);
    none.I(1).I(0).F(0).I(0).I(0).I(0).I(0).I(0).I(1).F(0);
    none.I(-1).Timer(1, milk, 0, 0, 0, {milk});
    none.I(0).I(1).I(0).I(10).I(5).I(0);
    const Bytes saved = SaveCat();
    EXPECT_EQ(saved, none.out);
    auto back = LoadCat(saved);
    EXPECT_FALSE(back->currentAnim);
    ASSERT_TRUE(back->catTimer);
    EXPECT_FLOAT_EQ(back->catTimer->Length[0], Ticks(5000));
    EXPECT_EQ(back->active, 1);
    EXPECT_EQ(back->image, imdb->FindImage(u"catidle"));
}

TEST_F(CatTest, SavedDuringThePauseComesBackWithTargetAndFrame) {
    Rodent(100, 700, 0);
    auto rodent = Rodent(300, 600);
    auto cat = NewCat();
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateNoticedRodent);
    Tick(30);
    const int id = cat->GetCurrentAnimID();
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 8);
    const float frame = cat->currentAnim->admin->Counter;
    const float pause = cat->rodentCounter->Counter;
    const Bytes saved = SaveCat();
    farm->cat = LoadCat(saved);
    cat = farm->cat;
    EXPECT_EQ(cat->rodentTarget.lock(), rodent);
    EXPECT_EQ(cat->GetCurrentAnimID(), id);
    EXPECT_FLOAT_EQ(cat->currentAnim->admin->Counter, frame);
    EXPECT_FLOAT_EQ(cat->rodentCounter->Counter, pause);
    EXPECT_EQ(SaveCat(), saved);
    EXPECT_EQ(TickUntil(TCat::catStateRunning, 300), 170);
}

TEST_F(CatTest, SeededSaveLoadSaveHolds) {
    for (int seed : {1, 17, 4242}) {
        plat::SeedRnd(seed);
        farm->rodents->Clear();
        auto cat = NewCat();
        Rodent(800, 200, 0);
        Rodent(200, 650, 0);
        const int steps = plat::Rand(1, 4000);
        for (int i = 0; i < steps; ++i) {
            if (i == steps / 2) farm->rodents->First()->rodentState = TRodent::rodentStateIdle;
            Tick();
        }
        const Bytes saved = SaveCat();
        farm->cat = LoadCat(saved);
        EXPECT_EQ(SaveCat(), saved) << seed;
    }
}

TEST_F(CatTest, DamagedRecordsAreRefused) {
    auto cat = NewCat();
    Rodent(300, 600, 0);
    const Bytes good = SaveCat();
    const size_t idAt = 4 * 6 + 4;  // after the floats, states and an absent idle timer
    // With id 17 a 44-byte timer follows the id.
    const size_t afterAnim = idAt + 4 + 4 + 4 * 8 + 4;
    const size_t indexAt = afterAnim + 4 + 4 * 8 + 4;
    const size_t milkAt = indexAt + 4;
    const size_t cornersAt = milkAt + 4 + 4 * 8 + 4 + 4;
    auto patch = [](Bytes b, size_t at, std::int32_t v) {
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    ASSERT_EQ(patch(good, idAt, 17), good);
    ASSERT_EQ(patch(good, indexAt, -1), good);
    ASSERT_EQ(patch(good, cornersAt, 1), good);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes noMilk(good.begin(), good.begin() + static_cast<long>(milkAt));
    noMilk.push_back(0);
    noMilk.insert(noMilk.end(), {0, 0, 0});
    noMilk.insert(noMilk.end(), good.begin() + static_cast<long>(cornersAt), good.end());
    const float inf = std::numeric_limits<float>::infinity();
    std::int32_t infBits = 0;
    std::memcpy(&infBits, &inf, 4);
    const Case cases[] = {
        {"index past the list", patch(good, indexAt, 1)},
        {"index below -1", patch(good, indexAt, -2)},
        {"animation id 18", patch(good, idAt, 18)},
        {"corners (3, 0)", patch(patch(good, cornersAt, 0), cornersAt + 4, 3)},
        {"corners (2, 1)", patch(good, cornersAt + 4, 2)},
        {"missing milk countdown", noMilk},
        {"state 6", patch(good, 16, 6)},
        {"previous state -1", patch(good, 20, -1)},
        {"infinite x", patch(good, 0, infBits)},
        {"target y past any farm", patch(good, 12, std::bit_cast<std::int32_t>(-100001.0f))},
        {"barn tile past any farm", patch(good, cornersAt + 8, 100001)},
        {"barn tile at the lowest int", patch(good, cornersAt + 12, INT32_MIN)},
        {"animation flag 2", patch(good, cornersAt - 4, 2)},
        {"run-back flag 2", patch(good, good.size() - 4, 2)},
        {"cut short", Bytes(good.begin(), good.end() - 4)},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(LoadCat(c.bytes), plat::StreamReadError) << c.what;
    }
    // A cat that never found a barn has corners (0, 0).
    EXPECT_NO_THROW(LoadCat(patch(good, cornersAt, 0)));
}

TEST_F(CatTest, WantingMilkWithoutAWaitingCatLoadsIdleAndAsksAgain) {
    auto cat = NewCat();
    cat->wantMilkWaitCounter->Counter = 1;
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateWantsMilk);
    const Bytes saved = SaveCat();
    farm->map->mapObjects->Remove(farm->map->GetCatObject()->key);
    farm->cat = LoadCat(saved);
    EXPECT_EQ(farm->cat->catState, TCat::catStateIdle);
    EXPECT_FALSE(farm->cat->catTimer);
    Tick();
    EXPECT_EQ(farm->cat->catState, TCat::catStateWantsMilk);
    EXPECT_TRUE(farm->map->GetCatObject());
    // With its waiting cat there it keeps waiting.
    farm->cat = LoadCat(SaveCat());
    EXPECT_EQ(farm->cat->catState, TCat::catStateWantsMilk);
}

TEST_F(CatTest, AnInactiveCatLoadsActiveOnceABarnExists) {
    farm->map->mapObjects->Remove(barn->key);
    auto cat = NewCat();
    ASSERT_EQ(cat->active, 0);
    const Bytes saved = SaveCat();
    EXPECT_EQ(LoadCat(saved)->active, 0);
    farm->map->mapObjects->Insert(barn->key, barn);
    EXPECT_EQ(LoadCat(saved)->active, 1);
}

}  // namespace
}  // namespace cattest
