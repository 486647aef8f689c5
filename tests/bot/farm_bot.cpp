#include "farm_bot.h"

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
#include "frontend/entry_screens_standin.h"
#include "frontend/game_screen.h"
#include "frontend/title_screen.h"
#include "game_files.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/startup/startup_fixture.h"

namespace bot {
namespace {

namespace fs = std::filesystem;

// Product codes as the orders and the carry bar use them, with the plant that yields a
// crop product.
struct Product {
    int code;
    const char* name;
    int plant;
    const char16_t* seedButton;
    const char16_t* shopButton;
};
constexpr Product kCrops[] = {
    {1, "FL", TSoil::plantFlower, u"btnFlower", u"shopflowers"},
    {2, "OR", TSoil::plantOrange, u"btnOrange", u"shoporange"},
    {3, "ST", TSoil::plantStrawberry, u"btnStrawberry", u"shopstrawberry"},
    {4, "WA", TSoil::plantWatermelon, u"btnMelon", u"shopwatermelon"},
    {5, "WH", TSoil::plantWheat, u"btnWheat", u"shopwheat"},
    {6, "CO", TSoil::plantCorn, u"btnCorn", u"shopcorn"},
};
constexpr const char* kProductNames[] = {"-",  "FL", "OR", "ST", "WA", "WH", "CO",
                                         "FE", "MI", "WO", "EG", "PI", "SW", "IC"};

std::string ProductName(int code) {
    if (code > 100) return "B" + ProductName(code - 100);
    if (code >= 0 && code < static_cast<int>(std::size(kProductNames))) return kProductNames[code];
    return "?" + std::to_string(code);
}

const Product* CropOfProduct(int code) {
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
const MakerKind kMakerKinds[] = {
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

// Fields the player digs, in the order it digs them: two rows beside and below the
// starting three, clear of the barn, the crates and the paths between them.
constexpr std::pair<int, int> kFieldPlaces[] = {{13, 11}, {7, 14}, {9, 14}, {11, 14},
                                                {13, 14}, {5, 11}, {5, 14}, {15, 14}};

// Cows kept at most, the cans each is worth in one level's orders before another is
// bought, and the money left over after such a purchase.
constexpr int kMostCows = 3;
constexpr int kCansPerCow = 3;
constexpr int kMoneyKept = 3000;

// The customers on the HUD's planks; those further back wait in line.
constexpr int kPlanks = 3;

// How long a level may last in relaxed mode, where no clock ends it.
constexpr int kRelaxedCapMs = 1000 * 60 * 20;
// The ticks any other screen may take before the run is called stuck.
constexpr int kScreenTickCap = 200 * 60;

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
        plat::MoveMouse(x, y);
        In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        In().PushEvent(plat::Event{plat::EventId::MouseDown, button, x, y});
        releaseX_ = x;
        releaseY_ = y;
        releaseButton_ = button;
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
    static std::string ScreenName(const std::shared_ptr<TScreen>& screen);
    void LevelStarts();
    void NoteMoneyAfter();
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
    // What is still wanted once the bar's goods count; whether the barn is worth a walk.
    std::map<int, int> WantedNow(bool& forBarn) const;
    static std::shared_ptr<TSoil> EmptyField(const std::vector<std::shared_ptr<TSoil>>& fields);
    // The wanted crop with most units still short of fields growing it.
    static const Product* CropShort(const std::map<int, int>& wanted,
                                    const std::vector<std::shared_ptr<TSoil>>& fields);
    // A field sown (or dug) for the crop most short of fields.
    bool PlanSowingWanted(const std::map<int, int>& wanted,
                          const std::vector<std::shared_ptr<TSoil>>& fields);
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
    std::vector<std::shared_ptr<TSoil>> RipeWanted(const std::map<int, int>& wanted,
                                                   const Outlook& outlook) const;
    // A walk to open ground when clicks have left her standing on one spot.
    bool StepAside();
    bool PlanSowing(const std::shared_ptr<TSoil>& field, const Product& crop);
    bool PlanBuySeeds(const Product& crop);
    bool PlanDigField();
    // A shop item of the animals' or makers' page bought and put down on the farm.
    bool PlanBuyObject(const char16_t* page, const char16_t* button, int price, const char* name);
    // One tick of putting down the object in the hand: the pointer tries the next
    // place, and the click comes where the footprint shows free.
    void PlaceTick();
    // Whether another object stands on the footprint at (left, top) or its ring.
    bool FootprintTaken(const TMapObject& held, int left, int top, int ring) const;
    bool WorkPlacesFree(const TMapObject& held) const;
    bool ServeAnimals(std::map<int, int>& wanted);
    // Buckets from the well for a thirsty field or a peacock that asks for water.
    bool Water(std::map<int, int>& wanted);
    // A rodent on a field is swept off with a broom from the broom stand.
    bool ChaseRodents();
    // What the makers still need for the goods wanted of them.
    void AddMakerInputs(std::map<int, int>& wanted) const;
    bool ServeMakers(std::map<int, int>& wanted);
    void PlanDropPointer(int TPlayer::*pointer, int wait);
    // The move tool takes up the object and puts it down elsewhere, as a purchase goes.
    bool PlanMoveAway(const TMapObjectRef& object);
    // A thirsty peacock standing on the object, where it takes the clicks.
    TMapObjectRef ThirstyPeacockOver(const TMapObject& object) const;
    void PlanPointAndClick(int x, int y);

    RunOptions options_;
    RunReport report_;
    starttest::StartupFolders* folders_ = nullptr;
    plat::FakeClock* clock_ = nullptr;
    int64_t ticks_ = 0;
    int gameType_ = 1;
    int releaseX_ = 0, releaseY_ = 0, releaseButton_ = 0;

    // The level under way.
    std::optional<LevelResult> level_;
    String levelNo_;
    int levelStartTick_ = 0;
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
    // What is being put down, and the purchases given back for want of room.
    std::string placing_;
    int givenBack_ = 0;
    // Objects taken up with the move tool in this level, and whether one is in the hand.
    int movesTried_ = 0;
    bool moving_ = false;
    int broomTries_ = 0;
    // Where the heroine stood idle at the last decisions, and how many in a row.
    std::pair<int, int> idleAt_{-1, -1};
    std::string idleBar_;
    int idleClicks_ = 0;
    // The object the last decision clicked, the one before, and those whose working
    // place she could not reach in this level.
    const TMapObject* clicked_ = nullptr;
    const TMapObject* lastClicked_ = nullptr;
    std::set<const TMapObject*> unreachable_;
    // Feathers clicked ahead: one still lying there once her queue no longer holds it
    // was out of her reach (she gave up the walk), and is not clicked again.
    std::vector<std::weak_ptr<TMapObject>> feathersAhead_;
    // She has been at work since the last decision.
    bool busy_ = false;
    // The press under way was chosen ahead, while she worked.
    bool ahead_ = false;
    // Shop visits for seed bags in this level: a bound, so that a refused purchase
    // cannot hold the player in the shop.
    int seedTries_ = 0;
    int wait_ = 0;
    bool done_ = false;
    bool stopping_ = false;
};

std::vector<std::shared_ptr<TSoil>> Player::Fields() const {
    std::vector<std::shared_ptr<TSoil>> out;
    const TFarmplay* farm = Farm();
    if (!farm || !farm->map) return out;
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (auto soil = std::dynamic_pointer_cast<TSoil>(object)) out.push_back(soil);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::pair(a->my, a->mx) < std::pair(b->my, b->mx);
    });
    return out;
}

TMapObjectRef Player::FindObject(int type) const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->map) return nullptr;
    for (const auto& object : farm->map->StoreSnapshot())
        if (object->objType == type) return object;
    return nullptr;
}

std::map<int, int> Player::Wanted() const {
    std::map<int, int> wanted;
    const auto customers = hud::Customers();
    if (!customers) return wanted;
    for (const auto& customer : *customers) {
        if (customer->State == 3) continue;
        for (const auto& line : *customer->ProductList) {
            const int owed = line->Count - line->DeleteCount;
            if (owed > 0) wanted[line->ContentType] += owed;
        }
    }
    return wanted;
}

std::map<int, int> Player::OnPlanks() const {
    std::map<int, int> wanted;
    const auto customers = hud::Customers();
    if (!customers) return wanted;
    int plank = 0;
    for (const auto& customer : *customers) {
        if (plank++ >= kPlanks) break;
        if (customer->State == 3) continue;
        for (const auto& line : *customer->ProductList) {
            const int owed = line->Count - line->DeleteCount;
            if (owed > 0) wanted[line->ContentType] += owed;
        }
    }
    return wanted;
}

std::string Player::OpenOrders() const {
    std::string out;
    for (const auto& [code, count] : Wanted()) {
        if (!out.empty()) out += ", ";
        out += std::to_string(count) + " " + ProductName(code);
    }
    return out.empty() ? "none" : out;
}

bool Player::Obtainable(int code) const {
    // The maker of every product that no field grows, with the shop page it is on.
    static constexpr std::pair<int, int> kMakers[] = {
        {7, TMapObject::objTypePeacock},       {8, TMapObject::objTypeCow},
        {9, TMapObject::objTypeSheep},         {10, TMapObject::objTypeChicken},
        {11, TMapObject::objTypePieMaker},     {12, TMapObject::objTypeSweaterMaker},
        {13, TMapObject::objTypeIceCreamMaker}};
    if (code > 100) {
        return (FindObject(TMapObject::objTypeCaldron) ||
                Offered(TMapObject::objTypeCaldron, false)) &&
               Obtainable(code - 100);
    }
    if (const Product* crop = CropOfProduct(code)) {
        for (const auto& field : Fields())
            if (field->plant == crop->plant) return true;
        return Offered(crop->plant, true);
    }
    for (const auto& [product, maker] : kMakers)
        if (product == code) return FindObject(maker) || Offered(maker, false);
    return false;
}

bool Player::Offered(int buys, bool seeds) {
    for (const auto& page : shoppages::kPages) {
        if (page.seeds != seeds) continue;
        for (int i = 0; i < page.count; ++i)
            if (page.items[i].buys == buys && TDizeShop::IsUnlocked(page.items[i])) return true;
    }
    return false;
}

bool Player::HeroineIdle() const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->player) return false;
    const TPlayer& heroine = *farm->player;
    return heroine.queue->items.empty() && heroine.playerState == TPlayer::playerStateIdle;
}

bool Player::BarSettled() const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->container) return false;
    for (const auto& item : farm->container->items) {
        if (!item) continue;
        if (item->itemState == TItem::itemStateFlying ||
            item->itemState == TItem::itemStateWaitForIncomingObject)
            return false;
    }
    return true;
}

// Whether the point lies on the object's product sign, where a click collects instead.
bool OnSign(const TMapObject& object, int x, int y) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (const auto* animal = dynamic_cast<const TAnimal*>(&object)) {
        left = animal->FSX, top = animal->FSY, right = animal->FSW, bottom = animal->FSH;
    } else if (const auto* maker = dynamic_cast<const TMaker*>(&object)) {
        left = maker->FSX, top = maker->FSY, right = maker->FSW, bottom = maker->FSH;
    } else {
        return false;
    }
    return left - 2 <= x && x <= right + 2 && top - 2 <= y && y <= bottom + 2;
}

bool Player::ThirstyPeacockOn(int c, int r, const TMapObject& aimedAt) const {
    for (const auto& other : Farm()->map->StoreSnapshot()) {
        if (other.get() == &aimedAt || other->objType != TMapObject::objTypePeacock) continue;
        const auto* peacock = dynamic_cast<const TAnimal*>(other.get());
        if (peacock && peacock->animalState == TAnimal::animalStateNeedWater &&
            other->CoversTile(c, r))
            return true;
    }
    return false;
}

std::optional<std::pair<int, int>> Player::AimAt(const TMapObjectRef& object) const {
    TFarmplay* farm = Farm();
    if (!farm || !farm->map || !object) return std::nullopt;
    // The footprint's tiles from its middle outwards; the click's tile is the one the
    // map's pointer test reads (it looks one pixel further on).
    const int left = static_cast<int>(object->mx), top = static_cast<int>(object->my);
    std::vector<std::pair<int, int>> tiles;
    for (int r = 0; r < object->tileHeight; ++r)
        for (int c = 0; c < object->tileWidth; ++c) tiles.emplace_back(left + c, top + r);
    const float midC = left + object->tileWidth / 2.0f, midR = top + object->tileHeight / 2.0f;
    std::stable_sort(tiles.begin(), tiles.end(), [&](const auto& a, const auto& b) {
        auto d = [&](const auto& t) {
            const float dc = t.first + 0.5f - midC, dr = t.second + 0.5f - midR;
            return dc * dc + dr * dr;
        };
        return d(a) < d(b);
    });
    for (const auto& [c, r] : tiles) {
        const auto point = TilePoint(object, c, r);
        if (point && !OnSign(*object, point->first, point->second)) return point;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> Player::TilePoint(const TMapObjectRef& object, int c,
                                                     int r) const {
    TFarmplay* farm = Farm();
    const int x = TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 13;
    const int y = TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 12;
    // A thirsty peacock whose tiles hold the pointer's tile takes the click for itself,
    // whatever lies under the point: a click there sends the heroine to the peacock.
    const int pc = (x + 1 - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth;
    const int pr = (y + 1 - TFarmplay::kFieldTop) / TFarmplay::kTileHeight;
    if (ThirstyPeacockOn(pc, pr, *object)) return std::nullopt;
    const auto* peacock = dynamic_cast<const TAnimal*>(object.get());
    if (object->objType == TMapObject::objTypePeacock && peacock &&
        peacock->animalState == TAnimal::animalStateNeedWater && object->CoversTile(pc, pr))
        return {{x, y}};
    if (farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1) != object) return std::nullopt;
    return {{x, y}};
}

std::optional<std::pair<int, int>> Player::AimAtSide(const TMapObjectRef& object,
                                                     bool right) const {
    // A point on the object's own tiles left or right of its middle (the coop feeds on
    // the right and gives eggs on the left).
    const int left = static_cast<int>(object->mx), top = static_cast<int>(object->my);
    for (int r = object->tileHeight - 1; r >= 0; --r) {
        for (int i = 0; i < object->tileWidth; ++i) {
            const int c = right ? left + object->tileWidth - 1 - i : left + i;
            const auto point = TilePoint(object, c, top + r);
            if (point && (static_cast<float>(point->first) >= object->sx) == right) return point;
        }
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> Player::AimAtSign(int left, int top, int right, int bottom,
                                                     const TMapObject& owner) const {
    // A point strictly inside the sign that lies on its object's own tiles, where the
    // farm gives the pointer to the sign.
    const TFarmplay* farm = Farm();
    for (int y = top + 2; y < bottom - 1; y += 3) {
        for (int x = left + 2; x < right - 1; x += 3) {
            if (farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1).get() == &owner)
                return {{x, y}};
        }
    }
    return std::nullopt;
}

bool Player::PlanCollect(int left, int top, int right, int bottom, const TMapObject& owner) {
    // A good waits on the plank and the bar has room for it.
    if (owner.finishedSupply <= 0 || Farm()->container->GetFreeItem() == -1) return false;
    const auto sign = AimAtSign(left, top, right, bottom, owner);
    if (!sign) return false;
    PlanPointAndClick(sign->first, sign->second);
    return true;
}

bool Player::ClickObject(const TMapObjectRef& object) {
    if (unreachable_.count(object.get())) return false;
    const auto aim = AimAt(object);
    if (!aim) {
        // A thirsty peacock standing on it takes every click there (and may wait for a
        // bucket the full bar cannot take): the move tool takes the peacock off.
        if (const auto peacock = ThirstyPeacockOver(*object); peacock && peacock != object)
            return PlanMoveAway(peacock);
        return false;
    }
    clicked_ = object.get();
    Press(aim->first, aim->second, 1);
    // The heroine takes the click on the next frames.
    wait_ = 3;
    return true;
}

// --- The run.

bool Player::ToTitle() {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    if (Game->CurrentTScreen != TitleScreen) return false;
    if (TitleScreen->PlayerManager && TitleScreen->PlayerManager->Active)
        return ChoosePlayer() && currentProfile && currentProfile->savedata;
    for (char16_t c : plat::FromUtf8(kPlayerName))
        In().PushEvent(plat::Event{plat::EventId::KeyChar, c, 0, 0});
    for (int i = 0; i < 5; ++i) Frame();
    Key(13);
    for (int i = 0; i < 5; ++i) Frame();
    Key(13);
    for (int i = 0; i < 5; ++i) Frame();
    return currentProfile && currentProfile->savedata;
}

bool Player::ChoosePlayer() {
    // The player's line in the chooser's list, then OK.
    const auto chooser = TitleScreen->PlayerManager;
    for (int i = 0; i < 30; ++i) Frame();
    const TListBox& list = *chooser->ListBox;
    const auto& names = list.Strings;
    const auto at = std::find(names.begin(), names.end(), plat::FromUtf8(kPlayerName));
    if (at == names.end() || !list.Box) return false;
    const float band = static_cast<float>(list.LineHeight) * list.Scale;
    const auto row = static_cast<float>(at - names.begin() - list.TopIndex);
    ClickNow(static_cast<int>(list.Box->X + 20),
             static_cast<int>(list.Box->Y + (row + 0.5f) * band));
    ClickButtonNow(chooser->Menu->FindButton(u"OK"));
    return FramesUntil([] { return !TitleScreen->PlayerManager; }, 300);
}

bool Player::NewGame(int gameType) {
    if (!FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 2000))
        return false;
    for (int i = 0; i < 20; ++i) Frame();
    const auto menu = std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu);
    if (!menu) return false;
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        ClickButtonNow(menu->FindButton(u"play"));
        asked = FramesUntil(
            [] { return TitleScreen->showAskGameType == 1 && TitleScreen->doMenuFalling == 0; },
            600);
    }
    if (!asked) return false;
    for (int i = 0; i < 20; ++i) Frame();
    const TButtonRef modes[] = {TitleScreen->btnRelaxed, TitleScreen->btnNormal,
                                TitleScreen->btnExpert, TitleScreen->btnFreemode,
                                TitleScreen->btnExtra};
    if (gameType < 0 || gameType > 4) return false;
    const TButtonRef mode = modes[gameType];
    if (!mode || mode->Disabled) return false;
    ClickButtonNow(mode);
    return currentProfile->savedata->gameType == gameType;
}

std::string Player::Continue() {
    if (!FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 2000))
        return "the title's menu did not come down";
    for (int i = 0; i < 20; ++i) Frame();
    auto* system = plat::RecordedSystem();
    const size_t toldBefore = system ? system->Messages().size() : 0;
    if (TitleScreen->haveGameplaySaves == 1) {
        ClickButtonNow(TitleScreen->btnContinue);
        if (FramesUntil([] { return Game->CurrentTScreen != TitleScreen; }, 600)) return {};
    }
    // The game's own error path: the title stays, and says why.
    std::string told;
    for (size_t i = toldBefore; system && i < system->Messages().size(); ++i)
        told += (told.empty() ? "" : "; ") + plat::ToUtf8(system->Messages()[i].text);
    std::replace(told.begin(), told.end(), '\n', ' ');
    std::string failure = "the kept game " + options_.continueFrom + " was not continued";
    if (TitleScreen->haveGameplaySaves != 1) failure += " (the title offers no Continue)";
    if (!told.empty()) failure += ": the game said \"" + told + "\"";
    return failure;
}

void Player::BackToTitle() {
    for (int attempt = 0; attempt < 4 && Game->CurrentTScreen == GameScreen; ++attempt) {
        // Over a level window the tool bar's menu button opens the pause menu; elsewhere
        // Escape does.
        const TFarmplay* farm = Farm();
        const bool window = farm && (farm->dizeState == TFarmplay::dizeStateFailedLevel ||
                                     farm->dizeState == TFarmplay::dizeStateAfterLevel ||
                                     farm->dizeState == TFarmplay::dizeStateBeforeLevel);
        if (window && gameGUI && gameGUI->MainMenu) {
            ClickButtonNow(gameGUI->MainMenu->FindButton(u"menu"));
        } else {
            Key(27);
        }
        for (int i = 0; i < 100; ++i) Frame();
        if (gameGUI && gameGUI->gameMenu && gameGUI->gameMenu->Active)
            ClickButtonNow(gameGUI->gameMenu->Buttons()->FindButton(u"backtomenu"));
        FramesUntil([] { return Game->CurrentTScreen == TitleScreen; }, 1000);
    }
}

std::vector<RunReport> Player::Run() {
    std::vector<RunReport> reports;
    starttest::StartupFolders folders;
    folders_ = &folders;
    starttest::FreshProcessState();
    plat::InstallPlatform(plat::Backend::Null);
    std::string prefix = starttest::kShare.string();
    if (!options_.resourceFiles.empty()) {
        const fs::path shaped = folders.PrefixWithout({});
        for (const auto& [name, text] : options_.resourceFiles) {
            const fs::path file = shaped / "data" / "resources" / name;
            fs::remove(file);
            std::ofstream(file, std::ios::binary) << text;
        }
        prefix = shaped.string();
    }
    plat::Platform().dataPrefix = prefix + "/";
    // The program seeds its one generator from the clock at start-up.
    clock_ = &plat::InstallFakeClock(1000 + 7919 * options_.seed);
    clock_->SetLocalNow({2026, 3, 5, 9, 7, 3});

    std::string laid;
    if (!options_.continueFrom.empty()) {
        const auto kept = ParseKeptGame(options_.continueFrom);
        if (!kept) {
            laid = "no kept game is named " + options_.continueFrom;
        } else {
            options_.gameTypes = {kept->gameType};
            options_.lastLevel = kept->level;
            options_.lastLevelOf.clear();
            laid = LayKeptGame(options_.continueFrom, folders.PerUser() / "profiles", kPlayerName,
                               kept->gameType);
        }
    }
    const bool onTitle = ToTitle();
    for (int gameType : options_.gameTypes) {
        gameType_ = gameType;
        const auto started = std::chrono::steady_clock::now();
        report_ = RunReport{};
        report_.variant = VariantName(gameType);
        report_.seed = options_.seed;
        level_.reset();
        levelNo_.clear();
        lastState_ = -1;
        lastScreen_.reset();
        plan_.clear();
        wait_ = 0;
        placeNext_ = -1;
        done_ = stopping_ = false;
        if (!laid.empty()) {
            report_.lost = true;
            report_.failure = "the kept game was not laid: " + laid;
        } else if (!onTitle) {
            report_.lost = true;
            report_.failure = "the title screen was not reached";
        } else if (!options_.continueFrom.empty()) {
            report_.failure = Continue();
            report_.lost = !report_.failure.empty();
        } else if (!NewGame(gameType)) {
            report_.lost = true;
            report_.failure = "no new game of the mode could be begun";
        }
        if (!report_.lost) {
            screenSince_ = ticks_;
            while (!done_ && Step()) {
            }
            BackToTitle();
        }
        report_.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        reports.push_back(report_);
    }
    starttest::EndProgram();
    return reports;
}

std::string Player::ScreenName(const std::shared_ptr<TScreen>& screen) {
    if (screen == TitleScreen) return "title";
    if (screen == ComicStripScreen) return "comic " + std::to_string(ComicStripScreen->ComicNumber);
    if (screen == MapScreen) return "map " + std::to_string(MapScreen->Chapter);
    if (screen == BonusGameScreen) return "bonus " + std::to_string(BonusGameScreen->GameNumber);
    if (screen == GameScreen) return "level screen";
    if (!screen) return "no screen";
    const TScreen& shown = *screen;
    return typeid(shown).name();
}

bool Player::Step() {
    ReleasePending();
    const auto screen = Game->CurrentTScreen;
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        screenSince_ = ticks_;
        windowRest_ = 0;
    }
    const bool fading = Game->GameFade && Game->GameFade->Active != 0;
    if (screen == GameScreen && gameplay && gameplay->farmplay) {
        OnLevelScreen();
    } else if (!fading && std::dynamic_pointer_cast<TStandInScreen>(screen)) {
        // A stand-in (comic, map, bonus, the trophy room a won trophy leads to): its one
        // button, once it has had a moment on the screen.
        NoteMoneyAfter();
        if (done_) return false;
        if (++windowRest_ == 30) {
            const auto standIn = std::dynamic_pointer_cast<TStandInScreen>(screen);
            const auto menu = std::dynamic_pointer_cast<TMenu>(standIn->Menu);
            if (menu) {
                TButtonRef button = menu->FindButton(u"continue");
                if (!button) button = menu->FindButton(u"back");
                ClickButton(button);
            }
        }
        if (windowRest_ > 400) windowRest_ = 0;
    } else if (!fading && screen == TitleScreen && ticks_ - screenSince_ > 400) {
        // Back on the title: the campaign's end.
        if (level_) LevelEnds(false);
        if (!report_.lost && (report_.levels.empty() || !report_.levels.back().won)) {
            report_.lost = true;
            report_.failure = "the game went back to the title";
        }
        return false;
    }
    if (ticks_ - screenSince_ > kScreenTickCap && screen != GameScreen) {
        report_.lost = true;
        report_.failure = "stuck on a screen (" + ScreenName(screen) + ")";
        return false;
    }
    Frame();
    return !done_;
}

void Player::OnLevelScreen() {
    TFarmplay& farm = *Farm();
    const int state = farm.dizeState;
    const String levelNo = gameplay->ScreenList ? gameplay->ScreenList->GetCurrentLevelNo() : u"";
    if ((state == TFarmplay::dizeStateBeforeLevel || state == TFarmplay::dizeStatePlaying) &&
        levelNo != levelNo_ && gameplay->gameState == TGamePlay::GameStatePlaying) {
        levelNo_ = levelNo;
        LevelStarts();
        lastState_ = -1;
    }
    if (state != lastState_) {
        lastState_ = state;
        windowRest_ = 0;
        if (state == TFarmplay::dizeStatePlaying && level_ && levelStartTick_ == 0) {
            // The level's file is read by now: its clock and limit are the ones shown.
            levelStartTick_ = clock_->MilliSecs();
            level_->timed = hud::LevelHasClock();
            level_->limitSeconds = TPlayShell::Level().TimeLimit();
        }
        if (state == TFarmplay::dizeStateAfterLevel) LevelEnds(true);
        if (state == TFarmplay::dizeStateFailedLevel) LevelEnds(false);
        if (done_) return;
    }
    const bool fading = Game->GameFade && Game->GameFade->Active != 0;
    switch (state) {
        case TFarmplay::dizeStateBeforeLevel:
        case TFarmplay::dizeStateAfterLevel:
        case TFarmplay::dizeStateShowingMessage:
        case TFarmplay::dizeStateCustomerListWindow:
            // A window: its button (Enter) once it has settled and been read.
            if (!fading && ++windowRest_ == 400) Key(13);
            if (windowRest_ > 1200) windowRest_ = 0;
            break;
        case TFarmplay::dizeStatePlaying:
        case TFarmplay::dizeStateShop:
        case TFarmplay::dizeStateMovingObjects:
            if (!fading) PlayTick();
            break;
        default:
            break;
    }
}

void Player::NoteMoneyAfter() {
    const TGameProgress* progress = Progress();
    if (progress && !report_.levels.empty() && report_.levels.back().moneyAfter == 0)
        report_.levels.back().moneyAfter = progress->Score;
    if (stopping_) done_ = true;
}

void Player::LevelStarts() {
    // The previous level's money after its payment.
    NoteMoneyAfter();
    if (done_) return;
    const TGameProgress* progress = Progress();
    if (!progress) return;
    LevelResult level;
    level.level =
        std::to_string(progress->CurrentChapter) + "." + std::to_string(progress->CurrentLevel);
    level.timed = hud::LevelHasClock();
    level.limitSeconds = TPlayShell::Level().TimeLimit();
    level.moneyBefore = progress->Score;
    level_ = level;
    const int here = progress->CurrentChapter * 10 + progress->CurrentLevel;
    std::string problem;
    if (!options_.continueFrom.empty() && report_.levels.empty() && here != options_.lastLevel)
        problem = "the kept game began at " + level.level + ", not at the level it is named for";
    else if (options_.atStartWindow)
        problem = options_.atStartWindow(gameType_, here, plat::ToUtf8(Game->ProfilePath));
    if (!problem.empty()) {
        report_.lost = true;
        report_.failure = problem;
        done_ = true;
        return;
    }
    levelStartTick_ = 0;
    givenBack_ = 0;
    movesTried_ = 0;
    broomTries_ = 0;
    unreachable_.clear();
    feathersAhead_.clear();
    clicked_ = lastClicked_ = nullptr;
    seedTries_ = 0;
    plan_.clear();
    wait_ = 0;
}

void Player::LevelEnds(bool won) {
    if (!level_) return;
    LevelResult level = *level_;
    level_.reset();
    if (const TGameProgress* progress = Progress()) {
        level.level =
            std::to_string(progress->CurrentChapter) + "." + std::to_string(progress->CurrentLevel);
    }
    level.won = won;
    level.playSeconds = levelStartTick_ ? (clock_->MilliSecs() - levelStartTick_) / 1000.0 : 0;
    if (level.timed && level.limitSeconds > 0)
        level.timeLeftShare = static_cast<double>(TPlayShell::Level().GetTimeLeft()) /
                              static_cast<double>(level.limitSeconds);
    if (!won) {
        std::string reason = level.reason;
        for (const auto& [code, count] : Wanted()) {
            if (!Obtainable(code)) reason += "; nothing on the farm makes " + ProductName(code);
        }
        if (reason.empty())
            reason = level.timed ? "the time ran out" : "the level was not finished";
        level.reason = reason + " with " + OpenOrders() + " still wanted";
        level.moneyAfter = Progress() ? Progress()->Score : 0;
    }
    report_.levels.push_back(level);
    if (options_.verbose) {
        const std::string text = report_.Text();
        const auto last = text.rfind('\n', text.size() - 2);
        fprintf(stderr, "%s", text.substr(last == std::string::npos ? 0 : last + 1).c_str());
    }
    if (!won) {
        report_.lost = true;
        done_ = true;
        return;
    }
    const TGameProgress* progress = Progress();
    const auto last = options_.lastLevelOf.find(gameType_);
    const int lastLevel = last != options_.lastLevelOf.end() ? last->second : options_.lastLevel;
    if (progress && progress->CurrentChapter * 10 + progress->CurrentLevel >= lastLevel) {
        // The run ends where the next entry begins, once the payment has landed.
        stopping_ = true;
    }
}

// --- Playing.

void Player::PlayTick() {
    if (!level_) return;
    if (level_->timed == false && levelStartTick_ &&
        clock_->MilliSecs() - levelStartTick_ > kRelaxedCapMs) {
        level_->reason = "the player gave up after " + std::to_string(kRelaxedCapMs / 1000) + " s";
        LevelEnds(false);
        return;
    }
    if (ticks_ % 600 == 0) TraceState();
    if (!HeroineIdle()) busy_ = true;
    if (placeNext_ >= 0) {
        PlaceTick();
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (!plan_.empty()) {
        Action next = std::move(plan_.front());
        plan_.pop_front();
        next.act();
        wait_ = next.wait;
        return;
    }
    ahead_ = false;
    Decide();
}

bool Player::PlanBuySeeds(const Product& crop) {
    TGameProgress* progress = Progress();
    if (!progress || progress->Score < 2000 || seedTries_ >= 6) return false;
    ++seedTries_;
    const String button = crop.shopButton;
    const int plant = crop.plant;
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"shop")); }, 20);
    // The shop opens on the page it was left at: the seeds' tab first.
    Plan(
        [this] {
            const auto& shop = gameplay->DizeShop;
            if (shop && shop->active && shop->MenuPages)
                ClickButton(shop->MenuPages->FindButton(TDizeShop::kPageSeeds));
        },
        5);
    // The items grow in one after the other; the bag's button once it is there.
    Plan(
        [this, button] {
            const auto& shop = gameplay->DizeShop;
            if (!shop || !shop->active || !shop->MenuCrops) return;
            const TButtonRef b = shop->MenuCrops->FindButton(button);
            if (b && !b->Disabled) ClickButton(b);
        },
        120);
    Plan(
        [this, plant, &crop] {
            // Bought when the bag's gauge shows it full.
            if (level_ && Progress() && Progress()->numCrops[static_cast<size_t>(plant)] > 0)
                level_->bought.push_back(std::string(crop.name) + " seeds");
            const auto& shop = gameplay->DizeShop;
            if (shop && shop->active && shop->Menu)
                ClickButton(shop->Menu->FindButton(u"shopclose"));
        },
        30);
    return true;
}

bool Player::PlanSowing(const std::shared_ptr<TSoil>& field, const Product& crop) {
    TGameProgress* progress = Progress();
    if (!progress) return false;
    if (progress->numCrops[static_cast<size_t>(crop.plant)] <= 0) return PlanBuySeeds(crop);
    if (!gameGUI->showCropsMenu) Plan([this] { ClickButton(gameGUI->btnCrops); }, 70);
    const String button = crop.seedButton;
    Plan(
        [this, button] {
            if (gameGUI->cropsMenu) ClickButton(gameGUI->cropsMenu->FindButton(button));
        },
        5);
    Plan([this, field] { ClickObject(field); }, 5);
    // The seed goes back out of the hand.
    PlanDropPointer(&TPlayer::isShowingPlantPointer, 5);
    return true;
}

bool Player::PlanBuyObject(const char16_t* page, const char16_t* button, int price,
                           const char* name) {
    TGameProgress* progress = Progress();
    if (!progress || progress->Score < price || givenBack_ >= 3) return false;
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"shop")); }, 20);
    Plan(
        [this, page] {
            const auto& shop = gameplay->DizeShop;
            if (shop && shop->active && shop->MenuPages)
                ClickButton(shop->MenuPages->FindButton(page));
        },
        150);
    Plan(
        [this, page, button, name] {
            const auto& shop = gameplay->DizeShop;
            if (!shop || !shop->active) return;
            const TMenuRef menu =
                String(page) == TDizeShop::kPageAnimals ? shop->MenuAnimals : shop->MenuMakers;
            const TButtonRef b = menu ? menu->FindButton(button) : nullptr;
            if (b && !b->Disabled) {
                ClickButton(b);
                placing_ = name;
                placeNext_ = 0;
                placeOffset_.reset();
                placeWait_ = 20;
            } else if (shop->Menu) {
                ClickButton(shop->Menu->FindButton(u"shopclose"));
            }
        },
        5);
    return true;
}

// Where a purchase may go, tried in turn: the right half of the farm, then the rest.
std::vector<std::pair<int, int>> PlaceTiles() {
    std::vector<std::pair<int, int>> tiles;
    for (int c = 24; c <= 32; c += 1)
        for (int r = 3; r <= 22; r += 1) tiles.emplace_back(c, r);
    for (int c = 2; c <= 22; c += 1)
        for (int r = 3; r <= 22; r += 1) tiles.emplace_back(c, r);
    return tiles;
}

bool Player::WorkPlacesFree(const TMapObject& held) const {
    // Where the heroine stands to work at the held object lies on no other object, and
    // no other object's working place lies under the held one.
    TFarmplay* farm = Farm();
    auto tile = [farm](float x, float y) {
        return std::pair(farm->ScreenToMapX(static_cast<int>(x)),
                         farm->ScreenToMapY(static_cast<int>(y)));
    };
    const auto [hc, hr] = tile(held.harvestX, held.harvestY);
    const auto there = farm->map->GetObjectAtMapPosition(hc, hr, -1);
    if (there && there.get() != &held) return false;
    for (const auto& other : farm->map->StoreSnapshot()) {
        if (other.get() == &held) continue;
        const auto [c, r] = tile(other->harvestX, other->harvestY);
        if (held.CoversTile(c, r)) return false;
    }
    return true;
}

// Whether the tile lies on one of the places kept for digging fields.
bool FieldPlace(int c, int r) {
    for (const auto& [fc, fr] : kFieldPlaces)
        if (fc <= c && c < fc + 2 && fr <= r && r < fr + 2) return true;
    return false;
}

bool Player::FootprintTaken(const TMapObject& held, int left, int top, int ring) const {
    TFarmplay* farm = Farm();
    for (int c = left - ring; c < left + held.tileWidth + ring; ++c) {
        for (int r = top - ring; r < top + held.tileHeight + ring; ++r) {
            const auto there = farm->map->GetObjectAtMapPosition(c, r, -1);
            if (there && there.get() != &held) return true;
        }
    }
    // A purchase is not put down where a field is to be dug.
    for (int c = left; c < left + held.tileWidth; ++c)
        for (int r = top; r < top + held.tileHeight; ++r)
            if (FieldPlace(c, r)) return true;
    return false;
}

void Player::PlaceTick() {
    TFarmplay* farm = Farm();
    if (!farm || farm->dizeState != TFarmplay::dizeStateMovingObjects || !farm->movedObject ||
        !farm->movedObject->objectReference) {
        if (placeWait_ > 0 && farm && farm->dizeState != TFarmplay::dizeStatePlaying) {
            --placeWait_;
            return;
        }
        // Put down, and paid for then.
        if (placeNext_ > 0 && level_ && !placing_.empty()) level_->bought.push_back(placing_);
        // A move leaves the tool on (or nothing was taken up): the right button ends it.
        if (moving_ && farm && farm->dizeState == TFarmplay::dizeStateMovingObjects)
            Press(500, 400, 2);
        moving_ = false;
        placing_.clear();
        placeNext_ = -1;
        wait_ = 20;
        return;
    }
    if (placeWait_ > 0) {
        --placeWait_;
        return;
    }
    static const std::vector<std::pair<int, int>> tiles = PlaceTiles();
    // Two passes over the places: first with room all round, then wherever it fits.
    const int count = static_cast<int>(tiles.size());
    const int step = placeNext_ / 2 % count;
    const bool roomy = placeNext_ / 2 < count;
    if (placeNext_ / 2 >= 2 * count) {
        // Nowhere to put it: the right button gives it back.
        Press(500, 400, 2);
        if (!moving_) ++givenBack_;
        moving_ = false;
        placing_.clear();
        placeNext_ = -1;
        wait_ = 20;
        return;
    }
    const TMapObject& held = *farm->movedObject->objectReference;
    const auto [c, r] = tiles[static_cast<size_t>(step)];
    const int x = TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 14;
    const int y = TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 13;
    if (placeNext_ % 2 == 0) {
        // Once a first place has shown where the footprint lies against the pointer, a
        // place whose footprint (with its ring, in the first pass) holds another object
        // is passed over without a look.
        if (placeOffset_ && FootprintTaken(held, c + placeOffset_->first, r + placeOffset_->second,
                                           roomy ? 1 : 0)) {
            placeNext_ += 2;
            return;
        }
        plat::MoveMouse(x, y);
        In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        placeWait_ = 3;
        ++placeNext_;
        return;
    }
    if (!placeOffset_)
        placeOffset_ = std::pair(static_cast<int>(held.mx) - c, static_cast<int>(held.my) - r);
    // Where she stands to work at it must be open ground (and, at the coop, where she
    // brings the corn).
    bool open = farm->map->IsCrash(held.harvestX, held.harvestY) == 0;
    if (const auto* coop = dynamic_cast<const TChicken*>(&held))
        open = open && farm->map->IsCrash(static_cast<float>(coop->deliverX),
                                          static_cast<float>(coop->deliverY)) == 0;
    if (open && farm->crashesWithObject == 0 && WorkPlacesFree(held) &&
        !FootprintTaken(held, static_cast<int>(held.mx), static_cast<int>(held.my),
                        roomy ? 1 : 0)) {
        Press(x, y, 1);
        placeWait_ = 10;
    }
    ++placeNext_;
}

void Player::AddMakerInputs(std::map<int, int>& wanted) const {
    const TFarmplay* farm = Farm();
    // The cows' milk takes wheat: three portions a can, less what they have had.
    if (wanted[TItem::contents2MilkCan] > 0) {
        // Each cow's portions count only towards its own next can: the cans still owed
        // go to the cows nearest to one, each further can of a cow from an empty trough.
        int cans = wanted[TItem::contents2MilkCan];
        std::vector<int> fed;
        for (const auto& object : farm->map->StoreSnapshot()) {
            auto* cow = dynamic_cast<TCow*>(object.get());
            if (!cow) continue;
            cans -= object->finishedSupply;
            fed.push_back(std::min(TAnimal::cowEatReq, cow->supplyWheat + cow->currentlyEaten));
        }
        std::sort(fed.rbegin(), fed.rend());
        for (int can = 0; can < cans && !fed.empty(); ++can) {
            const size_t cow = static_cast<size_t>(can) % fed.size();
            wanted[TItem::contents2Wheat] += TAnimal::cowEatReq - fed[cow];
            fed[cow] = 0;
        }
    }
    // A big good is brewed of two plain ones.
    if (FindObject(TMapObject::objTypeCaldron)) {
        std::vector<std::pair<int, int>> big;
        for (const auto& [code, count] : wanted)
            if (code > 100 && count > 0) big.emplace_back(code - 100, count);
        for (const auto& [code, count] : big) wanted[code] += TCaldron::caldronReq * count;
    }
    for (const MakerKind& kind : kMakerKinds) {
        int owed = wanted[kind.product];
        if (owed <= 0) continue;
        TMapObjectRef found;
        for (const auto& object : farm->map->StoreSnapshot())
            if (object->objType == kind.objType) found = object;
        if (!found) continue;
        // What is on the plank or in the making counts, and so does what it holds.
        owed -= found->finishedSupply;
        if (static_cast<TMaker&>(*found).makerState != TMaker::makerStateIdle) --owed;
        if (owed <= 0) continue;
        for (const auto& [input, stock] : kind.inputs(*found))
            wanted[input] += owed - (*stock > 0 ? 1 : 0);
    }
    // The hen's eggs take corn: three portions a box, less what she has had. Eggs come
    // after the makers, which may ask for them.
    if (wanted[TItem::contents2Eggs] > 0) {
        if (const auto found = FindObject(TMapObject::objTypeChicken)) {
            const auto& hen = static_cast<const TChicken&>(*found);
            const int boxes = wanted[TItem::contents2Eggs] - found->finishedSupply;
            if (boxes > 0)
                wanted[TItem::contents2Corn] += std::max(
                    0, TAnimal::chickenEatReq * boxes - hen.supplyCorn - hen.currentlyEaten);
        }
    }
}

bool Player::ServeMakers(std::map<int, int>& wanted) {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    // Two of a good whose big one is wanted go into the cauldron.
    bool bigWanted = false;
    for (const auto& [code, count] : wanted) bigWanted = bigWanted || (code > 100 && count > 0);
    if (bigWanted) {
        if (const auto caldron = FindObject(TMapObject::objTypeCaldron)) {
            const int pair = bar.GetDoubleContent();
            const int slot = pair == 2 ? 1 : 0;
            const auto& item = bar.items[static_cast<size_t>(slot)];
            if (pair > 0 && item && wanted[item->contents2 + 100] > 0 &&
                static_cast<TMaker&>(*caldron).makerState == TMaker::makerStateIdle &&
                ClickObject(caldron))
                return true;
        } else if (Offered(TMapObject::objTypeCaldron, false)) {
            if (PlanBuyObject(TDizeShop::kPageMakers, u"shopcaldron",
                              TDizeShop::PRICE_MACHINE_CAULDRON, "cauldron"))
                return true;
        }
    }
    for (const MakerKind& kind : kMakerKinds) {
        TMapObjectRef found;
        for (const auto& object : farm->map->StoreSnapshot())
            if (object->objType == kind.objType) found = object;
        if (!found) {
            if (wanted[kind.product] > 0 && Offered(kind.objType, false))
                return PlanBuyObject(TDizeShop::kPageMakers, kind.shopButton, kind.price,
                                     kind.name);
            continue;
        }
        auto& maker = static_cast<TMaker&>(*found);
        // A product on its plank into the bar.
        if (wanted[kind.product] > 0 &&
            PlanCollect(maker.FSX, maker.FSY, maker.FSW, maker.FSH, *found))
            return true;
        // Powder when it has run out: a box from the jar, then to the maker.
        if (maker.PowderEmpty() == 1 && wanted[kind.product] > 0) {
            if (bar.HasBoxWithContents(12)) {
                if (ClickObject(found)) return true;
            } else if (bar.GetFreeItem() != -1) {
                if (auto jar = FindObject(TMapObject::objTypeMagicPowder)) {
                    if (ClickObject(jar)) return true;
                } else if (Offered(TMapObject::objTypeMagicPowder, false)) {
                    return PlanBuyObject(TDizeShop::kPageMakers, u"shoppowder",
                                         TDizeShop::PRICE_MACHINE_MAGICPOWDER, "powder jar");
                }
            }
        }
        // An input it lacks, from the bar.
        for (const auto& [input, stock] : kind.inputs(*found)) {
            if (*stock > 0) continue;
            for (const auto& item : bar.items) {
                if (item && item->contents2 == input &&
                    item->itemState == TItem::itemStateInContainer && wanted[kind.product] > 0 &&
                    ClickObject(found))
                    return true;
            }
        }
    }
    return false;
}

bool Player::ChaseRodents() {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    for (const auto& field : Fields()) {
        // Only a rodent sitting on the field is swept off.
        const auto rodent = field->Rodent();
        if (!rodent || rodent->rodentState != TRodent::rodentStateIdle || field->broomAnim)
            continue;
        if (bar.HasBoxWithContents(11)) {
            broomTries_ = 0;
            seedTries_ = 0;
            return ClickObject(field);
        }
        if (bar.GetFreeItem() == -1) return false;
        // A stand that has given no broom after a few tries is left for this level, so
        // that the rest of the farm goes on.
        if (auto stand = FindObject(TMapObject::objTypeBroom)) {
            if (broomTries_ >= 3) return false;
            ++broomTries_;
            return ClickObject(stand);
        }
        if (Offered(TMapObject::objTypeBroom, false))
            return PlanBuyObject(TDizeShop::kPageMakers, u"shopbroom",
                                 TDizeShop::PRICE_MACHINE_BROOM, "broom stand");
        return false;
    }
    return false;
}

bool Player::Water(std::map<int, int>& wanted) {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    const bool bucket = bar.HasBoxWithContents(10) != 0;
    bool needed = false;
    // A peacock that asks for water, if feathers are wanted or it stands in the way:
    // a thirsty peacock takes every click on the tiles it stands on.
    bool inTheWay = false;
    for (const auto& object : farm->map->StoreSnapshot()) {
        auto* peacock = dynamic_cast<TPeacock*>(object.get());
        if (!peacock || peacock->animalState != TAnimal::animalStateNeedWater) continue;
        for (int c = 0; c < object->tileWidth; ++c)
            for (int r = 0; r < object->tileHeight; ++r) {
                const auto there = farm->map->GetObjectAtMapPosition(
                    static_cast<int>(object->mx) + c, static_cast<int>(object->my) + r, -1);
                if (there && there != object && there->objType != TMapObject::objTypePeacock)
                    inTheWay = true;
            }
    }
    if (wanted[TItem::contents2Feather] > 0 || inTheWay) {
        for (const auto& object : farm->map->StoreSnapshot()) {
            auto* peacock = dynamic_cast<TPeacock*>(object.get());
            if (!peacock || peacock->animalState != TAnimal::animalStateNeedWater) continue;
            needed = true;
            if (bucket) {
                if (const auto aim = AimAt(object)) {
                    PlanPointAndClick(aim->first, aim->second);
                    return true;
                }
            }
        }
    }
    // A field whose water sign shows, while its crop still grows.
    const TGameProgress* progress = Progress();
    if (progress && progress->soilNeedWater) {
        for (const auto& field : Fields()) {
            if (field->plant == TSoil::plantNone || !field->growth || !field->waterLevel ||
                field->growth->GetRatio() >= 1.0f || field->objState != 0 || field->Rodent())
                continue;
            if (field->waterLevel->GetRatio() > 0.45f) continue;
            needed = true;
            if (bucket && ClickObject(field)) return true;
        }
    }
    if (needed && !bucket && bar.GetFreeItem() != -1) {
        if (auto well = FindObject(TMapObject::objTypeWell); well && ClickObject(well)) return true;
    }
    return false;
}

bool Player::ServeAnimals(std::map<int, int>& wanted) {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    // Feathers lying on the farm.
    int peacocks = 0;
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (object->objType == TMapObject::objTypePeacock) ++peacocks;
        if (object->objType != TMapObject::objTypeFeather) continue;
        if (wanted[TItem::contents2Feather] <= 0 || bar.GetFreeItem() == -1) continue;
        if (const auto aim = AimAt(object)) {
            PlanPointAndClick(aim->first, aim->second);
            return true;
        }
    }
    if (peacocks < TDizeShop::PEACOCK_MAX && wanted[TItem::contents2Feather] > peacocks &&
        Offered(TMapObject::objTypePeacock, false) &&
        PlanBuyObject(TDizeShop::kPageAnimals, u"shoppeacock", TDizeShop::PRICE_ANIMAL_PEACOCK,
                      "peacock"))
        return true;
    bool sheep = false;
    for (const auto& object : farm->map->StoreSnapshot()) {
        auto* animal = dynamic_cast<TAnimal*>(object.get());
        if (!animal || object->objType != TMapObject::objTypeSheep) continue;
        sheep = true;
        if (wanted[TItem::contents2Wool] <= 0) continue;
        // The wool on the plank into the bar, or the woolly sheep shorn.
        if (PlanCollect(animal->FSX, animal->FSY, animal->FSW, animal->FSH, *object)) return true;
        if (animal->animalState == TAnimal::animalStateReadyForShave && ClickObject(object))
            return true;
    }
    // The cow: wheat into its trough, its milk off the plank.
    int cows = 0;
    for (const auto& object : farm->map->StoreSnapshot()) {
        auto* animal = dynamic_cast<TCow*>(object.get());
        if (!animal) continue;
        ++cows;
        if (wanted[TItem::contents2MilkCan] <= 0) continue;
        if (PlanCollect(animal->FSX, animal->FSY, animal->FSW, animal->FSH, *object)) return true;
        if (animal->supplyWheat < TAnimal::cowEatReq && bar.HasBoxWithContents(4) &&
            ClickObject(object))
            return true;
    }
    // The hen: corn into her bowl on the coop's right, her eggs from the nest on its left
    // while she is not laying (she pecks a hand in her nest then).
    const auto coop = FindObject(TMapObject::objTypeChicken);
    if (coop && wanted[TItem::contents2Eggs] > 0) {
        auto& hen = static_cast<TChicken&>(*coop);
        if (coop->finishedSupply > 0 && bar.GetFreeItem() != -1 &&
            hen.animalState != TChicken::animalStateLayingEggs &&
            hen.animalState != TChicken::animalStatePeckingPlayer) {
            if (const auto aim = AimAtSide(coop, false)) {
                PlanPointAndClick(aim->first, aim->second);
                return true;
            }
        }
        if (hen.supplyCorn < TAnimal::chickenEatReq && bar.HasBoxWithContents(5)) {
            if (const auto aim = AimAtSide(coop, true)) {
                PlanPointAndClick(aim->first, aim->second);
                return true;
            }
        }
    }
    if (!coop && wanted[TItem::contents2Eggs] > 0 && Offered(TMapObject::objTypeChicken, false))
        return PlanBuyObject(TDizeShop::kPageAnimals, u"shopchicken",
                             TDizeShop::PRICE_ANIMAL_CHICKEN, "chicken");
    // One cow for the first milk; more, while the money lasts, when the orders want more
    // cans than one cow gives in good time.
    const int money = Progress() ? Progress()->Score : 0;
    const bool moreCows = cows > 0 && cows < kMostCows &&
                          wanted[TItem::contents2MilkCan] > kCansPerCow * cows &&
                          money >= TDizeShop::PRICE_ANIMAL_COW + kMoneyKept;
    if ((cows == 0 || moreCows) && wanted[TItem::contents2MilkCan] > 0 &&
        Offered(TMapObject::objTypeCow, false))
        return PlanBuyObject(TDizeShop::kPageAnimals, u"shopcow", TDizeShop::PRICE_ANIMAL_COW,
                             "cow");
    if (!sheep && wanted[TItem::contents2Wool] > 0 && Offered(TMapObject::objTypeSheep, false))
        return PlanBuyObject(TDizeShop::kPageAnimals, u"shopsheep", TDizeShop::PRICE_ANIMAL_SHEEP,
                             "sheep");
    return false;
}

void Player::PlanPointAndClick(int x, int y) {
    // The farm reads what the pointer rests on (a sign or its object) before the press.
    Plan(
        [this, x, y] {
            plat::MoveMouse(x, y);
            In().PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        },
        2);
    Plan([this, x, y] { Press(x, y, 1); }, 5);
}

void Player::PlanDropPointer(int TPlayer::*pointer, int wait) {
    // The right button puts back what the pointer holds.
    Plan(
        [this, pointer] {
            const TFarmplay* farm = Farm();
            if (farm && farm->player && (*farm->player).*pointer) Press(500, 400, 2);
        },
        wait);
}

TMapObjectRef Player::ThirstyPeacockOver(const TMapObject& object) const {
    for (const auto& other : Farm()->map->StoreSnapshot()) {
        const auto* peacock = dynamic_cast<const TAnimal*>(other.get());
        if (!peacock || other->objType != TMapObject::objTypePeacock ||
            peacock->animalState != TAnimal::animalStateNeedWater)
            continue;
        for (int c = 0; c < object.tileWidth; ++c)
            for (int r = 0; r < object.tileHeight; ++r)
                if (other->CoversTile(static_cast<int>(object.mx) + c,
                                      static_cast<int>(object.my) + r))
                    return other;
    }
    return nullptr;
}

bool Player::PlanMoveAway(const TMapObjectRef& object) {
    if (movesTried_ >= 3) return false;
    const auto aim = AimAt(object);
    if (!aim) return false;
    ++movesTried_;
    Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"move")); }, 5);
    PlanPointAndClick(aim->first, aim->second);
    Plan(
        [this] {
            moving_ = true;
            placing_.clear();
            placeNext_ = 0;
            placeOffset_.reset();
            placeWait_ = 5;
        },
        0);
    return true;
}

bool Player::PlanDigField() {
    TFarmplay* farm = Farm();
    for (const auto& [c, r] : kFieldPlaces) {
        bool free = true;
        for (int dc = 0; dc < 2 && free; ++dc)
            for (int dr = 0; dr < 2 && free; ++dr)
                if (farm->map->GetObjectAtMapPosition(c + dc, r + dr, -1)) free = false;
        if (!free) continue;
        const int x = TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 20;
        const int y = TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 20 + 7;
        Plan([this] { ClickButton(gameGUI->MainMenu->FindButton(u"shovel")); }, 5);
        Plan([this, x, y] { Press(x, y, 1); }, 5);
        PlanDropPointer(&TPlayer::isShowingDigPointer, 60);
        return true;
    }
    return false;
}

bool Tracing() {
    static const bool on = std::getenv("BWD_BOT_TRACE") != nullptr;
    return on;
}

void Player::Trace(int x, int y, int button) const {
    const TFarmplay* farm = Farm();
    if (!Tracing() || !farm || !farm->map || !level_) return;
    const auto under = farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1);
    fprintf(stderr, "    %s t=%.1f press %d at %d,%d on %d%s\n", level_->level.c_str(),
            levelStartTick_ ? (clock_->MilliSecs() - levelStartTick_) / 1000.0 : 0.0, button, x, y,
            under ? under->objType : 0, ahead_ ? " ahead" : "");
}

void Player::TraceState() const {
    const TFarmplay* farm = Farm();
    if (!Tracing() || !farm || !farm->container || !level_) return;
    std::string bar;
    for (const auto& item : farm->container->items)
        if (item) bar += " " + ProductName(item->contents2) + "/" + std::to_string(item->itemState);
    std::string queue;
    if (farm->player && farm->player->queue)
        for (const auto& item : farm->player->queue->items)
            queue +=
                " " +
                std::to_string(item && item->objectReference ? item->objectReference->objType : 0) +
                "@" + std::to_string(item ? item->sx : 0) + "," +
                std::to_string(item ? item->sy : 0);
    if (farm->player)
        queue += " she " + std::to_string(static_cast<int>(farm->player->sx)) + "," +
                 std::to_string(static_cast<int>(farm->player->sy)) + " path " +
                 std::to_string(farm->player->walkPathNext);
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (object->objType == TMapObject::objTypeFeather)
            queue += " feather@" + std::to_string(static_cast<int>(object->mx)) + "," +
                     std::to_string(static_cast<int>(object->my)) +
                     (AimAt(object) ? "" : " unaimable");
        if (const auto* cow = dynamic_cast<const TCow*>(object.get()))
            queue += " cow " + std::to_string(cow->animalState) + " wheat " +
                     std::to_string(cow->supplyWheat) + "+" + std::to_string(cow->currentlyEaten) +
                     " cans " + std::to_string(object->finishedSupply) +
                     (AimAt(object) ? "" : " unaimable");
        if (const auto* peacock = dynamic_cast<const TPeacock*>(object.get()))
            queue += " peacock " + std::to_string(peacock->animalState) +
                     (AimAt(object) ? "" : " unaimable");
    }
    if (farm->player && farm->player->walkPath && farm->player->walkPathObj &&
        farm->player->walkPathNext >= 0) {
        const auto& link =
            (*farm->player->walkPath)[static_cast<size_t>(farm->player->walkPathNext)];
        queue += " anchor " + std::to_string(farm->player->walkPathObj->sx + link->Value()->x) +
                 "," + std::to_string(farm->player->walkPathObj->sy + link->Value()->y) + " obj " +
                 std::to_string(farm->player->walkPathObj->objType) + " feetdy " +
                 std::to_string(farm->player->collisionModifyY);
    }
    for (const auto* object : unreachable_)
        queue += " unreachable " + std::to_string(object->objType);
    fprintf(stderr,
            "    %s t=%.1f farm %d free %d idle %d state %d queue%s settled %d plan %zu money %d "
            "bar%s wanted "
            "%s\n",
            level_->level.c_str(),
            levelStartTick_ ? (clock_->MilliSecs() - levelStartTick_) / 1000.0 : 0.0,
            farm->dizeState, farm->container->GetFreeItem(), HeroineIdle(),
            farm->player ? farm->player->playerState : -1, queue.c_str(), BarSettled(),
            plan_.size(), Progress() ? Progress()->Score : 0, bar.c_str(), OpenOrders().c_str());
}

bool Player::StepAside() {
    // Standing idle where the last clicks left her, she is hemmed in on the side she
    // heads for (an object without a way round): a walk to open ground beside her.
    TFarmplay* farm = Farm();
    const TPlayer& heroine = *farm->player;
    const std::pair<int, int> here(static_cast<int>(heroine.sx), static_cast<int>(heroine.sy));
    // What the bar holds: a click that changed it was taken, even where she stood (at the
    // crates or the barn she needs no step to take a crate or hand in the goods).
    std::string bar;
    for (const auto& item : farm->container->items)
        bar += item ? std::to_string(item->contents) + "/" + std::to_string(item->contents2) + " "
                    : "- ";
    if (here != idleAt_ || busy_ || bar != idleBar_) {
        idleBar_ = bar;
        // She set off after the last decision.
        busy_ = false;
        idleAt_ = here;
        idleClicks_ = 0;
        clicked_ = nullptr;
        return false;
    }
    // The same object clicked again and again without her setting off: its working
    // place cannot be reached, and it is left alone for the rest of the level. The
    // barn and the crates stand in the open on every farm: refused, she is hemmed in
    // where she stands (a peacock or a purchase beside her), and steps aside below.
    if (clicked_ && clicked_ == lastClicked_ && idleClicks_ >= 2 &&
        clicked_->objType != TMapObject::objTypeBarn &&
        clicked_->objType != TMapObject::objTypeCrates)
        unreachable_.insert(clicked_);
    lastClicked_ = clicked_;
    if (idleClicks_ < 4) return false;
    idleClicks_ = 0;
    const float feetX = heroine.sx, feetY = heroine.sy + TPlayer::collisionModifyY;
    for (int distance : {60, 100, 140}) {
        for (int turn = 0; turn < 16; ++turn) {
            const float angle = static_cast<float>(turn) * 3.14159265f / 8;
            const float tx = feetX + static_cast<float>(distance) * std::cos(angle);
            const float ty = feetY + static_cast<float>(distance) * std::sin(angle);
            if (tx < TFarmplay::kFieldLeft + 10 || tx > TFarmplay::kFieldRight - 10 ||
                ty < TFarmplay::kFieldTop + 10 || ty > TFarmplay::kFieldBottom - 10)
                continue;
            bool clear = true;
            for (int i = 1; i <= 20 && clear; ++i)
                clear = farm->map->IsCrash(feetX + (tx - feetX) * static_cast<float>(i) / 20,
                                           feetY + (ty - feetY) * static_cast<float>(i) / 20) == 0;
            const int x = static_cast<int>(tx), y = static_cast<int>(ty);
            if (!clear || farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1)) continue;
            PlanPointAndClick(x, y);
            return true;
        }
    }
    return false;
}

void Player::Decide() {
    TFarmplay* farm = Farm();
    if (!farm || farm->dizeState != TFarmplay::dizeStatePlaying) return;
    if (!HeroineIdle() || !BarSettled()) {
        // The clicks ahead are not the idle decisions whose refusals tell an object out
        // of her reach.
        const TMapObject* clicked = clicked_;
        ahead_ = true;
        ClickAhead();
        clicked_ = clicked;
        return;
    }
    if (StepAside()) return;
    clicked_ = nullptr;
    Choose();
    // A decision that clicked, taken where she stood idle before the last one.
    if (releaseButton_ != 0 || !plan_.empty()) ++idleClicks_;
}

std::map<int, int> Player::WantedNow(bool& forBarn) const {
    TContainer& bar = *Farm()->container;
    const std::map<int, int> ordered = Wanted();
    std::map<int, int> wanted = ordered;
    AddMakerInputs(wanted);
    // What the bar already carries counts against the orders; the barn is worth a walk
    // for a good that is ordered.
    forBarn = false;
    for (const auto& item : bar.items) {
        if (item && item->contents2 != TItem::contents2Empty) {
            const auto it = ordered.find(item->contents2);
            if (it != ordered.end() && it->second > 0) forBarn = true;
            --wanted[item->contents2];
        }
    }
    if (bar.GetFreeItem() == -1 && !bar.HasBoxWithContents(10) && !bar.HasBoxWithContents(12))
        forBarn = forBarn || bar.HasBoxWithContents(0);
    return wanted;
}

void Player::Choose() {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    bool forBarn = false;
    std::map<int, int> wanted = WantedNow(forBarn);
    const auto fields = Fields();
    // 1. A ripe crop that is wanted on the planks or as an input, into an empty crate.
    const bool emptyCrate = bar.GetEmptyBox() != -1;
    if (emptyCrate) {
        const std::map<int, int> ordered = Wanted();
        std::map<int, int> needs = ordered;
        AddMakerInputs(needs);
        const Outlook now = LookAhead(bar, *farm->player);
        for (const auto& field : RipeWanted(ForHarvest(ordered, needs, OnPlanks(), now), now))
            if (ClickObject(field)) return;
    }
    // Water, then the animals: their products, their care, their purchase.
    if (ChaseRodents()) return;
    if (Water(wanted)) return;
    if (ServeAnimals(wanted)) return;
    if (ServeMakers(wanted)) return;
    // 2. Goods in the bar go to the barn when nothing more can be picked up.
    if (forBarn) {
        if (auto barn = FindObject(TMapObject::objTypeBarn); barn && ClickObject(barn)) return;
    }
    // 3. Crates for the harvest.
    if (!emptyCrate && bar.GetFreeItem() != -1) {
        if (auto crates = FindObject(TMapObject::objTypeCrates); crates && ClickObject(crates))
            return;
    }
    // 4. Sow what is wanted and not growing.
    if (PlanSowingWanted(wanted, fields)) return;
    // No field free or to be dug for a wanted crop: a ripe one nobody wants makes room (it goes to
    // the barn as surplus).
    if (emptyCrate && CropShort(wanted, fields) && !EmptyField(fields)) {
        for (const auto& field : fields) {
            if (field->plant == TSoil::plantNone || !field->growth ||
                field->growth->GetRatio() < 1.0f || field->Rodent())
                continue;
            if (ClickObject(field)) return;
        }
    }
}

std::vector<std::shared_ptr<TSoil>> Player::RipeWanted(const std::map<int, int>& wanted,
                                                       const Outlook& outlook) const {
    std::map<int, int> left = wanted;
    std::vector<std::shared_ptr<TSoil>> out;
    for (const auto& field : Fields()) {
        if (field->plant == TSoil::plantNone || !field->growth ||
            field->growth->GetRatio() < 1.0f || field->Rodent() ||
            outlook.queued.count(field.get()) || unreachable_.count(field.get()))
            continue;
        int& owed = left[TSoil::ProductOfPlant(field->plant)];
        if (owed <= 0) continue;
        --owed;
        out.push_back(field);
    }
    return out;
}

bool Player::PlanPickUpAhead(std::map<int, int>& wanted, const Outlook& outlook) {
    TFarmplay* farm = Farm();
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (outlook.queued.count(object.get()) || unreachable_.count(object.get())) continue;
        if (object->objType == TMapObject::objTypeFeather) {
            if (wanted[TItem::contents2Feather] <= 0) continue;
            const bool triedBefore =
                std::any_of(feathersAhead_.begin(), feathersAhead_.end(),
                            [&](const auto& tried) { return tried.lock() == object; });
            if (triedBefore) {
                unreachable_.insert(object.get());
                continue;
            }
            if (const auto aim = AimAt(object)) {
                feathersAhead_.push_back(object);
                PlanPointAndClick(aim->first, aim->second);
                return true;
            }
            continue;
        }
        int product = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        if (const auto* animal = dynamic_cast<const TAnimal*>(object.get())) {
            if (object->objType == TMapObject::objTypeSheep) product = TItem::contents2Wool;
            if (object->objType == TMapObject::objTypeCow) product = TItem::contents2MilkCan;
            left = animal->FSX, top = animal->FSY, right = animal->FSW, bottom = animal->FSH;
            if (product == TItem::contents2Wool && wanted[product] > 0 &&
                object->finishedSupply <= 0 &&
                animal->animalState == TAnimal::animalStateReadyForShave && ClickObject(object))
                return true;
        } else if (const auto* maker = dynamic_cast<const TMaker*>(object.get())) {
            for (const MakerKind& kind : kMakerKinds)
                if (kind.objType == object->objType) product = kind.product;
            left = maker->FSX, top = maker->FSY, right = maker->FSW, bottom = maker->FSH;
        }
        if (product == 0 || wanted[product] <= 0 || object->finishedSupply <= 0) continue;
        if (PlanCollect(left, top, right, bottom, *object)) return true;
    }
    return false;
}

std::map<int, int> Player::ForHarvest(const std::map<int, int>& ordered,
                                      const std::map<int, int>& needs,
                                      const std::map<int, int>& planks, const Outlook& outlook) {
    std::map<int, int> harvest;
    auto of = [](const std::map<int, int>& counts, int code) {
        const auto it = counts.find(code);
        return it == counts.end() ? 0 : it->second;
    };
    for (const auto& [code, count] : needs)
        harvest[code] = of(planks, code) + count - of(ordered, code) - of(outlook.counted, code);
    return harvest;
}

void Player::ClickAhead() {
    TFarmplay* farm = Farm();
    if (!farm->player || !farm->container || farm->player->queue->items.empty()) return;
    const TPlayer& heroine = *farm->player;
    // Nothing in the hand: a click now goes to her queue.
    if (heroine.isShowingDigPointer || heroine.isShowingPlantPointer ||
        heroine.isShowingSpellPointer || heroine.isShowingDeletePointer)
        return;
    const Outlook outlook = LookAhead(*farm->container, heroine);
    // One task ahead of the one she heads for at most: a later click is chosen on a
    // fresher farm (a sheep grown woolly meanwhile goes before more crops).
    if (!outlook.certain || outlook.ahead > 1) return;
    const std::map<int, int> ordered = Wanted();
    std::map<int, int> needs = ordered;
    AddMakerInputs(needs);
    std::map<int, int> wanted = needs;
    for (const auto& [code, count] : outlook.counted) wanted[code] -= count;
    const std::map<int, int> planks = OnPlanks();
    std::map<int, int> harvest = ForHarvest(ordered, needs, planks, outlook);
    const auto ripe = RipeWanted(harvest, outlook);
    const bool bucket = outlook.Count(Place::Bucket) > 0;
    // 1. Products that wait for her first, since their animal or maker starts the next
    // one only then: feathers lying about, a product on an animal's or a maker's plank,
    // a woolly sheep to shear, each into an empty place.
    if (outlook.Count(Place::Empty) > 0 && PlanPickUpAhead(harvest, outlook)) return;
    // 2. A ripe wanted crop into a crate that will be empty (a bucket in the bar would
    // water the field instead).
    if (!bucket && outlook.Count(Place::Crate) > 0 && !ripe.empty()) {
        ClickObject(ripe.front());
        return;
    }
    // 3. Crates for the ripe crops that no crate waits for, while the bar has room
    // beside its goods and tools.
    const int crates = outlook.Count(Place::Crate);
    if (!bucket && crates < static_cast<int>(ripe.size()) && outlook.Count(Place::Empty) > 0) {
        if (auto stack = FindObject(TMapObject::objTypeCrates); stack && ClickObject(stack)) return;
    }
    // 4. The goods to the barn once no more can be picked up on the way, when every one
    // is ordered and none is wanted for an animal or a maker.
    // After an animal's product she decides at the farm as it then stands: a thirsty
    // peacock or a woolly sheep goes before the walk to the barn with one good.
    const bool full = outlook.Count(Place::Crate) + outlook.Count(Place::Empty) == 0;
    if (outlook.CarriesGoods() && outlook.last &&
        (full || outlook.last->objType == TMapObject::objTypeSoil) &&
        (ripe.empty() || bucket || full)) {
        bool forBarn = true;
        for (const Place& place : outlook.places) {
            if (place.kind != Place::Good) continue;
            const auto it = ordered.find(place.product), onPlank = planks.find(place.product);
            const int asked = it == ordered.end() ? 0 : it->second;
            if (onPlank == planks.end() || onPlank->second <= 0 || needs[place.product] > asked)
                forBarn = false;
        }
        if (forBarn) {
            if (auto barn = FindObject(TMapObject::objTypeBarn); barn && ClickObject(barn)) return;
        }
    }
    // 5. A seed into an empty field for the crop most short of fields, from the bag; a
    // field dug for it when none is empty or being dug.
    const auto fields = Fields();
    if (const Product* need = CropShort(wanted, fields)) {
        const TGameProgress* progress = Progress();
        if (!progress || progress->numCrops[static_cast<size_t>(need->plant)] <= 0) return;
        if (const auto empty = EmptyField(fields)) {
            PlanSowing(empty, *need);
            return;
        }
        const bool digging = std::any_of(fields.begin(), fields.end(),
                                         [](const auto& field) { return field->DigActive(); });
        if (!digging && fields.size() < 3 + std::size(kFieldPlaces)) PlanDigField();
    }
}

std::shared_ptr<TSoil> Player::EmptyField(const std::vector<std::shared_ptr<TSoil>>& fields) {
    for (const auto& field : fields) {
        const bool sowing =
            field->sowAnim && field->sowAnim->admin && field->sowAnim->admin->Active;
        if (field->plant == TSoil::plantNone && !field->DigActive() && !sowing && !field->Rodent())
            return field;
    }
    return nullptr;
}

const Product* Player::CropShort(const std::map<int, int>& wanted,
                                 const std::vector<std::shared_ptr<TSoil>>& fields) {
    std::map<int, int> growing;
    for (const auto& field : fields)
        if (field->plant != TSoil::plantNone) ++growing[TSoil::ProductOfPlant(field->plant)];
    const Product* need = nullptr;
    int needScore = 0;
    for (const auto& [code, count] : wanted) {
        const Product* crop = CropOfProduct(code);
        if (!crop || count <= 0) continue;
        // Fields a crop should have: one per unit still wanted.
        const int short_ = count - growing[code];
        if (short_ > needScore) {
            needScore = short_;
            need = crop;
        }
    }
    return need;
}

bool Player::PlanSowingWanted(const std::map<int, int>& wanted,
                              const std::vector<std::shared_ptr<TSoil>>& fields) {
    const Product* need = CropShort(wanted, fields);
    if (!need) return false;
    if (const auto empty = EmptyField(fields)) return PlanSowing(empty, *need);
    return fields.size() < 3 + std::size(kFieldPlaces) && PlanDigField();
}

}  // namespace

const char* VariantName(int gameType) {
    switch (gameType) {
        case 0:
            return "relaxed";
        case 1:
            return "normal";
        case 2:
            return "expert";
        case 4:
            return "extra";
        default:
            return "free";
    }
}

std::string RunReport::Text() const {
    std::ostringstream out;
    out << variant << " (seed " << seed << "):\n";
    for (const auto& level : levels) {
        char share[32] = "-";
        if (level.timed) snprintf(share, sizeof share, "%.0f %%", level.timeLeftShare * 100);
        out << "  " << variant << " " << level.level << ": " << (level.won ? "won" : "LOST")
            << ", time left " << share << " of " << level.limitSeconds << " s, played "
            << static_cast<int>(level.playSeconds) << " s, money " << level.moneyBefore << " -> "
            << level.moneyAfter;
        if (!level.bought.empty()) {
            out << ", bought";
            for (const auto& b : level.bought) out << " " << b;
        }
        if (!level.won) out << " (" << level.reason << ")";
        out << "\n";
    }
    if (lost && !failure.empty()) out << "  stopped: " << failure << "\n";
    return out.str();
}

double RunReport::LeastMargin() const {
    double least = 1;
    for (const auto& level : levels)
        if (level.won && level.timed) least = std::min(least, level.timeLeftShare);
    return least;
}

std::vector<RunReport> PlayCampaigns(const RunOptions& options) {
    return Player(options).Run();
}

RunReport PlayCampaign(const RunOptions& options, int gameType) {
    RunOptions one = options;
    one.gameTypes = {gameType};
    return PlayCampaigns(one).front();
}

}  // namespace bot
