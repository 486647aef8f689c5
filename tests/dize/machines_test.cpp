// The machines (pie, sweater and ice-cream makers, the cauldron), their magic powder
// and the four supply stands, headless on whole ticks with the seeded generator: the
// real carry bar, effect handler and heroine, the objects made by their factories on
// the farm map. Hints and trophies are recorded by the test shell (honest stand-ins
// of the level messages and the trophies), and so is the tutorial's glow.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>

#include "dize/item.h"
#include "dize/objects/caldron.h"
#include "dize/objects/ice_cream_maker.h"
#include "dize/objects/objects.h"
#include "dize/objects/pie_maker.h"
#include "dize/objects/supply_stands.h"
#include "dize/objects/sweater_maker.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/glow.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "tests/dize/carry_bar_fixture.h"
#include "tests/widgets/widget_fixture.h"

namespace machtest {
namespace {

// Counts the requests to start the glow instead of starting one, so a test can tell whether a Draw
// call asked for it.
class CountingGlow : public QMGlow {
public:
    int Process1_StartGlow() override {
        ++starts;
        return 0;
    }
    int starts = 0;
};

// Records the hints the objects raise, the trophies they count and holds the glow.
class RecordingShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    // Every hint is kept, repeats included, because some hints are raised again on each tick and
    // the tests compare how often they came.
    int StartEvent(int check) override {
        events.push_back(check);
        return 0;
    }
    int IceCreamMelted() override { return ++melted; }
    int BigItemCreated() override { return ++bigItems; }
    std::shared_ptr<QMGlow> TutorialGlow() override { return glow; }
    std::shared_ptr<TMapObject> TutorialGlowObject() override { return glowObject; }
    int Count(int check) const { return int(std::count(events.begin(), events.end(), check)); }
    std::vector<int> events;
    int melted = 0, bigItems = 0;
    std::shared_ptr<QMGlow> glow;
    std::shared_ptr<TMapObject> glowObject;
};

// The recording drawing layer that also keeps the colour of every plain polygon (the
// lines of an outline).
class OutlineGraphics : public wtest::RecordingGraphics {
public:
    struct Colour {
        int r, g, b;
        float alpha;
    };
    std::vector<Colour> polygons;

protected:
    // The colour is taken from the drawing state at the moment of the call, one entry for each
    // polygon. The points are dropped, so an outline can be checked only by its colours and their
    // order.
    void DevicePolygon(const float*, const float*, int) override {
        polygons.push_back({red_, green_, blue_, alpha_});
    }
};

// SetUp inserts an empty sound under each of these names; Played later looks for the same spelling
// in the list of played sounds.
const char* const kMachineSounds[] = {
    "OBJMACHINEOUTOFPOWDER", "OBJMACHINEWORKING", "OBJSWEATERWORKING",  "OBJMACHINEPRODUCED",
    "LANDONMAKER",           "ICEWARNING",        "OBJCAULDRONWORKING", "REVEALTROPHY"};

struct Pic {
    const char* name;
    int w, h;
};
// Each mask is half the size of its picture: objPieMaker is 150 x 140 and its mask 75 x 70. The
// sizes matter to the expected values below, for instance the cauldron's imgHeight of 100, so a
// changed number here can break a place or height test.
const Pic kMachinePictures[] = {{"objIceCreamMaker", 140, 140},
                                {"objIceCreamMakerMask", 70, 70},
                                {"objIceCreamSmoke1.png", 114, 124},
                                {"objIceCreamSmoke2.png", 114, 124},
                                {"objIceCreamSmoke3.png", 114, 124},
                                {"objIceCreamPlank1", 110, 30},
                                {"objIceCreamPlank2", 110, 30},
                                {"objIceCreamMilk1", 36, 36},
                                {"objIceCreamMilk4", 36, 36},
                                {"objIceCreamStrawberry1", 36, 36},
                                {"objIceCreamStrawberry4", 36, 36},
                                {"objSweaterMaker", 140, 130},
                                {"objSweaterMask", 70, 65},
                                {"objSweaterKnitting1.png", 114, 104},
                                {"objSweaterKnitting2.png", 114, 104},
                                {"objSweaterKnitting3.png", 114, 104},
                                {"objSweaterFlower1", 36, 36},
                                {"objSweaterFlower4", 36, 36},
                                {"objSweaterWool1", 36, 36},
                                {"objSweaterWool4", 36, 36},
                                {"objSweaterPlank1", 110, 30},
                                {"objSweaterPlank2", 110, 30},
                                {"objCaldron1.png", 90, 100},
                                {"objCaldron2.png", 90, 100},
                                {"objCaldronMask", 45, 50},
                                {"objPieMaker", 150, 140},
                                {"objPieMakerMask", 75, 70},
                                {"objPieSmoke1.png", 126, 170},
                                {"objPieSmoke2.png", 126, 170},
                                {"objPieSmoke3.png", 126, 170},
                                {"objPiePlank1", 110, 30},
                                {"objPiePlank2", 110, 30},
                                {"objPieStrawberry1", 36, 36},
                                {"objPieStrawberry4", 36, 36},
                                {"objPieWheat1", 36, 36},
                                {"objPieWheat4", 36, 36},
                                {"objPieMilk1", 36, 36},
                                {"objPieMilk4", 36, 36},
                                {"objPieEggs1", 36, 36},
                                {"objPieEggs4", 36, 36},
                                {"objWell", 128, 130},
                                {"objWellMask", 64, 65},
                                {"objWellAnimNormal1.png", 128, 92},
                                {"objWellAnimNormal2.png", 128, 92},
                                {"objWellAnimGetWater1.png", 146, 96},
                                {"objWellAnimGetWater2.png", 146, 96},
                                {"objCrates", 110, 96},
                                {"objCratesMask", 55, 48},
                                {"objCratesAnimShake1.png", 96, 84},
                                {"objBroom", 80, 110},
                                {"objBroomMask", 40, 55},
                                {"objPowder", 70, 80},
                                {"objPowderMask", 35, 40},
                                {"supplysign", 72, 62},
                                {"check", 32, 32},
                                {"noMorePowder", 44, 44},
                                {"iconMelting", 40, 40},
                                {"iconMilk", 30, 30},
                                {"iconWheat", 30, 30},
                                {"iconEggs", 30, 30},
                                {"iconStrawberry", 30, 30},
                                {"iconFlowers", 30, 30},
                                {"iconWool", 30, 30}};

// Adds the recording shell, the machine pictures and the sounds to the carry bar fixture. Its
// helpers create objects on the map, run ticks and save or load records.
class MachinesTest : public bartest::BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // The recording shell takes over the farm and the effect handler that the base set-up
        // made, then replaces the shell both in the fixture and in TPlayShell::Current. Both must
        // point to it, or hints raised through the one left behind would not be recorded.
        rec = std::make_shared<RecordingShell>(log);
        rec->farm = shell->farm;
        rec->effects = shell->effects;
        shell = rec;
        TPlayShell::Current = rec;
        // A fixed seed makes the random production and powder times the same in each run, so a
        // failure can be repeated.
        plat::SeedRnd(1234);
        for (const Pic& p : kMachinePictures) Register(p.name, p.w, p.h);
        for (const char* name : kMachineSounds) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(s->name, s);
        }
        // The picture slots are filled only after the loop above has registered the pictures,
        // since they are looked up by name here. The container pictures are not in
        // kMachinePictures, so their lookups depend on what the base set-up registered.
        imgs = plat::New<TImages>();
        auto find = [](const char16_t* name) { return imdb->FindImage(name); };
        imgs->supplySign = find(u"supplysign");
        imgs->check = find(u"check");
        imgs->noMorePowder = find(u"noMorePowder");
        imgs->iconMelting = find(u"iconMelting");
        imgs->iconMilk = find(u"iconMilk");
        imgs->iconWheat = find(u"iconWheat");
        imgs->iconEggs = find(u"iconEggs");
        imgs->iconStrawberries = find(u"iconStrawberry");
        imgs->iconFlowers = find(u"iconFlowers");
        imgs->iconWool = find(u"iconWool");
        imgs->containerPie = find(u"containerPie");
        imgs->containerSweater = find(u"containerSweater");
        imgs->containerIceCream = find(u"containerIceCream");
        imgs->containerBucket = find(u"containerBucket");
        imgs->containerCrate = find(u"containerBox");
        imgs->containerBroom = find(u"containerBroom");
        imgs->containerPowder = find(u"containerPowder");
    }
    void TearDown() override {
        // The slots are released before the base class takes down the fixture they were filled
        // from, the reverse of the order in SetUp.
        imgs.reset();
        BarTest::TearDown();
    }
    // The cast is not checked, so T has to fit the type number: 6 sweater maker, 7 ice-cream
    // maker, 8 pie maker, 9 well, 10 crates, 12 broom, 14 cauldron, 17 powder jar. TMaker or
    // TMapObject serves where one test handles several types.
    template <typename T>
    std::shared_ptr<T> Add(int type, float mx = 10, float my = 10) {
        return std::static_pointer_cast<T>(farm->map->AddObject(type, mx, my, 0));
    }
    // One tick of play: the flights, the map's objects, then the carry bar's items.
    void World(int n = 1) {
        // One round stands for 5 ms of play, so World(200) is a second.
        for (int i = 0; i < n; ++i) {
            // Flights go first so that a landing can be acted on in the same tick; the cauldron
            // test that compares brewAt with landed counts on this order.
            effects->Logic(0, nullptr);
            farm->map->Logic();
            bar->Logic();
        }
    }
    // Ticks until the condition holds; the ticks taken, or -1 after the limit.
    template <typename F>
    int Until(F done, int limit = 20000) {
        // A tick is run before the first check, so the result is at least 1 even when the
        // condition held from the start, and a failure is the only negative answer. The default
        // limit of 20000 ticks is 100 s, well above the longest production of 34800 ms (6960
        // ticks).
        for (int i = 1; i <= limit; ++i) {
            World();
            if (done()) return i;
        }
        return -1;
    }
    int Played(const char* name) const {
        return int(std::count(channels->played.begin(), channels->played.end(), name));
    }
    // The powder timer run down to nothing, as after a long production.
    static void UseUpPowder(TMaker& m) {
        // A timer that was never started does not count as used up: a new machine answers 0 to
        // PowderEmpty. So the timer is first set up and reset, and only then is its Counter put to
        // zero.
        m.powderCounter->Init(1000, 1, 0, 0, 0);
        m.powderCounter->Reset();
        m.powderCounter->Counter = 0;
    }
    // A bank in memory with a writing stream on it. Several objects can be saved one after another
    // into the same stream; they must then be loaded in the same order from a single Reader.
    struct Record {
        plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
        plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
        std::vector<std::uint8_t> Bytes() const {
            return {bank->Bytes().begin(), bank->Bytes().end()};
        }
        // Opens a second stream on the same bank, so reading does not depend on how far the
        // writing stream has moved.
        plat::Ref<plat::Stream> Reader() const { return plat::OpenBankStream(bank); }
    };
    // Each call writes into a fresh bank, so an offset in the result counts from the object's own
    // first byte.
    static std::vector<std::uint8_t> Saved(TMapObject& obj) {
        Record r;
        obj.Save(r.stream);
        return r.Bytes();
    }
    static plat::Ref<plat::Stream> StreamOf(std::vector<std::uint8_t> bytes) {
        return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
    }
    // Copies the four bytes out, which works at an offset of any alignment. There is no range
    // check: at + 4 must not pass the end of the record.
    static std::int32_t IntAt(const std::vector<std::uint8_t>& b, size_t at) {
        std::int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }

    // The same object as shell, kept with its own type so that tests can reach the recorded hints
    // and counters.
    std::shared_ptr<RecordingShell> rec;
};

TEST_F(MachinesTest, FactoriesOfTheMachines) {
    // sx and sy are the screen place expected for map cell 0, 0; running is the Active flag of the
    // machine's strip right after creation, before any play.
    struct Want {
        int type;
        float sx, sy, masky, maskx;
        size_t anchors;
        int frames, lengthMs, running;
        const char* strip;
        int modx, mody;
    };
    // The ice-cream maker is the only one whose strip starts out stopped; its production starts
    // it, as AnIceCreamMeltsOnItsPlank checks. Its sy comes to 18 + 108 - 70 = 56.
    const Want table[] = {
        {7, 92, 18 + 108 - 70, 21, 0, 14, 21, 2000, 0, "objIceCreamSmoke3.png", 4, -2},
        {6, 92, 18 + 81 - 65, 42, 0, 15, 45, 2000, 1, "objSweaterKnitting2.png", -12, -10},
        {14, 48, 49, 18, -1, 9, 40, 1500, 1, "objCaldron2.png", -6, -20},
        {8, 106, 18 + 108 - 70, 38, 1, 15, 31, 2000, 1, "objPieSmoke1.png", -13, -3}};
    for (int round = 0; round < 2; ++round) {
        for (const Want& w : table) {
            const auto obj = Add<TMapObject>(w.type, 0, 0);
            ASSERT_TRUE(obj) << w.type;
            EXPECT_EQ(obj->sx, w.sx) << w.type;
            EXPECT_EQ(obj->sy, w.sy) << w.type;
            EXPECT_EQ(obj->masky, w.masky) << w.type;
            EXPECT_EQ(obj->maskx, w.maskx) << w.type;
            EXPECT_EQ(obj->AnchorPoints->Count(), w.anchors) << w.type;
            // The strip has a different member name in each class, so the casts are tried in turn.
            // If none fits, anim stays empty and the assertion below stops the test.
            QMAnimationRef anim;
            if (auto m = std::dynamic_pointer_cast<TIceCreamMaker>(obj)) anim = m->animSmoking;
            if (auto m = std::dynamic_pointer_cast<TSweaterMaker>(obj)) anim = m->animKnitting;
            if (auto m = std::dynamic_pointer_cast<TCaldron>(obj)) anim = m->animBoiling;
            if (auto m = std::dynamic_pointer_cast<TPieMaker>(obj)) anim = m->animSmoke;
            ASSERT_TRUE(anim && anim->admin) << w.type;
            EXPECT_EQ(anim->numFrames, w.frames) << w.type;
            EXPECT_EQ(anim->length, w.lengthMs) << w.type;
            EXPECT_EQ(anim->admin->Active, w.running) << w.type;
            EXPECT_EQ(anim->admin->Cycle, 1) << w.type;
            // Set on the shared strip, again by the second machine, never added up.
            const auto strip = imdb->FindImage(plat::FromUtf8(w.strip));
            EXPECT_EQ(strip->modx, w.modx) << w.strip;
            EXPECT_EQ(strip->mody, w.mody) << w.strip;
        }
    }
    // The cauldron's image is an object of its own, without a filename and with no offset, that
    // shares the pixels of objCaldron1.png. Giving the cauldron the stored picture itself would
    // tie its offset to the shared one.
    const auto caldron = Add<TCaldron>(14, 0, 0);
    EXPECT_EQ(caldron->imgHeight, 100);
    ASSERT_TRUE(caldron->image);
    EXPECT_TRUE(caldron->image->filename.empty());
    EXPECT_EQ(caldron->image->modx, 0);
    EXPECT_EQ(caldron->image->image, imdb->FindImage(u"objCaldron1.png")->image);
    EXPECT_NE(imdb->FindImage(u"objCaldron1.png"), caldron->image);
    EXPECT_EQ(caldron->supplyType, -1);
    const auto sweater = Add<TSweaterMaker>(6);
    EXPECT_EQ(sweater->imgFlower[1]->filename, u"objSweaterFlower4");
    // Slots 1 and 3 hold the very same picture object, not two loaded copies.
    EXPECT_EQ(sweater->imgFlower[3], sweater->imgFlower[1]);
    EXPECT_EQ(sweater->imgWool[0]->filename, u"objSweaterWool1");
    EXPECT_EQ(sweater->imgPlank[1]->filename, u"objSweaterPlank2");
    EXPECT_FALSE(sweater->imgPlank[2]);
    const auto ice = Add<TIceCreamMaker>(7);
    EXPECT_FALSE(ice->imgIceCream);
    // A new machine is idle. Its powder timer already exists but is not running, while the
    // production timer is not created until something is produced.
    EXPECT_EQ(ice->makerState, 0);
    EXPECT_EQ(ice->powderCounter->Active, 0);
    EXPECT_FALSE(ice->productionCounter);
}

// Where the heroine stands, the depth line, the hand-over point and the sign, from the
// screen place; the sign takes the pointer strictly inside its edges only.
TEST_F(MachinesTest, PlacesAndSignsFollowTheScreenPosition) {
    // All values are offsets from the machine's screen place. fsw and fsh give the right and
    // bottom edges of the sign, not a width and a height: the pie maker's sign at 300, 200 runs
    // from 318 to 406 across and from 197 to 285 down.
    struct Want {
        int type;
        float hx, hy, ppy, fx, fy;
        int fsx, fsy, fsw, fsh;
    };
    for (const Want& w : {Want{8, -90, -15, 55, 45, 40, 18, -3, 106, 85},
                          Want{6, -70, -1, 20, 45, 40, 17, 10, 88, 78},
                          Want{7, -75, -27, 40, 45, 40, 0, -10, 90, 80},
                          Want{14, 40, -5, 15, 55, 40, 0, 0, 0, 0}}) {
        const auto m = Add<TMaker>(w.type, 3, 3);
        // The screen place is set by hand, away from the map cell, so the values checked below can
        // only come from UpdateMovement working on sx and sy.
        m->sx = 300;
        m->sy = 200;
        m->UpdateMovement();
        EXPECT_EQ(m->harvestX, 300 + w.hx) << w.type;
        EXPECT_EQ(m->harvestY, 200 + w.hy) << w.type;
        EXPECT_EQ(m->ppy, 200 + w.ppy) << w.type;
        EXPECT_EQ(m->finishedSupplyX, 300 + w.fx) << w.type;
        EXPECT_EQ(m->finishedSupplyY, 200 + w.fy) << w.type;
        // The cauldron has no supply sign, so the pointer is never above one and the edge checks
        // are skipped.
        if (w.type == 14) {
            EXPECT_EQ(m->IsMouseAboveFinishedSupply(), 0);
            continue;
        }
        EXPECT_EQ(m->FSX, 300 + w.fsx) << w.type;
        EXPECT_EQ(m->FSY, 200 + w.fsy) << w.type;
        EXPECT_EQ(m->FSW, 300 + w.fsw) << w.type;
        EXPECT_EQ(m->FSH, 200 + w.fsh) << w.type;
        for (const auto& [x, y, inside] :
             std::vector<std::tuple<int, int, int>>{{m->FSX + 1, m->FSY + 1, 1},
                                                    {m->FSX, m->FSY + 1, 0},
                                                    {m->FSW - 1, m->FSH - 1, 1},
                                                    {m->FSW - 1, m->FSH, 0}}) {
            // For the pie maker the points are (319, 198) and (405, 284) inside, and (318, 198)
            // and (405, 285) outside, being exactly on the left and bottom edges.
            kmouse->x = x;
            kmouse->y = y;
            EXPECT_EQ(m->IsMouseAboveFinishedSupply(), inside) << w.type << " " << x << "," << y;
        }
    }
    struct Stand {
        int type;
        float hx, hy, ppy;
    };
    for (const Stand& w : {Stand{9, -43, -28, 15}, Stand{10, -45, -27, 10}, Stand{12, -22, 20, 35},
                           Stand{17, -25, -38, 0}}) {
        // The stands are checked as they come from the map, with no explicit UpdateMovement call,
        // so their points must be ready once they are added.
        const auto stand = Add<TMapObject>(w.type, 3, 3);
        EXPECT_EQ(stand->harvestX, stand->sx + w.hx) << w.type;
        EXPECT_EQ(stand->harvestY, stand->sy + w.hy) << w.type;
        EXPECT_EQ(stand->ppy, stand->sy + w.ppy) << w.type;
    }
}

TEST_F(MachinesTest, ProductionAndPowderTimesLieInTheirRanges) {
    struct Range {
        int type, lo, hi;
    };
    for (const Range& r :
         {Range{8, 23199, 34800}, Range{6, 15199, 22800}, Range{7, 19999, 30000}}) {
        const auto m = Add<TMaker>(r.type);
        int lo = 1 << 30, hi = 0;
        // Many draws are needed because the checks below also ask that the ends of the range are
        // nearly reached, not just that they are never passed.
        for (int i = 0; i < 20000; ++i) {
            const int t = m->GetProduceTime();
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        EXPECT_GE(lo, r.lo) << r.type;
        EXPECT_LE(hi, r.hi) << r.type;
        // Catches a range that has become too narrow. If the draws are even, about 34 of the 20000
        // fall into the lowest 20 of the pie maker's 11602 possible times.
        EXPECT_LT(lo, r.lo + 20) << r.type;
        EXPECT_GT(hi, r.hi - 20) << r.type;
    }
    const auto pie = Add<TPieMaker>(8);
    for (int i = 0; i < 5000; ++i) {
        const int t = pie->GetPowderTime();
        // The shortest powder time, 55677 ms, is longer than the longest pie, 34800 ms. A machine
        // therefore finishes at least one product before it runs dry, which ThePowderCycle relies
        // on when it expects pies >= 1.
        ASSERT_GE(t, 55677);
        ASSERT_LE(t, 208800);
    }
    for (int i = 0; i < 200; ++i) {
        const int n = pie->GetPowderAmount();
        ASSERT_TRUE(n >= 3 && n <= 5) << n;
    }
}

// A pie maker produces until its powder runs out: the product pauses exactly, the
// hint comes every tick and the sound once; a jar's box sent from the higher slot
// refills it with one dose and the pie finishes after exactly its remaining time.
TEST_F(MachinesTest, ThePowderCycle) {
    const auto pie = Add<TPieMaker>(8);
    const auto jar = Add<TMagicPowder>(17, 20, 2);
    pie->FillUpStock(1);
    World();
    ASSERT_EQ(pie->makerState, TMaker::makerStateProducing);
    // Length and Counter are in ticks, not milliseconds. The length is kept to show later that it
    // is not drawn anew for each pie.
    const float length = pie->productionCounter->Length[0];
    // Producing ticks (the powder is used only then) until the powder is gone.
    int producing = 0;
    int pies = 0;
    // The limit leaves room for the longest powder time, 208800 ms or 41760 producing ticks, plus
    // the idle ticks between pies.
    for (int i = 0; i < 60000 && pie->PowderEmpty() == 0; ++i) {
        // Checked before the tick runs, so the idle tick in which the next pie is started is not
        // counted as a producing one.
        if (pie->makerState == TMaker::makerStateProducing) ++producing;
        World();
        if (pie->finishedSupply == 1) {
            ++pies;
            // Stands in for collecting: the waiting pie, its plank animation and the used inputs
            // are reset by hand, because a pie left on the plank would keep the machine idle and
            // save its powder.
            pie->finishedSupply = 0;
            pie->plankAnimation.reset();
            pie->FillUpStock(1);
        }
    }
    ASSERT_EQ(pie->PowderEmpty(), 1);
    // Ticks times 5 gives milliseconds again; the margin of 1 in the checks allows for rounding in
    // the float.
    const float stretchMs = pie->powderCounter->Length[0] * 5;
    EXPECT_GE(stretchMs, 55677 - 1);
    EXPECT_LE(stretchMs, 208800 + 1);
    // A length may have a fraction, and a counter that loses one each tick reaches zero on the
    // next whole tick: 55677 ms are 11135.4 ticks and take 11136.
    EXPECT_EQ(producing, int(std::ceil(pie->powderCounter->Length[0])));
    EXPECT_GE(pies, 1);
    // Every pie of the machine took the same time.
    EXPECT_EQ(pie->productionCounter->Length[0], length);
    // Running out of powder does not change the state. The machine still counts as producing and
    // only its production counter stands still.
    EXPECT_EQ(pie->makerState, TMaker::makerStateProducing);
    const float left = pie->productionCounter->Counter;
    // The hint has already been raised by the tick that emptied the powder, so only the increase
    // over the next 50 ticks is compared.
    const int hints = rec->Count(TMaker::CHECK_MACHINE_POWDEREMPTY);
    World(50);
    EXPECT_EQ(rec->Count(TMaker::CHECK_MACHINE_POWDEREMPTY), hints + 50);
    EXPECT_EQ(Played("OBJMACHINEOUTOFPOWDER"), 1);
    EXPECT_EQ(pie->productionCounter->Counter, left);
    // Without a powder box in the bar there is nothing she could do here, so the answer is 0
    // although powder is wanted.
    EXPECT_EQ(pie->GetAppropriatePlayerAction(0), 0);

    // Two jar boxes in slots 1 and 2: the higher one goes.
    Rest(1, TItem::contentsMagicPowder, 0);
    Rest(2, TItem::contentsMagicPowder, 0);
    // Rest only places the contents, so the jar that pays for the dose is linked by hand.
    bar->items[1]->sourceObj = jar;
    bar->items[2]->sourceObj = jar;
    EXPECT_EQ(pie->GetAppropriatePlayerAction(0), 14);
    // The argument chooses what a maker does: 0 delivers goods, 1 collects the product, 2 sends a
    // powder box.
    EXPECT_EQ(pie->StartAction(2), 1);
    EXPECT_EQ(bar->items[2]->goalObj, pie);
    EXPECT_EQ(bar->items[2]->itemState, TItem::itemStateFlying);
    EXPECT_EQ(bar->items[1]->itemState, TItem::itemStateInContainer);
    EXPECT_EQ(pie->makerState, TMaker::makerStateWaitingForMagicPowder);
    // The machine holds the same effect as the box, the flight it is waiting for.
    EXPECT_EQ(pie->effect, bar->items[2]->effect);
    const int working = Played("OBJMACHINEWORKING");
    ASSERT_GT(Until([&] { return pie->makerState == TMaker::makerStateProducing; }), 0);
    // The dose is taken from the jar when the box lands, not when it is sent or picked up.
    EXPECT_EQ(jar->powderLevel, 9);
    EXPECT_EQ(Played("OBJMACHINEWORKING"), working + 1);
    EXPECT_EQ(pie->playedShutdownSound, 0);
    // The landing tick itself does not advance the pie, so the remaining time is still exact here,
    // and the wait below lasts the rounded-up value of left.
    EXPECT_EQ(pie->productionCounter->Counter, left);
    EXPECT_EQ(bar->items[2]->contents, TItem::contentsNone);
    const int ticks = Until([&] { return pie->finishedSupply == 1; });
    EXPECT_EQ(ticks, int(std::ceil(left)));
    EXPECT_EQ(pie->powderCounter->Active, 1);
}

TEST_F(MachinesTest, OnlyAJarGivesADoseAndANewMachineNeverAsks) {
    const auto idle = Add<TPieMaker>(8, 0, 0);
    Rest(0, TItem::contentsMagicPowder, 0);
    // 100 s of standing idle with a box in the bar. Powder is used only while producing, so the
    // machine never runs out, never asks, and leaves the box where it is.
    World(20000);
    EXPECT_EQ(idle->PowderEmpty(), 0);
    EXPECT_EQ(idle->CheckForMagicPowder(), 0);
    EXPECT_EQ(idle->StartAction(2), 0);
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateInContainer);

    const auto sweater = Add<TSweaterMaker>(6, 20, 2);
    const auto jar = Add<TMagicPowder>(17, 20, 12);
    const auto well = Add<TWell>(9, 28, 12);
    sweater->FillUpStock(1);
    World();
    UseUpPowder(*sweater);
    World();
    // A box whose source is not a jar. It must still restart the machine, but it takes no dose
    // from the jar on the map and leaves the well in place.
    bar->items[0]->sourceObj = well;
    ASSERT_EQ(sweater->StartAction(2), 1);
    ASSERT_GT(Until([&] { return sweater->makerState == TMaker::makerStateProducing; }), 0);
    EXPECT_EQ(jar->powderLevel, 10);
    EXPECT_TRUE(farm->map->InStore(well));
    // Once for the start of production and once for going on after the refill.
    EXPECT_EQ(Played("OBJSWEATERWORKING"), 2);
}

TEST_F(MachinesTest, DeliveryTakesOneOfEachMissingInputFromTheHighSlotDown) {
    const auto pie = Add<TPieMaker>(8);
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    Rest(2, TItem::contentsBox, TItem::contents2Wheat);
    EXPECT_EQ(pie->GetAppropriatePlayerAction(0), 7);
    EXPECT_EQ(pie->StartAction(0), 0);
    // The bar is searched from slot 2 down and each missing input is taken once: wheat from slot
    // 2, milk from slot 1. The second can in slot 0 is left alone because milk is already on its
    // way.
    EXPECT_EQ(bar->items[2]->goalObj, pie);
    EXPECT_EQ(bar->items[1]->goalObj, pie);
    EXPECT_FALSE(bar->items[0]->goalObj);
    ASSERT_GT(Until([&] { return pie->supplyMilk == 1 && pie->supplyWheat == 1; }), 0);
    // Two goods have landed by now, yet the landing sound has been played only once.
    EXPECT_EQ(Played("LANDONMAKER"), 1);
    // One milk can stays; the machine holds milk and wants no more.
    EXPECT_EQ(bar->items[0]->contents2, TItem::contents2MilkCan);
    EXPECT_EQ(pie->GetAppropriatePlayerAction(0), 0);
    EXPECT_EQ(pie->StartAction(0), 0);
    EXPECT_FALSE(bar->items[0]->goalObj);
    // A second unit that lands anyway is lost.
    pie->ReceivedObject(TItem::contents2MilkCan);
    // A supply is a flag of 0 or 1, not a count, so a second can does not raise it to 2.
    EXPECT_EQ(pie->supplyMilk, 1);

    const auto sweater = Add<TSweaterMaker>(6, 20, 2);
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2Wool);
    Rest(1, TItem::contentsBox, TItem::contents2Flower);
    Rest(2, TItem::contentsFinishedSupply, TItem::contents2Wool);
    sweater->StartAction(0);
    // Wool is taken from slot 2 and the flower from slot 1; the wool in slot 0 is surplus, whether
    // it is held in a box or as a plain good.
    EXPECT_EQ(bar->items[2]->goalObj, sweater);
    EXPECT_EQ(bar->items[1]->goalObj, sweater);
    EXPECT_FALSE(bar->items[0]->goalObj);
}

TEST_F(MachinesTest, AWaitingProductHoldsTheNextAndIsCollectedIntoAFreeSlot) {
    const auto pie = Add<TPieMaker>(8);
    pie->finishedSupply = 1;
    pie->FillUpStock(1);
    World(5);
    // All inputs are there, but an uncollected product blocks the next production, even after
    // several ticks.
    EXPECT_EQ(pie->makerState, TMaker::makerStateIdle);
    // No room: nothing is collected.
    for (int s = 0; s < 3; ++s) Rest(s, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    EXPECT_EQ(pie->StartAction(1), 0);
    EXPECT_EQ(pie->finishedSupply, 1);
    // Clear(0) empties the slot without moving the others down, so slot 1 is the single free one
    // and has to receive the pie.
    bar->items[1]->Clear(0);
    // Started by hand because the product was set directly; the check below needs an animation
    // that collecting can remove.
    pie->StartPlankAnimation();
    EXPECT_EQ(pie->StartAction(1), 1);
    EXPECT_EQ(bar->items[1]->contents, TItem::contentsFinishedSupply);
    EXPECT_EQ(bar->items[1]->contents2, TItem::contents2Pie);
    EXPECT_TRUE(bar->items[1]->effect);
    EXPECT_EQ(pie->finishedSupply, 0);
    EXPECT_FALSE(pie->plankAnimation);
    World();
    EXPECT_EQ(pie->makerState, TMaker::makerStateProducing);
    // The inputs are used up when production starts, not when it ends.
    EXPECT_EQ(pie->supplyMilk, 0);
}

// What the pie maker draws, recorded by the drawing layer: the supply sign, the flash
// of its plank and the hovered sign's outlines.
TEST_F(MachinesTest, SupplySignPlankFlashAndHover) {
    auto recording = std::make_unique<OutlineGraphics>();
    // The platform takes ownership of the recorder in the next line, so a plain pointer is kept
    // for the checks. It is valid as long as the platform keeps this graphics object.
    OutlineGraphics* g = recording.get();
    plat::Platform().graphics = std::move(recording);
    ASSERT_TRUE(g->OpenGraphics(1024, 768, 0, 60, 0));
    // Finds draws by the underlying image, so each use of that picture counts, whatever object it
    // was drawn through.
    auto draws = [&](const char16_t* name) { return g->Of(imdb->FindImage(name)->image->image); };
    const auto pie = Add<TPieMaker>(8);
    pie->supplyMilk = 1;
    pie->supplyWheat = 1;
    pie->Draw();
    EXPECT_EQ(draws(u"supplysign").size(), 1u);
    // A tick for each input already present, milk and wheat, while the icons of all four inputs
    // are shown in any case.
    EXPECT_EQ(draws(u"check").size(), 2u);
    for (const char16_t* icon : {u"iconMilk", u"iconWheat", u"iconEggs", u"iconStrawberry"}) {
        EXPECT_EQ(draws(icon).size(), 1u);
    }
    // The picture ending in 4 shows an input that is present, the one ending in 1 an input still
    // missing.
    EXPECT_EQ(draws(u"objPieMilk4").size(), 1u);
    EXPECT_EQ(draws(u"objPieEggs1").size(), 1u);
    // Recorded draws pile up over calls, so the list is cleared before each new Draw that is to be
    // judged.
    g->drawn.clear();
    pie->FillUpStock(1);
    pie->Draw();
    // With nothing missing the sign disappears altogether.
    EXPECT_TRUE(draws(u"supplysign").empty());

    // The flash at the top of its first phase.
    struct Flash {
        int type;
        const char16_t* plank;
        int level;
    };
    for (const Flash& f : {Flash{8, u"objPiePlank2", 128}, Flash{6, u"objSweaterPlank2", 255},
                           Flash{7, u"objIceCreamPlank2", 128}}) {
        const auto m = Add<TMaker>(f.type, 2, 14);
        m->finishedSupply = 1;
        m->StartPlankAnimation();
        // Puts the animation at the end of its first phase without running ticks, where the flash
        // is at its full level.
        m->plankAnimation->Counter = 0;
        g->drawn.clear();
        m->Draw();
        const auto planks = draws(f.plank);
        // The plank is drawn twice, first as it is and then again with light blending; the second
        // draw carries the flash level in its colour.
        ASSERT_EQ(planks.size(), 2u) << f.type;
        EXPECT_EQ(planks[1].r, f.level) << f.type;
        EXPECT_EQ(planks[1].blend, plat::LIGHTBLEND) << f.type;
        // Hovered: outlines in the sign's yellow; a peacock under the pointer takes it.
        m->mouseAboveFinishedSupply = 1;
        g->polygons.clear();
        m->Draw();
        std::vector<float> alphas;
        for (const auto& c : g->polygons) {
            EXPECT_TRUE(c.r == 255 && c.g == 240 && c.b == 3) << f.type;
            // An outline consists of several lines of equal alpha. Keeping a value only when it
            // changes reduces them to one entry for each ring, here three rings that fade from 1.0
            // to 0.25.
            if (alphas.empty() || alphas.back() != c.alpha) alphas.push_back(c.alpha);
        }
        EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.66f, 0.25f})) << f.type;
        auto peacock = std::make_shared<TPeacock>();
        peacock->objType = TMapObject::objTypePeacock;
        // The machine's own Draw clears the hover flag when the highlighted object is a peacock,
        // so no outline is drawn in that same call.
        farm->highlightedObject = peacock;
        g->polygons.clear();
        m->Draw();
        EXPECT_EQ(m->mouseAboveFinishedSupply, 0);
        EXPECT_TRUE(g->polygons.empty()) << f.type;
        // Must be undone, or the next machine in the loop would lose its hover as well.
        farm->highlightedObject.reset();
    }
    // The cauldron is not drawn while it brews, except while objects are moved.
    const auto caldron = Add<TCaldron>(14, 20, 2);
    caldron->makerState = TMaker::makerStateProducing;
    g->drawn.clear();
    caldron->Draw();
    EXPECT_TRUE(g->drawn.empty());
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    caldron->Draw();
    EXPECT_EQ(g->drawn.size(), 1u);
    // Puts back the playing state that was changed for the exception above.
    farm->dizeState = TFarmplay::dizeStatePlaying;
}

// One ice cream from the plank's start: warned at 20 s, pulsing with one warning at
// 28 s, melted at 40 s; the tick counts include the one that made it.
TEST_F(MachinesTest, AnIceCreamMeltsOnItsPlank) {
    const auto ice = Add<TIceCreamMaker>(7);
    ice->FillUpStock(1);
    World();
    EXPECT_EQ(ice->animSmoking->admin->Active, 1);
    ASSERT_GT(Until([&] { return ice->finishedSupply == 1; }), 0);
    EXPECT_EQ(rec->Count(TIceCreamMaker::CHECK_ICECREAM_READY), 1);
    ASSERT_TRUE(ice->iceTimer[0]);
    EXPECT_EQ(ice->iceTimer[0]->Active, 1);
    // t starts at 1 because the tick that finished the ice cream, run inside Until, already counts
    // for the melt timer.
    int t = 1, warned = 0, pulsed = 0, melted = 0;
    while (t < 9000 && !melted) {
        World();
        ++t;
        if (!warned && ice->showExclamation) warned = t;
        if (!pulsed && ice->warningPulse) pulsed = t;
        if (!melted && ice->finishedSupply == 0) melted = t;
    }
    // 20 s are 4000 ticks and 28 s are 5600. The warnings come on the first tick past those marks,
    // while the melting comes exactly on tick 8000, so the three numbers do not follow one
    // pattern.
    EXPECT_EQ(warned, 4001);
    EXPECT_EQ(pulsed, 5601);
    EXPECT_EQ(melted, 8000);
    EXPECT_EQ(Played("ICEWARNING"), 1);
    EXPECT_EQ(rec->melted, 1);
    EXPECT_EQ(rec->Count(TIceCreamMaker::CHECK_ICECREAM_MELTED), 1);
    EXPECT_FALSE(ice->plankAnimation);
    EXPECT_EQ(ice->showExclamation, 1);  // the tick it melts still warns
    World();
    EXPECT_FALSE(ice->warningPulse);
    EXPECT_EQ(ice->showExclamation, 0);
}

TEST_F(MachinesTest, ACollectedIceCreamStopsItsTimer) {
    const auto ice = Add<TIceCreamMaker>(7);
    ice->FillUpStock(1);
    ASSERT_GT(Until([&] { return ice->finishedSupply == 1; }), 0);
    // With the tick that made it this comes to 6000 ticks: past the 28 s at which the pulse begins
    // and short of the 40 s at which it melts.
    World(5999);  // 30 s on the plank
    ASSERT_TRUE(ice->warningPulse);
    EXPECT_EQ(ice->StartAction(1), 1);
    EXPECT_EQ(bar->items[0]->contents2, TItem::contents2IceCream);
    // Collecting stops the timer at once, but the warning signs are cleared only by the machine's
    // next tick.
    EXPECT_EQ(ice->iceTimer[0]->Active, 0);
    World();
    EXPECT_FALSE(ice->warningPulse);
    EXPECT_EQ(ice->showExclamation, 0);
    EXPECT_EQ(rec->melted, 0);
    ice->FillUpStock(1);
    ASSERT_GT(Until([&] { return ice->finishedSupply == 1; }), 0);
    // The next ice cream uses the same timer slot again; a second slot is not filled.
    EXPECT_EQ(ice->iceTimer[0]->Active, 1);
    EXPECT_FALSE(ice->iceTimer[1]);
}

TEST_F(MachinesTest, AnIceCreamMeltsOnWithoutPowderAndAfterLoading) {
    const auto ice = Add<TIceCreamMaker>(7);
    ice->FillUpStock(1);
    ASSERT_GT(Until([&] { return ice->finishedSupply == 1; }), 0);
    // 3000 ticks have passed with the one that made it, so 5000 of the 8000 remain for the
    // original and for the copy saved here.
    World(2999);
    const auto copy = Add<TIceCreamMaker>(7, 0, 0);
    Record r;
    ice->Save(r.stream);
    copy->Load(r.Reader());
    copy->UpdateMovement();
    // The melt timer is part of the record, the plank animation is not, so the copy has to melt
    // without one.
    EXPECT_FALSE(copy->plankAnimation);
    // The machine paused for powder (forced: no product is made then) melts on.
    UseUpPowder(*ice);
    // Both must melt after the same 5000 ticks: the original although its production stands still
    // for lack of powder, the copy because its timer goes on from the saved value.
    ice->makerState = TMaker::makerStateProducing;
    int a = 0, b = 0;
    for (int t = 1; t <= 6000 && (!a || !b); ++t) {
        World();
        if (!a && ice->finishedSupply == 0) a = t;
        if (!b && copy->finishedSupply == 0) b = t;
    }
    EXPECT_EQ(a, 5000);
    EXPECT_EQ(b, 5000);
    EXPECT_EQ(rec->melted, 2);
}

// The cauldron: the pair's first good lands, she stirs for the product's time, and the
// big good (code + 100) flies into the bar.
TEST_F(MachinesTest, CauldronBrews) {
    const auto caldron = Add<TCaldron>(14, 20, 2);
    auto& heroine = *farm->player;
    // product is the code of the good put in twice, ticks the expected brewing time: 1200 ticks
    // are 6 s.
    struct Brew {
        int product, ticks;
    };
    for (const Brew& b : {Brew{8, 1200}, Brew{13, 1400}, Brew{1, 1000}}) {
        for (int s = 0; s < 3; ++s) bar->items[size_t(s)]->Clear(0);
        Rest(0, TItem::contentsFinishedSupply, b.product);
        // A different good between the two of the pair, which must be neither matched nor sent. It
        // is 2 when the product is 1, because 1 would then match the pair.
        Rest(1, TItem::contentsBox, b.product == 1 ? 2 : 1);
        Rest(2, TItem::contentsFinishedSupply, b.product);
        EXPECT_EQ(caldron->GetAppropriatePlayerAction(0), TPlayer::playerStateWaitAtCaldron);
        // The code tells which slots form the pair: 3 stands for slots 0 and 2, 1 for slots 0 and
        // 1. GetAppropriatePlayerAction leaves it in the heroine, and StartAction needs it as its
        // argument.
        EXPECT_EQ(heroine.caldronObjects, 3);
        caldron->StartAction(heroine.caldronObjects);
        EXPECT_EQ(caldron->makerState, TCaldron::caldronStateWaitingForGoods);
        EXPECT_EQ(bar->items[1]->itemState, TItem::itemStateInContainer);
        ASSERT_GT(Until([&] { return caldron->makerState == TMaker::makerStateProducing; }), 0);
        EXPECT_EQ(heroine.playerState, TPlayer::playerStateStirringCaldron);
        // Her place while stirring. When the brew ends she is set 5 to the left and 15 down from
        // it.
        const float x = heroine.sx, y = heroine.sy;
        EXPECT_EQ(Until([&] { return caldron->makerState == TMaker::makerStateIdle; }), b.ticks)
            << b.product;
        EXPECT_EQ(heroine.sx, x - 5);
        EXPECT_EQ(heroine.sy, y + 15);
        // Gives the big good time to fly into the bar before the slots are searched. Its slot is
        // not fixed, so it is found by its code, for example 108 for product 8.
        World(300);
        bool big = false;
        for (const TItemRef& item : bar->items) {
            if (item->contents2 != b.product + 100) continue;
            big = true;
            if (b.product == 13) {
                EXPECT_EQ(Picture(item->contents2Image), "containerBigIceCream");
            }
        }
        EXPECT_TRUE(big) << b.product;
        // Puts her back to idle so that each brew in the loop starts from the same state.
        heroine.playerState = TPlayer::playerStateIdle;
    }
    EXPECT_EQ(rec->bigItems, 3);
    EXPECT_EQ(Played("REVEALTROPHY"), 3);
    EXPECT_EQ(Played("OBJCAULDRONWORKING"), 3);
}

TEST_F(MachinesTest, CauldronWithoutRoomADroppedBrewAndLoading) {
    const auto caldron = Add<TCaldron>(14, 20, 2);
    auto& heroine = *farm->player;
    // Puts two equal goods into slots 0 and 1 and starts the brew. The query must run before
    // caldronObjects is read, because it is what sets the value; the condition guarantees that
    // order.
    auto pair = [&](int product) {
        for (int s = 0; s < 3; ++s) bar->items[size_t(s)]->Clear(0);
        Rest(0, TItem::contentsFinishedSupply, product);
        Rest(1, TItem::contentsFinishedSupply, product);
        caldron->StartAction(caldron->GetAppropriatePlayerAction(0) ? heroine.caldronObjects : 0);
    };
    // No pair: a big good and its plain one, two empty boxes.
    Rest(0, TItem::contentsFinishedSupply, 108);
    Rest(1, TItem::contentsFinishedSupply, 8);
    EXPECT_EQ(caldron->GetAppropriatePlayerAction(0), 0);
    Rest(0, TItem::contentsBox, 0);
    Rest(1, TItem::contentsBox, 0);
    EXPECT_EQ(caldron->GetAppropriatePlayerAction(0), 0);
    // A pair code on slots that hold nothing sends nothing.
    bar->items[0]->Clear(0);
    bar->items[1]->Clear(0);
    // Code 1 names slots 0 and 1, which were emptied above. StartAction looks at the slots again
    // and does not rely on the code alone.
    EXPECT_EQ(caldron->StartAction(1), 0);
    EXPECT_EQ(caldron->makerState, 0);

    // Brewing with a full bar: counted and announced, nothing made.
    pair(3);
    ASSERT_GT(Until([&] { return caldron->makerState == 1; }), 0);
    World(10);
    // The bar is filled only after the goods have left it and the brew has begun, so there is no
    // room when it ends. The trophy and its sound still come, and the eggs stay untouched.
    for (int s = 0; s < 3; ++s) Rest(s, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    ASSERT_GT(Until([&] { return caldron->makerState == 0; }), 0);
    EXPECT_EQ(rec->bigItems, 1);
    EXPECT_EQ(Played("REVEALTROPHY"), 1);
    for (const TItemRef& item : bar->items) EXPECT_EQ(item->contents2, TItem::contents2Eggs);

    // A pie brew dropped: the next flower brew takes its 6999 ms.
    pair(11);
    ASSERT_GT(Until([&] { return caldron->makerState == 1; }), 0);
    World(100);
    // When she is no longer stirring, the cauldron drops the brew on its next tick, without
    // counting a big good.
    heroine.playerState = TPlayer::playerStateIdle;
    World();
    EXPECT_EQ(caldron->makerState, 0);
    EXPECT_EQ(rec->bigItems, 1);
    pair(1);
    ASSERT_GT(Until([&] { return caldron->makerState == 1; }), 0);
    // A flower brew normally takes 1000 ticks. Here the timer left by the dropped pie is used on:
    // 6999 ms are 1399.8 ticks, so 1400.
    EXPECT_EQ(Until([&] { return caldron->makerState == 0; }), 1400);

    // Moved while brewing, she moves with it, standing where her walk to it ends: this
    // cauldron stands in the top rows, so clear of the planks.
    caldron->makerState = TMaker::makerStateProducing;
    caldron->sx += 29;
    caldron->UpdateMovement();
    EXPECT_EQ(heroine.sx, caldron->harvestX);
    // Guards the case being tested: harvestY lies above 162, so her height is taken from that
    // limit, 162 - 50 = 112, and not from the cauldron.
    ASSERT_LT(caldron->harvestY, 162.0f);
    EXPECT_EQ(heroine.sy, 162.0f - 50);
    caldron->makerState = 0;

    // Saved while the goods fly: idle after loading, the goods back in the bar.
    pair(5);
    ASSERT_EQ(caldron->makerState, TCaldron::caldronStateWaitingForGoods);
    World(3);
    Record r;
    // The bar goes first into the record and is read first below; both share one stream, so the
    // order has to match.
    bar->Save(r.stream);
    caldron->Save(r.stream);
    auto in = r.Reader();
    bar->Load(in);
    const auto copy = Add<TCaldron>(14, 0, 0);
    copy->Load(in);
    // Waiting for goods does not survive loading. The copy is idle, and as both goods rest in the
    // bar again nothing is lost, though supplyType still names them.
    EXPECT_EQ(copy->makerState, 0);
    EXPECT_EQ(copy->supplyType, 5);
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateInContainer);
    EXPECT_EQ(bar->items[1]->contents2, 5);
}

// The pair in slots 1 and 2 while the good of slot 0 flies to the barn and lands first:
// the bar moves the pair down, and the brew still starts when the first good lands.
TEST_F(MachinesTest, CauldronFollowsItsFirstGoodWhenTheBarMovesIt) {
    const auto caldron = Add<TCaldron>(14, 20, 2);
    auto barn = OnMap<bartest::RecordingBarn>("0900", TMapObject::objTypeBarn, 700, 700);
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2Wool);
    Rest(2, TItem::contentsFinishedSupply, TItem::contents2Wool);
    // The eggs are sent before the pair so that they land first, while the pair is still in the
    // air.
    bar->SendItem(0, 700, 730, barn, 0);
    bar->items[0]->isFlyingTowardsObject = 1;
    ASSERT_EQ(caldron->GetAppropriatePlayerAction(0), TPlayer::playerStateWaitAtCaldron);
    caldron->StartAction(farm->player->caldronObjects);
    // The flight is held directly, not through its slot, because the item changes its slot when
    // the bar closes the gap left by the eggs.
    const TEffectRef first = bar->items[1]->effect;
    ASSERT_TRUE(first);
    int tick = 0, landed = 0;
    const int brewAt = Until([&] {
        // Until calls this once after each tick, so tick counts from the same start as the value
        // Until returns, and the two can be compared.
        ++tick;
        if (!landed && first->done == 1) landed = tick;
        return caldron->makerState == TMaker::makerStateProducing;
    });
    ASSERT_GT(brewAt, 0);
    EXPECT_EQ(barn->received, std::vector<int>{TItem::contents2Eggs});
    // The eggs' landing moved the pair down a slot; the brew starts with the first good.
    EXPECT_EQ(brewAt, landed);
}

TEST_F(MachinesTest, StandsAnswerByTheCarryBar) {
    const auto well = Add<TWell>(9, 2, 2);
    const auto crates = Add<TCrates>(10, 8, 2);
    const auto broom = Add<TBroom>(12, 14, 2);
    const auto jar = Add<TMagicPowder>(17, 18, 2);
    for (int s = 0; s < 3; ++s) Rest(s, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    for (const TMapObjectRef& stand :
         {TMapObjectRef(well), TMapObjectRef(broom), TMapObjectRef(jar)}) {
        // Each stand is asked and then told to act, yet the count below is 3, one hint for each
        // stand and not two.
        EXPECT_EQ(stand->GetAppropriatePlayerAction(0), 0);
        EXPECT_EQ(stand->StartAction(0), 0);
    }
    EXPECT_EQ(rec->Count(TSupplyStand::CHECK_CONTAINER_NOMOREROOM), 3);
    // The crates refuse as well when the bar is full, but raise no hint, so the count stays the
    // same.
    EXPECT_EQ(crates->GetAppropriatePlayerAction(0), 0);
    EXPECT_EQ(rec->Count(TSupplyStand::CHECK_CONTAINER_NOMOREROOM), 3);
    for (int s = 0; s < 3; ++s) Rest(s, TItem::contentsBox, 0);
    // Empty boxes count as room for the well's bucket, but three of them leave the crates nothing
    // to add. With goods in slots 1 and 2 and one empty box left, the crates answer again.
    EXPECT_EQ(crates->GetAppropriatePlayerAction(0), 0);
    EXPECT_EQ(well->GetAppropriatePlayerAction(0), 7);
    Rest(1, TItem::contentsFinishedSupply, 3);
    Rest(2, TItem::contentsFinishedSupply, 3);
    EXPECT_EQ(crates->GetAppropriatePlayerAction(0), 7);

    // The jar's box knows its jar; the stand itself has no flight to wait for.
    int slot = bar->GetFreeItem();
    EXPECT_EQ(jar->StartAction(0), 1);
    EXPECT_EQ(bar->items[size_t(slot)]->contents, TItem::contentsMagicPowder);
    EXPECT_EQ(bar->items[size_t(slot)]->sourceObj, jar);
    EXPECT_TRUE(bar->items[size_t(slot)]->effect);
    EXPECT_FALSE(jar->effect);
    // Taking a box does not cost a dose; the level goes down only when the box is used.
    EXPECT_EQ(jar->powderLevel, 10);
    // The bucket is drawn up once in 500 ms, the crates shake 400 ms.
    slot = bar->GetFreeItem();
    EXPECT_EQ(well->StartAction(0), 1);
    EXPECT_EQ(bar->items[size_t(slot)]->contents, TItem::contentsWater);
    EXPECT_EQ(well->animGetWater->admin->Active, 1);
    // 99 ticks are 495 ms, just before the end of the 500 ms strip. Two more pass it, and the
    // resting strip takes over.
    World(99);
    EXPECT_EQ(well->animGetWater->admin->Active, 1);
    World(2);
    EXPECT_EQ(well->animGetWater->admin->Active, 0);
    EXPECT_EQ(well->animWellNormal->admin->Active, 1);
    EXPECT_EQ(crates->StartAction(0), 1);
    // 79 ticks are 395 ms of the 400 ms shake; two more end it.
    World(79);
    EXPECT_EQ(crates->imgCratesShake->admin->Active, 1);
    World(2);
    EXPECT_EQ(crates->imgCratesShake->admin->Active, 0);
    slot = bar->GetFreeItem();
    EXPECT_EQ(broom->StartAction(0), 1);
    EXPECT_EQ(bar->items[size_t(slot)]->contents, TItem::contentsBroom);
}

TEST_F(MachinesTest, ThreeQuickCrateClicksMakeThreeFlights) {
    const auto crates = Add<TCrates>(10, 8, 2);
    Rest(0, TItem::contentsFinishedSupply, 3);
    Rest(1, TItem::contentsFinishedSupply, 3);
    // Only slot 2 is free, so there is room for one of the three crates.
    bar->items[2]->Clear(0);
    auto& heroine = *farm->player;
    for (int i = 0; i < 3; ++i) heroine.queue->AddNew(crates, 0, 0);
    // The list of effects may not exist yet, which counts as none.
    const size_t before = effects->effects ? effects->effects->Count() : 0;
    // The three queued clicks are gathered into one errand. All three crates fly, but only one box
    // ends up in the bar.
    heroine.StartGettingCrates(heroine.queue->GetFirstItem());
    EXPECT_EQ(heroine.numCratesToGet, 3);
    EXPECT_EQ(effects->effects->Count(), before + 3);
    World(300);
    int boxes = 0;
    for (const TItemRef& item : bar->items) {
        boxes += item->contents == TItem::contentsBox && item->contents2 == 0;
    }
    EXPECT_EQ(boxes, 1);
}

TEST_F(MachinesTest, TheJarServesTenDosesAndItsLastBoxesStillWork) {
    const auto jar = Add<TMagicPowder>(17, 18, 2);
    for (int i = 0; i < 9; ++i) jar->DecreasePowderLevel();
    // Nine of the ten doses are gone and the jar still stands. The tenth takes it off the map and
    // raises the hint.
    EXPECT_TRUE(farm->map->InStore(jar));
    EXPECT_EQ(rec->Count(TMagicPowder::CHECK_MAGICPOWDER_EMPTY), 0);
    jar->DecreasePowderLevel();
    EXPECT_FALSE(farm->map->InStore(jar));
    EXPECT_EQ(rec->Count(TMagicPowder::CHECK_MAGICPOWDER_EMPTY), 1);

    // Three boxes from a jar with one dose left, used at three machines.
    const auto last = Add<TMagicPowder>(17, 18, 12);
    last->powderLevel = 1;
    // One dose is left, yet three boxes can be taken, because the level is not lowered before a
    // box lands.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(last->StartAction(0), 1);
    World(200);
    std::vector<TPieMakerRef> pies;
    for (int i = 0; i < 3; ++i) {
        pies.push_back(Add<TPieMaker>(8, float(2 + 8 * i), 16));
        pies.back()->FillUpStock(1);
    }
    World();
    for (const auto& pie : pies) {
        UseUpPowder(*pie);
        ASSERT_EQ(pie->StartAction(2), 1);
        ASSERT_GT(Until([&] { return pie->makerState == TMaker::makerStateProducing; }), 0);
        // The first landing uses the last dose and removes the jar. The other two boxes must still
        // refill their machines although their jar is no longer on the map.
        EXPECT_FALSE(farm->map->InStore(last));
    }
    // One hint from the first jar and one for each of the three boxes, since a landing after the
    // jar was used up raises it again.
    EXPECT_EQ(rec->Count(TMagicPowder::CHECK_MAGICPOWDER_EMPTY), 4);
}

// A box sent again while it flies, and a second box landing on the same machine: only
// the box the machine waits for uses a dose. A box that moves up the bar keeps its jar.
// Saved while its box flew: loaded still waiting, the box back in the bar, and the box
// is sent again.
TEST_F(MachinesTest, AMachineSavedWhileItsBoxFlewAsksAgain) {
    const auto jar = Add<TMagicPowder>(17, 18, 2);
    const auto ice = Add<TIceCreamMaker>(7, 2, 14);
    ice->FillUpStock(1);
    World();
    UseUpPowder(*ice);
    World();
    Rest(2, TItem::contentsMagicPowder, 0);
    bar->items[2]->sourceObj = jar;
    ASSERT_EQ(ice->StartAction(2), 1);
    // Far enough that the box is in the air when everything is saved, but has not landed.
    World(3);
    Record r;
    bar->Save(r.stream);
    ice->Save(r.stream);
    auto in = r.Reader();
    bar->Load(in);
    const auto copy = Add<TIceCreamMaker>(7, 0, 0);
    copy->Load(in);
    copy->UpdateMovement();
    // Leaves the copy as the only machine that could wait for the box.
    farm->map->RemoveObject(ice);
    // Unlike the cauldron, a machine waiting for powder keeps that state through loading. It does
    // not send the box by itself, as the 100 ticks below show; the action must be given again.
    EXPECT_EQ(copy->makerState, TMaker::makerStateWaitingForMagicPowder);
    EXPECT_EQ(copy->PowderEmpty(), 1);
    EXPECT_EQ(bar->items[2]->itemState, TItem::itemStateInContainer);
    World(100);
    EXPECT_EQ(copy->makerState, TMaker::makerStateWaitingForMagicPowder);
    EXPECT_EQ(copy->GetAppropriatePlayerAction(0), 14);
    ASSERT_EQ(copy->StartAction(2), 1);
    ASSERT_GT(Until([&] { return copy->makerState == TMaker::makerStateProducing; }), 0);
    // The first flight was cut off by loading and used nothing, and the loaded box still finds its
    // jar, so only one dose is gone.
    EXPECT_EQ(jar->powderLevel, 9);
}

TEST_F(MachinesTest, OnlyTheAwaitedBoxUsesADose) {
    const auto jar = Add<TMagicPowder>(17, 18, 2);
    const auto pie = Add<TPieMaker>(8, 2, 14);
    pie->FillUpStock(1);
    World();
    UseUpPowder(*pie);
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    Rest(1, TItem::contentsMagicPowder, 0);
    Rest(2, TItem::contentsMagicPowder, 0);
    bar->items[1]->sourceObj = jar;
    bar->items[2]->sourceObj = jar;
    ASSERT_EQ(pie->StartAction(2), 1);
    World(5);
    // Sent again: the same flying box, its flight starting over.
    ASSERT_EQ(pie->StartAction(2), 1);
    // Held weakly, so the machine does not keep the item alive. Sending it again leaves the same
    // box as the awaited one, and only one dose is used for both sendings.
    EXPECT_EQ(pie->associatedPowderItem.lock(), bar->items[2]);
    ASSERT_GT(Until([&] { return pie->makerState == TMaker::makerStateProducing; }), 0);
    EXPECT_EQ(jar->powderLevel, 9);
    // The eggs leave; the box of slot 1 moves into slot 0 with its jar.
    bar->items[0]->Clear(1);
    EXPECT_EQ(bar->items[0]->contents, TItem::contentsMagicPowder);
    EXPECT_EQ(bar->items[0]->sourceObj, jar);
    // A box that lands on a machine waiting for another is used up without a dose.
    UseUpPowder(*pie);
    Rest(1, TItem::contentsMagicPowder, 0);
    bar->items[1]->sourceObj = jar;
    // Sent straight through the bar and not through StartAction, so the machine does not know this
    // box as the one it waits for.
    bar->SendItem(0, int(pie->sx), int(pie->sy), pie, 0);
    bar->items[0]->isFlyingTowardsObject = 1;
    World(3);
    ASSERT_EQ(pie->StartAction(2), 1);
    EXPECT_EQ(pie->associatedPowderItem.lock(), bar->items[1]);
    ASSERT_GT(Until([&] { return pie->makerState == TMaker::makerStateProducing; }), 0);
    World(200);
    // Two boxes have landed since the level was 9, but only the awaited one from slot 1 took a
    // dose.
    EXPECT_EQ(jar->powderLevel, 8);
}

TEST_F(MachinesTest, TheCratesGlowInTheTutorialButNeverInFreeMode) {
    const auto crates = Add<TCrates>(10, 8, 2);
    auto glow = std::make_shared<CountingGlow>();
    rec->glow = glow;
    rec->glowObject = crates;
    crates->Draw();
    EXPECT_EQ(glow->starts, 1);
    // Game type 3 is the free mode. The crates are still the glow's object, so only the mode can
    // keep the count at 1.
    gameType = 3;
    crates->Draw();
    EXPECT_EQ(glow->starts, 1);
    gameType = 1;
    // Back in type 1 the glow belongs to the well, so drawing the crates must not start it.
    rec->glowObject = Add<TWell>(9, 2, 2);
    crates->Draw();
    EXPECT_EQ(glow->starts, 1);
}

TEST_F(MachinesTest, RecordsByteForByte) {
    const auto sweater = Add<TSweaterMaker>(6);
    const auto pie = Add<TPieMaker>(8, 2, 14);
    const auto ice = Add<TIceCreamMaker>(7, 20, 2);
    const auto caldron = Add<TCaldron>(14, 20, 14);
    // An absent timer takes 4 bytes in the record and a present one 40. That explains the steps of
    // 36 below: 144 to 180, 152 to 188 and 140 to 176 once a production timer exists.
    EXPECT_EQ(Saved(*sweater).size(), 144u);
    EXPECT_EQ(Saved(*pie).size(), 152u);
    EXPECT_EQ(Saved(*ice).size(), 164u);
    const auto cauldronBytes = Saved(*caldron);
    EXPECT_EQ(cauldronBytes.size(), 140u);
    // Offset 96, the first value after the common 36 bytes and the 60 of a maker without a
    // production timer, is supplyType; -1 means that nothing was brewed yet.
    EXPECT_EQ(IntAt(cauldronBytes, 36 + 60), -1);
    sweater->FillUpStock(1);
    pie->FillUpStock(1);
    ice->FillUpStock(1);
    World();
    EXPECT_EQ(Saved(*sweater).size(), 180u);
    EXPECT_EQ(Saved(*pie).size(), 188u);
    // The melt timer's one phase: 40000 ms as 8000 ticks.
    ASSERT_GT(Until([&] { return ice->finishedSupply == 1; }), 0);
    const auto iceBytes = Saved(*ice);
    // 236 bytes in all, 72 more than the new machine's 164: the production timer and the melt
    // timer are both present now and add 36 each.
    ASSERT_EQ(iceBytes.size(), 36u + 96 + 12 + 40 + 4 + 4 + 40 + 4);
    const size_t melt = 36 + 96 + 12;
    EXPECT_EQ(IntAt(iceBytes, melt), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(iceBytes.begin() + melt + 36, iceBytes.begin() + melt + 40),
              (std::vector<std::uint8_t>{0x00, 0x00, 0xFA, 0x45}));
    caldron->productionCounter = std::make_shared<TAnimation>();
    EXPECT_EQ(Saved(*caldron).size(), 176u);

    const auto well = Add<TWell>(9, 2, 2);
    const auto crates = Add<TCrates>(10, 8, 2);
    const auto broom = Add<TBroom>(12, 14, 2);
    const auto jar = Add<TMagicPowder>(17, 18, 2);
    // 36 common bytes plus 40 for each timer: the well has two, the crates one, the broom none.
    // The jar adds only its 4-byte level.
    EXPECT_EQ(Saved(*well).size(), 116u);
    EXPECT_EQ(Saved(*crates).size(), 76u);
    EXPECT_EQ(Saved(*broom).size(), 36u);
    EXPECT_EQ(broom->objType, 12);
    // Six of ten doses leave 4, which is what the last four bytes must hold.
    for (int i = 0; i < 6; ++i) jar->DecreasePowderLevel();
    const auto jarBytes = Saved(*jar);
    ASSERT_EQ(jarBytes.size(), 40u);
    EXPECT_EQ(std::vector<std::uint8_t>(jarBytes.end() - 4, jarBytes.end()),
              (std::vector<std::uint8_t>{0x04, 0x00, 0x00, 0x00}));
    const auto copy = Add<TMagicPowder>(17, 0, 0);
    copy->Load(StreamOf(jarBytes));
    EXPECT_EQ(copy->powderLevel, 4);
}

TEST_F(MachinesTest, DamagedRecordsAreRefused) {
    const auto pie = Add<TPieMaker>(8);
    const auto caldron = Add<TCaldron>(14, 20, 2);
    const auto jar = Add<TMagicPowder>(17, 18, 12);
    const auto ice = Add<TIceCreamMaker>(7, 2, 14);
    const auto well = Add<TWell>(9, 2, 2);
    const auto pieBytes = Saved(*pie);
    const auto cauldronBytes = Saved(*caldron);
    const auto jarBytes = Saved(*jar);
    const auto iceBytes = Saved(*ice);
    const auto wellBytes = Saved(*well);
    // One damaged field: bytes is the intact record, at the byte offset to overwrite, and value
    // the four bytes written there. A float such as the sign point is passed by its bits.
    struct Damage {
        const char* what;
        const std::vector<std::uint8_t>* bytes;
        int type;
        size_t at;
        std::int32_t value;
    };
    // The pie maker's record without a production timer: 36 common, state at 36, the
    // absent timer at 40, the powder timer at 44, the sign point at 84, the sound flag
    // at 92, the supplies from 96.
    for (const Damage& d :
         {Damage{"pie supply 2", &pieBytes, 8, 96, 2}, Damage{"maker state 2", &pieBytes, 8, 36, 2},
          Damage{"maker state 1 without its timer", &pieBytes, 8, 36, 1},
          Damage{"absent powder timer", &pieBytes, 8, 44, 0},
          Damage{"shutdown flag 2", &pieBytes, 8, 92, 2},
          Damage{"sign point past any farm", &pieBytes, 8, 84,
                 std::bit_cast<std::int32_t>(100001.0f)},
          Damage{"pie waiting 2", &pieBytes, 8, 32, 2},
          Damage{"object state 1", &pieBytes, 8, 28, 1},
          Damage{"cauldron state 3", &cauldronBytes, 14, 36, 3},
          Damage{"supplyType 0", &cauldronBytes, 14, 96, 0},
          Damage{"supplyType 14", &cauldronBytes, 14, 96, 14},
          Damage{"cauldron product waiting", &cauldronBytes, 14, 32, 1},
          Damage{"jar level 11", &jarBytes, 17, 36, 11},
          Damage{"jar level 0", &jarBytes, 17, 36, 0},
          Damage{"showExclamation 2", &iceBytes, 7, 104, 2},
          Damage{"absent well timer", &wellBytes, 9, 36, 0}}) {
        // Each case changes a fresh copy in a single place, so a refusal can be traced to that one
        // field. The pairs of cases mark the limits: a jar level must lie within 1 to 10, and a
        // supplyType of 0 or 14 is refused while -1 for none is accepted.
        auto broken = *d.bytes;
        std::memcpy(broken.data() + d.at, &d.value, 4);
        const auto target = Add<TMapObject>(d.type, 0, 0);
        EXPECT_THROW(target->Load(StreamOf(broken)), DamagedRecordError) << d.what;
    }
    // Unbroken, each loads.
    for (const auto& [bytes, type] : std::vector<std::pair<std::vector<std::uint8_t>, int>>{
             {pieBytes, 8}, {cauldronBytes, 14}, {jarBytes, 17}, {iceBytes, 7}, {wellBytes, 9}}) {
        // The control for the cases above: the same records load when nothing is changed, so the
        // refusals come from the changed fields and not from the records as such.
        EXPECT_NO_THROW(Add<TMapObject>(type, 0, 0)->Load(StreamOf(bytes))) << type;
    }
}

// Machines and stands played with the seeded generator, saved at random ticks: each
// loads and saves back the same bytes.
TEST_F(MachinesTest, SeededPlaySavesBackIdentical) {
    // The choices come from a generator of their own with a fixed seed, so the same sequence of
    // moves is played in each run.
    plat::Random dice(77);
    const std::vector<TMapObjectRef> objects = {
        Add<TPieMaker>(8, 2, 2),       Add<TSweaterMaker>(6, 12, 2), Add<TIceCreamMaker>(7, 22, 2),
        Add<TCaldron>(14, 2, 12),      Add<TWell>(9, 8, 12),         Add<TCrates>(10, 14, 12),
        Add<TMagicPowder>(17, 20, 12), Add<TBroom>(12, 26, 12)};
    for (int round = 0; round < 30; ++round) {
        const auto& obj = objects[size_t(dice.Rand(0, int(objects.size()) - 1))];
        if (auto m = std::dynamic_pointer_cast<TMaker>(obj)) {
            // Restock, collect into an emptied bar, use up the powder, or leave the machine alone.
            // For the cauldron, StartAction(1) names two empty slots and so sends nothing.
            switch (dice.Rand(0, 3)) {
                case 0:
                    m->FillUpStock(1);
                    break;
                case 1:
                    for (int s = 0; s < 3; ++s) bar->items[size_t(s)]->Clear(0);
                    m->StartAction(1);
                    break;
                case 2:
                    UseUpPowder(*m);
                    break;
                default:
                    break;
            }
        } else if (dice.Rand(0, 1) == 0) {
            for (int s = 0; s < 3; ++s) bar->items[size_t(s)]->Clear(0);
            obj->StartAction(0);
        }
        // Between one tick and 15 s, so the records are taken at odd moments of flights, strips
        // and productions.
        World(dice.Rand(1, 3000));
        for (const TMapObjectRef& o : objects) {
            // The vector still holds objects that have left the map, such as a jar without doses,
            // and these are skipped.
            if (!farm->map->InStore(o)) continue;
            const auto first = Saved(*o);
            const auto copy = Add<TMapObject>(o->objType, 0, 0);
            copy->Load(StreamOf(first));
            copy->UpdateMovement();
            // Saving the copy again shows that Load restored each saved field, without the test
            // having to know the layout.
            EXPECT_EQ(Saved(*copy), first) << "round " << round << " type " << o->objType;
            // Without this the copies would stay on the map and take part in the ticks of later
            // rounds.
            farm->map->RemoveObject(copy);
        }
    }
}

}  // namespace
}  // namespace machtest
