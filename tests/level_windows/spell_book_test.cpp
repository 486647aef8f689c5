// The spell book on the level screen, headless: what opening it enables and hints,
// the ways it closes, arming and refusing spells, the red warning's span, the meter's
// percentage and tooltips, and the effect that holds it shut.
#include <algorithm>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "campaign/spell_book.h"
#include "campaign/trophies.h"
#include "dize/magic_admin.h"
#include "dize/objects/cow.h"
#include "dize/state.h"
#include "framework/image_bank.h"
#include "framework/pointer.h"
#include "platform/graphics/pixmap.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/pointer_sparkles.h"
#include "tests/level_windows/window_fixture.h"
#include "tests/widgets/widget_fixture.h"

namespace windowtest {
namespace {

using W = TPlayShell::Window;

struct HintNotes : TLevelMessages {
    std::vector<int> events;
    int StartEvent(int check) override {
        events.push_back(check);
        return 0;
    }
    int Count(int check) const { return int(std::count(events.begin(), events.end(), check)); }
};

// The six spell-book items in tooltip order.
const char16_t* const kItems[] = {u"spellBtnShoes", u"spellBtnWand", u"spellBtnCloud",
                                  u"spellBtnPlant", u"spellBtnFood", u"spellBtnStock"};

class SpellBookTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char16_t* name : {u"openwindow", u"spellmagic"}) {
            Sound("sound/" + plat::ToUtf8(name));
            sounds->Load(name, 1.0f, 1.0f, u"", 0);
        }
        GameText->ReadText(
            u"[TEXT]\nSpellTooltipLocked\nLocked\n[TEXT]\nSpellTooltipNone\nNone\n"
            u"[TEXT]\nSpellTooltipMeter\nPower \n[TEXT]\nSpellPointsWarning\nWarn\n"
            u"[TEXT]\nSpellTooltipPlants\nPlants\n[TEXT]\nSpellTooltipPlantsFreeMode\nFree\n"
            u"[TEXT]\nSpellTooltipShoes\nShoes\n");
        Picture("graphics/pointerMagic.png", 48, 48);
        Picture("graphics/particle1.png", 8, 8);
        images->SetPath(Game->ImagePath);
        images->Load(u"particle1", u"particle1", 0, 1);
        auto bold = std::make_shared<NotingFont>();
        bold->lines = &lines;
        BitMapFont25b = bold;
        hints = std::make_shared<HintNotes>();
        LevelMessages = hints;
        Book().Init();
    }
    void TearDown() override {
        LevelMessages.reset();
        BitMapFont25b.reset();
        WindowTest::TearDown();
    }
    TSpellbook& Book() { return *gameplay->spellbook; }
    TMagicAdmin& Magic() { return *realFarm->magic; }
    // A map object on the farm under the key.
    template <typename T>
    std::shared_ptr<T> OnFarm(const char16_t* key, int type) {
        if (!realFarm->map->mapObjects)
            realFarm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        auto obj = std::make_shared<T>();
        obj->key = key;
        obj->objType = type;
        realFarm->map->mapObjects->Insert(obj->key, obj);
        return obj;
    }
    TButtonRef Button(const char16_t* name) { return Book().Menu->FindButton(name); }
    void Open(int magicLevel) {
        progress->availableMagic = magicLevel;
        realFarm->SpellbookTurnOn();
        LevelTick();
    }
    void Hover(const char16_t* name) {
        const auto b = Button(name);
        MoveMouse(int(b->x) + 5, int(b->y) + 5);
        LevelTick();
    }
    // The lines the book draws in one frame.
    std::vector<NotingFont::Line> BookLines() {
        lines.clear();
        realFarm->DrawWindows();
        return lines;
    }
    // The tooltip box's first line drawn this frame, or empty.
    String Tooltip() {
        for (const auto& l : BookLines()) {
            if (l.x == 296 && (l.y == 189 || l.y == 212)) return l.text;
        }
        return {};
    }

    std::shared_ptr<HintNotes> hints;
};

TEST_F(SpellBookTest, TheMagicLevelEnablesItemsAndTheBookHintComesFromTheCloud) {
    for (int level = 0; level <= 6; ++level) {
        SCOPED_TRACE(level);
        hints->events.clear();
        const int opened = Plays("openwindow");
        Open(level);
        EXPECT_EQ(Book().Active(), 1);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateSpellbook);
        EXPECT_EQ(states->disableButtons, 1);
        EXPECT_EQ(Plays("openwindow"), opened + 1);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Button(kItems[i])->Disabled, level > i ? 0 : 1) << i;
        EXPECT_EQ(Button(u"spellclose")->Disabled, 0);
        EXPECT_EQ(hints->Count(TSpellbook::kBookHint), level >= 3 ? 1 : 0);
        realFarm->SpellbookTurnOff();
    }
}

TEST_F(SpellBookTest, LockedItemsSayLockedWhenHoveredAndNoneElsewhere) {
    Open(0);
    for (const char16_t* item : kItems) {
        Hover(item);
        EXPECT_EQ(Book().showTooltip, 0);
        EXPECT_EQ(Tooltip(), u"Locked") << plat::ToUtf8(item);
    }
    MoveMouse(460, 600);
    LevelTick();
    EXPECT_EQ(Tooltip(), u"None");
    realFarm->SpellbookTurnOff();
    Open(1);
    Hover(u"spellBtnShoes");
    EXPECT_EQ(Book().showTooltip, 1);
    EXPECT_EQ(Tooltip(), u"Shoes");
}

TEST_F(SpellBookTest, CloseButtonEscapeAndARightClickCloseIt) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Open(2);
        states->hasJustMadeSelection = 0;
        if (way == 0) ClickButton(Book().Menu, u"spellclose");
        if (way == 1) KeyPress(KEY_ESCAPE);
        if (way == 2) {
            MoveMouse(500, 690);
            Click(2);
        }
        LevelTick();
        EXPECT_EQ(Book().Active(), 0);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
        EXPECT_EQ(states->disableButtons, 0);
        EXPECT_EQ(states->hasJustMadeSelection, 1);
        Ticks(3);
    }
    // The upgrades are owned, not cast: a click keeps the book open.
    Open(2);
    ClickButton(Book().Menu, u"spellBtnShoes");
    LevelTick();
    ClickButton(Book().Menu, u"spellBtnWand");
    LevelTick();
    EXPECT_EQ(Book().Active(), 1);
}

// A hint's window over the book (the book hint comes up as the book opens) takes the
// input: neither the close button nor a right click on the farm closes the book under
// it; Escape closes the hint alone, and then the book is open in its own state and a
// right click closes it. (A right click once closed the book under the hint: play ran
// on under an open hint, and the hint stayed open into the next level, where closing it
// dropped the level-start window's state.)
TEST_F(SpellBookTest, UnderAHintNothingClosesTheBookAndItClosesOnceTheHintHasGone) {
    Open(2);
    hints->MessageWindow = std::make_shared<TMessageWindow>();
    hints->MessageWindow->Load();
    hints->MessageWindow->Active = 1;
    EXPECT_EQ(Book().Active(), 0) << "the book takes no input under the hint";
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        states->hasJustMadeSelection = 0;
        if (way == 0) ClickButton(Book().Menu, u"spellclose");
        if (way == 1) {
            MoveMouse(500, 690);
            Click(2);
        }
        LevelTick();
        EXPECT_EQ(Book().active, 1);
        EXPECT_EQ(hints->MessageWindow->Active, 1);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateSpellbook);
    }
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(hints->MessageWindow->Active, 0);
    EXPECT_EQ(Book().Active(), 1);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateSpellbook);
    Ticks(2);
    states->hasJustMadeSelection = 0;
    MoveMouse(500, 690);
    Click(2);
    LevelTick();
    EXPECT_EQ(Book().Active(), 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
}

TEST_F(SpellBookTest, AnAffordableSpellClosesTheBookPlantsAtOnceTheOthersWithThePointer) {
    struct Case {
        const char16_t* button;
        int spell, hint;
    };
    for (const Case& c : {Case{u"spellBtnCloud", 4, 30}, Case{u"spellBtnFood", 1, 31},
                          Case{u"spellBtnStock", 3, 32}, Case{u"spellBtnPlant", 2, 0}}) {
        SCOPED_TRACE(c.spell);
        Magic().spellPoints = 1.0f;
        hints->events.clear();
        Open(6);
        ClickButton(Book().Menu, c.button);
        LevelTick();
        EXPECT_EQ(Book().Active(), 0);
        if (c.hint) {
            EXPECT_EQ(heroine->isShowingSpellPointer, 1);
            EXPECT_TRUE(Game->Mouse->ParticleFunc) << "the magic pointer sparkles";
            EXPECT_EQ(PointerParticle, images->Find(u"particle1"));
            EXPECT_EQ(Magic().activeSpell, c.spell);
            EXPECT_EQ(hints->Count(c.hint), 1);
            EXPECT_FLOAT_EQ(Magic().spellPoints, 1.0f) << "paid when it acts";
        } else {
            EXPECT_EQ(heroine->isShowingSpellPointer, 0);
            EXPECT_FLOAT_EQ(Magic().spellPoints, 0.5f);
            EXPECT_EQ(hints->events, std::vector<int>{TSpellbook::kBookHint});
        }
        heroine->isShowingSpellPointer = 0;
        Magic().activeSpell = 0;
        Ticks(3);
    }
}

// Two glow cycles of 400 ticks; a second refusal starts the warning again; closing and
// reopening clears it.
TEST_F(SpellBookTest, ARefusedSpellGlowsRedUntilTwoCyclesAfterTheLastRefusal) {
    Magic().spellPoints = 0.1f;
    Open(3);
    ClickButton(Book().Menu, u"spellBtnCloud");
    LevelTick();
    ASSERT_EQ(Book().Active(), 1);
    EXPECT_EQ(Book().showSpellPointsMessage, 1);
    EXPECT_EQ(Tooltip(), u"Warn");
    Ticks(599);  // 3 s on
    ClickButton(Book().Menu, u"spellBtnCloud");
    LevelTick();
    int ticks = 0;
    while (Book().showSpellPointsMessage == 1 && ticks < 2000) {
        LevelTick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 800, 2) << "4000 ms after the second refusal";
    ClickButton(Book().Menu, u"spellBtnCloud");
    LevelTick();
    ASSERT_EQ(Book().showSpellPointsMessage, 1);
    realFarm->SpellbookTurnOff();
    Open(3);
    EXPECT_EQ(Book().showSpellPointsMessage, 0);
    EXPECT_FALSE(Book().glower2);
}

TEST_F(SpellBookTest, TheMeterShowsWholePercentsCutDown) {
    struct Case {
        float points;
        const char16_t* shown;
    };
    Open(6);
    MoveMouse(700, 520);
    LevelTick();
    EXPECT_EQ(Book().showTooltip, 7);
    for (const Case& c : {Case{0.996f, u"99%"}, Case{1.0f, u"100%"}, Case{0.7f, u"70%"},
                          Case{0.39999998f, u"39%"}, Case{0.0f, u"0%"}}) {
        Magic().spellPoints = c.points;
        const auto drawn = BookLines();
        EXPECT_TRUE(LineOf(drawn, c.shown)) << plat::ToUtf8(c.shown);
        EXPECT_TRUE(LineOf(drawn, u"Power " + String(c.shown))) << plat::ToUtf8(c.shown);
    }
    // Outside the meter's box no meter tooltip.
    MoveMouse(581, 520);
    LevelTick();
    EXPECT_EQ(Book().showTooltip, 0);
    // Free mode's plants have their own tooltip.
    for (int mode : {1, 3}) {
        Mode(mode);
        Hover(u"spellBtnPlant");
        EXPECT_EQ(Tooltip(), mode == 3 ? u"Free" : u"Plants");
    }
}

// The bar: its left 174 x points px of the meter picture, from where the whole picture
// would stand centred on (780, 525); nothing when the meter is empty.
TEST_F(SpellBookTest, TheBarShowsThePointsShareOfTheMeterPicture) {
    auto recording = std::make_unique<wtest::RecordingGraphics>();
    wtest::RecordingGraphics* g = recording.get();
    plat::Platform().graphics = std::move(recording);
    ASSERT_TRUE(g->OpenGraphics(1024, 768, 0, 60, 0));
    auto pixmap = plat::CreatePixmap(180, 50);
    pixmap->ClearPixels(0xFF8040C0u);
    auto meter = std::make_shared<QMImage>();
    meter->image = plat::New<TGameImage>();
    meter->image->image = plat::LoadImage(pixmap, 0);
    imgs->spellPointsMeter = meter;
    const plat::ImagePtr bar = imgs->spellPointsMeter->image->image;
    Open(6);
    for (float points : {0.0f, 0.37f, 1.0f}) {
        SCOPED_TRACE(points);
        Magic().spellPoints = points;
        g->drawn.clear();
        realFarm->DrawWindows();
        const auto draws = g->Of(bar);
        if (points == 0.0f) {
            EXPECT_TRUE(draws.empty());
            continue;
        }
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0].x, 780 - 90);
        EXPECT_FLOAT_EQ(draws[0].y, 525 - 25);
        EXPECT_NEAR(draws[0].w, 174 * points, 0.01);
        EXPECT_FLOAT_EQ(draws[0].h, 48);
    }
}

TEST_F(SpellBookTest, WhileAnEffectFliesTheBookCannotBeClosed) {
    const auto cow = OnFarm<TCow>(u"0042", TMapObject::objTypeCow);
    Magic().spellPoints = 1.0f;
    Magic().activeSpell = 1;
    realFarm->highlightedObject = cow;
    ASSERT_EQ(Magic().StartNewSpell(), 1);
    Open(6);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    ClickButton(Book().Menu, u"spellclose");
    LevelTick();
    EXPECT_EQ(Book().Active(), 1);
    int ticks = 0;
    while (Magic().readyForNewSpell == 0 && ticks < 1000) {
        LevelTick();
        ++ticks;
    }
    EXPECT_FLOAT_EQ(Magic().spellPoints, 0.4f);
    EXPECT_EQ(cow->supplyWheat, TAnimal::kSpellFood);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Book().Active(), 0);
}

// In relaxed mode a food click on the barn counts one cast for the trophies and costs
// nothing.
TEST_F(SpellBookTest, ARelaxedFoodClickOnTheBarnCountsOneCast) {
    Mode(0);
    const auto barn = OnFarm<TMapObject>(u"0001", TMapObject::objTypeBarn);
    Magic().spellPoints = 1.0f;
    Magic().activeSpell = 1;
    realFarm->highlightedObject = barn;
    const int before = Record().trophies->numMagicSpellsUsed;
    EXPECT_EQ(Magic().StartNewSpell(), 1);
    EXPECT_EQ(Record().trophies->numMagicSpellsUsed, before + 1);
    EXPECT_FLOAT_EQ(Magic().spellPoints, 1.0f);
}

}  // namespace
}  // namespace windowtest
