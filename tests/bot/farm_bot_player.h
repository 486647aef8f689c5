// The scripted player's inside, shared by its files: what it knows of the products and
// makers, and the player itself. The run and its decisions are in farm_bot.cpp, aiming
// and the reach rules in farm_bot_aim.cpp, the animals, water and rodents in
// farm_bot_animals.cpp, the makers in farm_bot_makers.cpp, the shop, placing and digging
// in farm_bot_shop.cpp.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <typeinfo>

#include "campaign/dize_shop.h"
#include "campaign/dize_shop_pages.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/hud.h"
#include "campaign/save_data.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/objects/animal.h"
#include "dize/objects/caldron.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/ice_cream_maker.h"
#include "dize/objects/machine.h"
#include "dize/objects/peacock.h"
#include "dize/objects/pie_maker.h"
#include "dize/objects/rodent.h"
#include "dize/objects/sweater_maker.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "dize/running_level.h"
#include "farm_bot_ahead.h"
#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/game_screen.h"
#include "frontend/title_screen.h"
#include "frontend/trophy_room.h"
#include "game_files.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/startup/startup_fixture.h"

namespace bot::play {

namespace fs = std::filesystem;

// How many of `code` a count of goods holds, 0 when it holds none.
inline int CountOf(const std::map<int, int>& counts, int code) {
    const auto it = counts.find(code);
    return it == counts.end() ? 0 : it->second;
}

// Whether the field's sowing is still under way.
inline bool Sowing(const TSoil& field) {
    return field.sowAnim && field.sowAnim->admin && field.sowAnim->admin->Active;
}

// Product codes as the orders and the carry bar use them, with the plant that yields a
// crop product.
struct Product {
    int code;
    const char* name;
    int plant;
    const char16_t* seedButton;
    const char16_t* shopButton;
};
inline constexpr Product kCrops[] = {
    {1, "FL", TSoil::plantFlower, u"btnFlower", u"shopflowers"},
    {2, "OR", TSoil::plantOrange, u"btnOrange", u"shoporange"},
    {3, "ST", TSoil::plantStrawberry, u"btnStrawberry", u"shopstrawberry"},
    {4, "WA", TSoil::plantWatermelon, u"btnMelon", u"shopwatermelon"},
    {5, "WH", TSoil::plantWheat, u"btnWheat", u"shopwheat"},
    {6, "CO", TSoil::plantCorn, u"btnCorn", u"shopcorn"},
};
inline constexpr const char* kProductNames[] = {"-",  "FL", "OR", "ST", "WA", "WH", "CO",
                                                "FE", "MI", "WO", "EG", "PI", "SW", "IC"};

inline std::string ProductName(int code) {
    if (code > 100) return "B" + ProductName(code - 100);
    if (code >= 0 && code < static_cast<int>(std::size(kProductNames))) return kProductNames[code];
    return "?" + std::to_string(code);
}

inline const Product* CropOfProduct(int code) {
    for (const auto& crop : kCrops)
        if (crop.code == code) return &crop;
    return nullptr;
}

// The makers: what each makes of which inputs, and where the shop sells it.
struct MakerKind {
    int objType;
    int product;
    const char16_t* shopButton;
    int price;
    const char* name;
    // Each input with the maker's stock of it.
    std::vector<std::pair<int, int*>> (*inputs)(TMapObject&);
};
inline const MakerKind kMakerKinds[] = {
    {TMapObject::objTypeSweaterMaker, TItem::contents2Sweater, u"shopsweater",
     TDizeShop::PRICE_MACHINE_SWEATER, "sweater maker",
     [](TMapObject& o) {
         auto& m = static_cast<TSweaterMaker&>(o);
         return std::vector<std::pair<int, int*>>{{TItem::contents2Wool, &m.supplyWool},
                                                  {TItem::contents2Flower, &m.supplyFlower}};
     }},
    {TMapObject::objTypePieMaker, TItem::contents2Pie, u"shoppie", TDizeShop::PRICE_MACHINE_PIE,
     "pie maker",
     [](TMapObject& o) {
         auto& m = static_cast<TPieMaker&>(o);
         return std::vector<std::pair<int, int*>>{
             {TItem::contents2MilkCan, &m.supplyMilk},
             {TItem::contents2Eggs, &m.supplyEggs},
             {TItem::contents2Wheat, &m.supplyWheat},
             {TItem::contents2Strawberry, &m.supplyStrawberry}};
     }},
    {TMapObject::objTypeIceCreamMaker, TItem::contents2IceCream, u"shopicecream",
     TDizeShop::PRICE_MACHINE_ICECREAM, "ice-cream maker",
     [](TMapObject& o) {
         auto& m = static_cast<TIceCreamMaker&>(o);
         return std::vector<std::pair<int, int*>>{
             {TItem::contents2MilkCan, &m.supplyMilk},
             {TItem::contents2Strawberry, &m.supplyStrawberry}};
     }},
};

// The wheat portions a cow still needs for its next can (what is in its trough and what
// it has eaten count).
inline int PortionsToNextCan(const TCow& cow) {
    return std::max(0, TAnimal::cowEatReq - cow.supplyWheat - cow.currentlyEaten);
}

// Fields the player digs, in the order it digs them: two rows beside and below the
// starting three, clear of the barn, the crates and the paths between them.
// The farm's columns, and a block of its tiles.
inline constexpr int kMapColumns = 35;
struct Tiles {
    int left = 0, top = 0, width = 0, height = 0;
    bool Covers(int c, int r) const {
        return left <= c && c < left + width && top <= r && r < top + height;
    }
};

inline constexpr std::pair<int, int> kFieldPlaces[] = {{13, 11}, {7, 14}, {9, 14}, {11, 14},
                                                       {13, 14}, {5, 11}, {5, 14}, {15, 14}};

// Cows kept at most, the cans each is worth in one level's orders before another is
// bought (two: with three, the milk of the pies and ice creams waited on one cow), and
// the money left over after such a purchase.
inline constexpr int kMostCows = 3;
inline constexpr int kCansPerCow = 2;
inline constexpr int kMoneyKept = 3000;
// Sheep kept at most.
inline constexpr int kMostSheep = 2;
// The most fields sown with one crop at a time (a field gives its crop again and again):
// one field per unit wanted put the cows' fifteen portions of wheat on nine fields and
// the strawberries that two pies and a customer waited for on one (extra 7.5, seed 2).
inline constexpr int kMostFieldsPerCrop = 8;
// How far apart the variants' clocks start (ms): 400,000 s, far above any variant's run.
inline constexpr int kVariantClockRoomMs = 400'000'000;

// The campaign's last level, 8.5.
inline constexpr int kLastLevel = 85;

// The customers on the HUD's planks; those further back wait in line.
inline constexpr int kPlanks = 3;

// How long an object whose working place she could not reach is left alone: a while,
// since what stood in the way (a walking animal, a purchase being put down) may move.
inline constexpr int kGiveUpMs = 12000;
// How near the heroine stands to a feather's walk point to call it at her feet (pixels).
inline constexpr float kBesideFeather = 80;
// The least time between two clicks on the broom stand.
inline constexpr int kBroomRetryMs = 2000;

// The decisions she waits at the nest for the hen to walk to the far side of the coop.
inline constexpr int kMostEggWaits = 200;

// How long a level may last in relaxed mode, where no clock ends it: long enough for a
// sound but slow player to finish the big
// levels of chapters 6 to 8, short enough to report a player that has got stuck.
inline constexpr int kRelaxedCapMs = 1000 * 60 * 40;
// The ticks any other screen may take before the run is called stuck.
inline constexpr int kScreenTickCap = 200 * 60;
// Ticks a buyer waits at the counter before the player clicks its ball.
inline constexpr float kSaleReactionTicks = 40;
// A whole sale: its rounds and windows.
inline constexpr int kSaleTickCap = 200 * 600;

class Player {
public:
    explicit Player(const RunOptions& options) : options_(options) {}

    std::vector<RunReport> Run();

private:
    // --- The program's loop.
    void Frame() {
        clock_->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
        ++ticks_;
    }
    bool FramesUntil(const std::function<bool()>& done, int n) {
        for (int i = 0; i < n && !done(); ++i) Frame();
        return done();
    }
    plat::Input& In() { return *plat::Platform().input; }
    void Key(int code) {
        In().PushEvent(plat::Event{plat::EventId::KeyDown, code, 0, 0});
        In().PushEvent(plat::Event{plat::EventId::KeyUp, code, 0, 0});
    }
    // A press now; its release goes with the next frame.
    void Press(int x, int y, int button) {
        Trace(x, y, button);
        if (level_) lastPressMs_ = clock_->MilliSecs();
        plat::MoveMouse(x, y);
        In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        In().PushEvent(plat::Event{plat::EventId::MouseDown, button, x, y});
        releaseX_ = x;
        releaseY_ = y;
        releaseButton_ = button;
    }
    // At the newcomer's pace, a press in play waits until kHumanPressMs after the last.
    bool PressHeld() const {
        return options_.humanPace && level_ && clock_->MilliSecs() - lastPressMs_ < kHumanPressMs;
    }
    void ReleasePending() {
        if (releaseButton_ == 0) return;
        In().PushEvent(plat::Event{plat::EventId::MouseUp, releaseButton_, releaseX_, releaseY_});
        releaseButton_ = 0;
    }
    // With BWD_BOT_TRACE set, each press in play and a line of state every few seconds
    // go to the error stream, for finding where the player's play goes wrong.
    void Trace(int x, int y, int button) const;
    void TraceState() const;
    // A whole click outside the level (title, stand-ins): press, a frame, release.
    void ClickNow(int x, int y) {
        Press(x, y, 1);
        Frame();
        ReleasePending();
        Frame();
        Frame();
    }
    bool ClickButtonNow(const TButtonRef& b) {
        if (!b) return false;
        ClickNow(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
        return true;
    }

    // --- The run's stages.
    bool ToTitle();
    // The kept player in the title's chooser, which opens when no last player is known.
    bool ChoosePlayer();
    bool NewGame(int gameType);
    // The title's "Continue" of the game laid into the per-user folder; the failure
    // when the game did not begin.
    std::string Continue();
    // Escape and the pause menu's way back to the title, from a level left unfinished.
    void BackToTitle();
    // One tick of the campaign: what the screen shows decides what the player does.
    // False once the run is over.
    bool Step();
    void OnLevelScreen();
    // The bonus sale: each window's button, and every buyer's ball as it comes.
    void OnBonusSale(TBonusGame& sale);
    static std::string ScreenName(const std::shared_ptr<TScreen>& screen);
    void StartVariantClock(int gameType);
    void SeedGenerator(int seed);
    void NoteServed(bool atEnd);
    void LevelStarts();
    void NoteMoneyAfter();
    // The last level's line of the report, as the level is settled (verbose runs).
    void PrintLastLevel() const;
    void LevelEnds(bool won);
    void PlayTick();

    // --- What the player sees.
    TFarmplay* Farm() const { return gameplay ? gameplay->farmplay.get() : nullptr; }
    TGameProgress* Progress() const { return TGameProgress::Running(); }
    std::vector<std::shared_ptr<TSoil>> Fields() const;
    TMapObjectRef FindObject(int type) const;
    // Units still owed per product over every customer of the level (the planks and the
    // waiting customers' cards).
    std::map<int, int> Wanted() const;
    // The same over the customers on the planks, the only ones the barn's goods reach:
    // a good for a customer still waiting in line goes in as surplus.
    std::map<int, int> OnPlanks() const;
    // Goods in the carry bar, per product.
    std::map<int, int> InBar() const;
    std::string OpenOrders() const;
    // Whether the farm has, or the shop offers, what makes the product.
    bool Obtainable(int code) const;
    // Whether the shop's page lists the seed bag (plant code) or object as unlocked.
    static bool Offered(int buys, bool seeds);
    bool HeroineIdle() const;
    bool BarSettled() const;

    // --- What the player does: each a step of a plan, one a tick.
    struct Action {
        std::function<void()> act;
        // Ticks to wait after it before the next.
        int wait;
    };
    void Plan(std::function<void()> act, int wait) { plan_.push_back({std::move(act), wait}); }
    // Whether a thirsty peacock other than the aimed-at object stands on the tile.
    bool ThirstyPeacockOn(int c, int r, const TMapObject& aimedAt) const;
    // A point on the object that the farm's pointer test gives to the object.
    std::optional<std::pair<int, int>> AimAt(const TMapObjectRef& object) const;
    bool ClickObject(const TMapObjectRef& object);
    // The good on the object's sign into the bar, when one waits and there is room.
    bool PlanCollect(int left, int top, int right, int bottom, const TMapObject& owner);
    std::optional<std::pair<int, int>> AimAtSign(int left, int top, int right, int bottom,
                                                 const TMapObject& owner) const;
    // The click point of a tile of the object, when the farm's pointer test gives that
    // tile's point to the object.
    std::optional<std::pair<int, int>> TilePoint(const TMapObjectRef& object, int c, int r) const;
    std::optional<std::pair<int, int>> AimAtSide(const TMapObjectRef& object, bool right) const;
    void ClickButton(const TButtonRef& b) {
        if (b) Press(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2, 1);
    }
    void Decide();
    // While the tutorial lets only its step's clicks through: the step's click, tried
    // again now and then until the step ends. False when no such step runs.
    bool FollowTutorial();
    // The level-start window's button while a tutorial step waits for it.
    bool TutorialStartsLevel();
    // The tutorial's skip button, once the step to skip at has come.
    bool SkipsTutorialNow();
    // What is still wanted once the bar's goods count; whether the barn is worth a walk.
    std::map<int, int> WantedNow(bool& forBarn) const;
    // What every order still asks for beyond the goods at rest in the bar.
    std::map<int, int> OpenBeyondBar() const;
    // Whether the goods at rest in the bar are all that the orders still ask for.
    bool BarCompletesOrders() const;
    // Whether all that the orders still ask for beyond the bar is feathers lying or being
    // shed by watered peacocks, with one at least on its way: she picks up one that lies,
    // or waits for them where she stands.
    bool AwaitLastFeathers();
    // Whether the bar holds a good the planks ask for that no product on the planks is
    // made of.
    bool PlanksFirst() const;
    // Whether the bar holds one good of a product whose big one is wanted, with room for
    // the second.
    bool KeepForCauldron() const;
    // The goods the bar holds one of while their big one is wanted, for the cauldron.
    std::set<int> LoneGoodsForCauldron() const;
    bool MakeRoomForPair();
    // Whether a good may take a place in the bar beside a lone good kept for the cauldron.
    bool RoomWhileKept(int product) const;
    // An empty field to sow, but not one cleared to make room for a purchase.
    std::shared_ptr<TSoil> EmptyField(const std::vector<std::shared_ptr<TSoil>>& fields) const;
    // The wanted crop with most units still short of fields growing it.
    static const Product* CropShort(const std::map<int, int>& wanted,
                                    const std::vector<std::shared_ptr<TSoil>>& fields);
    // A field sown (or dug) for the crop most short of fields.
    bool PlanSowingWanted(const std::map<int, int>& wanted,
                          const std::vector<std::shared_ptr<TSoil>>& fields);
    // The peacocks on the farm.
    std::vector<TMapObjectRef> Peacocks() const;
    // The planted field a peacock walks to or eats from, or none.
    std::shared_ptr<TSoil> PeacockMeal(const TPeacock& peacock) const;
    // The planted fields the peacocks walk to or eat from.
    std::vector<std::shared_ptr<TSoil>> PeacocksMeals() const;
    // Notes each peacock meal of a wanted crop's field in the level's result.
    void NotePeacockMeals();
    void NoteIdleOnPeacocks();
    // Whether fields other than this one grow its crop for all the units wanted.
    static bool Spared(const TSoil& field, int want,
                       const std::vector<std::shared_ptr<TSoil>>& fields);
    // A ripe field of the list a peacock walks to, clicked so that it goes elsewhere.
    bool HarvestBeforePeacock(const std::vector<std::shared_ptr<TSoil>>& ripe);
    // A spare field sown into an empty one for a wanted crop whose field a peacock walks
    // to or eats from, where no other field grows it for the units wanted.
    bool SpareForPeacock(const std::map<int, int>& wanted,
                         const std::vector<std::shared_ptr<TSoil>>& fields,
                         const std::set<const TMapObject*>& queued);
    // What to do next, once she stands idle.
    void Choose();
    // While she works: the next harvest, crate fetch, barn visit or sowing added to her
    // queue when its effect is certain, with everything queued counted as done.
    void ClickAhead();
    // Ripe fields whose crop is wanted (after what the outlook counts) and that nothing
    // queued aims at.
    bool PlanPickUpAhead(std::map<int, int>& wanted, const Outlook& outlook);
    // Units a harvest or a pick-up is worth: the planks' customers' and the animals' and
    // makers' inputs (needs less ordered), less what the outlook counts.
    static std::map<int, int> ForHarvest(const std::map<int, int>& ordered,
                                         const std::map<int, int>& needs,
                                         const std::map<int, int>& planks, const Outlook& outlook);
    // The same worth for the idle decisions' pick-ups, with the bar as it is.
    std::map<int, int> ForPickUp() const;
    // A field whose crop nothing wants (needs: the orders and the animals' and makers'
    // inputs) and that nothing queued aims at: cleared to make room for a crop short of
    // fields.
    std::shared_ptr<TSoil> ClearableField(const std::map<int, int>& needs,
                                          const Outlook& outlook) const;
    std::vector<std::shared_ptr<TSoil>> RipeWanted(const std::map<int, int>& wanted,
                                                   const Outlook& outlook) const;
    // Whether the object is given up as out of her reach now, and its giving up.
    bool GivenUp(const TMapObject* object) const;
    void GiveUp(const TMapObject* object);
    // A walk to open ground when clicks have left her standing on one spot.
    bool StepAside();
    bool PlanSowing(const std::shared_ptr<TSoil>& field, const Product& crop);
    bool PlanBuySeeds(const Product& crop);
    bool PlanDigField();
    // The remove tool clears the field's crop (the question answered yes only for it).
    bool PlanClearField(const std::shared_ptr<TSoil>& field);
    // A shop item of the animals' or makers' page bought and put down on the farm.
    bool PlanBuyObject(const char16_t* page, const char16_t* button, int price, const char* name);
    // For a purchase the level needs that found no room: a field the level does not need
    // whose tiles make room for its footprint is cleared (its crop, then the field).
    bool PlanRoomFor(const std::string& name);
    bool RoomWithout(const TSoil& field, int width, int height) const;
    bool FieldOn(const Tiles& tiles) const;
    // One tick of putting down the object in the hand: the pointer tries the next
    // place, and the click comes where the footprint shows free.
    void PlaceTick();
    // Whether another object stands on the footprint at (left, top) or its ring.
    bool FootprintTaken(const TMapObject& held, int left, int top, int ring) const;
    bool WorkPlacesFree(const TMapObject& held, float workX, float workY) const;
    // The first animal or maker of a wanted product the farm has none of, bought.
    bool BuyMissing(const std::map<int, int>& wanted);
    bool ServeAnimals(std::map<int, int>& wanted);
    // Buckets from the well for a thirsty field or a peacock that asks for water.
    bool Water(std::map<int, int>& wanted);
    // A rodent on a field is swept off with a broom from the broom stand.
    bool ChaseRodents();
    // What the makers still need for the goods wanted of them.
    void AddMakerInputs(std::map<int, int>& wanted) const;
    bool ServeMakers(std::map<int, int>& wanted);
    // Powder for a maker that has run out: into it when a box is in the bar, else a box
    // from the jar when the bar has room (the jar bought, except ahead, where the makers
    // her queue already aims at are left out).
    bool ServePowder(const std::map<int, int>& wanted, bool powderInBar, bool room,
                     const std::set<const TMapObject*>* queued);
    // An input a maker lacks, from the bar into the maker (planksOnly: only the makers of
    // what the planks ask for).
    bool FeedMakers(std::map<int, int>& wanted, bool planksOnly = false);
    void PlanDropPointer(int TPlayer::*pointer, int wait);
    // The move tool takes up the object and puts it down elsewhere, as a purchase goes.
    bool PlanMoveAway(const TMapObjectRef& object);
    // A thirsty peacock standing on the object, where it takes the clicks.
    TMapObjectRef ThirstyPeacockOver(const TMapObject& object) const;
    void PlanPointAndClick(int x, int y);

    RunOptions options_;
    RunReport report_;
    // The sale being played, and the tick of the last click on a ball.
    SaleResult sale_;
    int64_t lastSalePress_ = 0;
    starttest::StartupFolders* folders_ = nullptr;
    plat::FakeClock* clock_ = nullptr;
    int64_t ticks_ = 0;
    int64_t lastPressMs_ = -kHumanPressMs;
    int gameType_ = 1;
    int releaseX_ = 0, releaseY_ = 0, releaseButton_ = 0;

    // The level under way.
    std::optional<LevelResult> level_;
    String levelNo_;
    int levelStartTick_ = 0;
    // Since when she waits for the last feathers to fall (ms, 0 while she does not).
    int64_t featherWaitSince_ = 0;
    int64_t idleNotedAt_ = 0;
    // The orders open at the last change, and when it was (ms), for the level's longest
    // wait.
    std::string openAtChange_;
    int lastChangeMs_ = 0;
    int64_t screenSince_ = 0;
    int lastState_ = -1;
    std::shared_ptr<TScreen> lastScreen_;
    int windowRest_ = 0;
    std::deque<Action> plan_;
    // Putting down a purchase: the next place to try, -1 when nothing is held.
    int placeNext_ = -1;
    int placeWait_ = 0;
    // Where the held footprint's corner lies from the pointer's tile.
    std::optional<std::pair<int, int>> placeOffset_;
    // Where she works at the held object (and, at the coop, where she brings the corn),
    // from its corner: read as it came into the hand, since the game sets these places
    // anew only once it is put down.
    std::optional<std::pair<float, float>> heldWorkAt_, heldDeliverAt_;
    // What is being put down, and the purchases given back for want of room.
    std::string placing_;
    int givenBack_ = 0;
    std::set<std::string> noRoomFor_;
    // Each such purchase's footprint, the field cleared to make room for one (kept from
    // digging until the purchase is put down) and the remove clicks spent on that.
    std::map<std::string, std::pair<int, int>> noRoomSize_;
    std::optional<Tiles> roomMade_;
    int roomClears_ = 0;
    // Objects taken up with the move tool in this level, and whether one is in the hand.
    int movesTried_ = 0;
    bool moving_ = false;
    int broomTries_ = 0;
    // Where she stood at the last click on the broom stand.
    std::optional<std::pair<int, int>> broomTryAt_;
    int64_t broomClickMs_ = -kBroomRetryMs;
    // Decisions spent at the nest waiting for the hen to walk off (1 once she is sent
    // there).
    int eggWaits_ = 0;
    // Where the heroine stood idle at the last decisions, and how many in a row.
    std::pair<int, int> idleAt_{-1, -1};
    std::string idleBar_;
    int idleClicks_ = 0;
    // The object the last decision clicked; the places she stood at when a click on an
    // object was not taken; the objects given up as out of reach, each until a time of
    // the clock; and whether she has tried a step aside from where she stands.
    const TMapObject* clicked_ = nullptr;
    std::map<const TMapObject*, std::set<std::pair<int, int>>> missedFrom_;
    std::map<const TMapObject*, int64_t> unreachable_;
    bool steppedAside_ = false;
    // The steps aside tried from where she stands idle.
    std::set<std::pair<int, int>> stepsTried_;
    // Feathers clicked ahead, with how often: one still lying there once her queue no
    // longer holds it was refused (she gave up the walk), and is clicked ahead again only
    // from beside it.
    std::vector<std::pair<std::weak_ptr<TMapObject>, int>> feathersAhead_;
    // The peacocks seen eating, each noted once per meal.
    std::set<const TMapObject*> eating_;
    // The wanted goods whose crop a peacock ate in this level.
    std::set<int> eatenGoods_;
    // She has been at work since the last decision.
    bool busy_ = false;
    // The press under way was chosen ahead, while she worked.
    bool ahead_ = false;
    // Shop visits for seed bags in this level that bought none: a bound, so that a
    // refused purchase cannot hold the player in the shop.
    int seedTries_ = 0;
    int wait_ = 0;
    // A pause between the tutorial's tries.
    int tutorialWait_ = 0;
    bool done_ = false;
    bool stopping_ = false;
};

}  // namespace bot::play
