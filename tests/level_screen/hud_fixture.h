// The level screen with a running level for the HUD: a player whose game has a level
// file and a running list of customers, the HUD's pictures in sizes of the fixture's
// own (a bar with a clock and two customers is 600 pixels wide), its sounds and texts.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "campaign/customer.h"
#include "campaign/hud_ends.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_game.h"
#include "dize/side_quest.h"
#include "level_fixture.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace leveltest {

// The slot name and the file name are kept apart because they can differ in case, as fieldLeft and
// fieldleft do.
struct HudPicture {
    const char* slot;
    const char* file;
    int w, h;
};
// The expected positions in the tests are worked out from these widths: the two ends, the clock
// and two customers give 40 + 120 + 2 * 200 + 40 = 600. Changing a width here shifts those
// numbers.
inline constexpr HudPicture kHudPictures[] = {
    {"fieldLeft", "fieldleft", 40, 62},
    {"fieldRight", "fieldright", 40, 62},
    {"fieldPlank", "fieldplank", 200, 62},
    {"fieldNext", "fieldnext", 72, 62},
    {"fieldClock", "fieldclock", 120, 62},
    {"clockFreemode", "clockfreemode", 90, 60},
    {"fieldPlankFree", "fieldplankfree", 80, 40},
    {"fieldCustomer", "fieldcustomer", 30, 30},
    {"fieldCustomerMO", "fieldcustomermo", 30, 30},
    {"next2", "next2", 34, 34},
    {"next3", "next3", 36, 36},
    {"next4", "next4", 38, 38},
    {"next2MO", "next2mo", 34, 34},
    {"next3MO", "next3mo", 36, 36},
    {"next4MO", "next4mo", 38, 38},
    {"check2", "check2", 28, 28},
    {"cropsMeasureBox", "cropsmeasurebox", 30, 32},
    {"cropsMeasure1", "cropsmeasure1", 20, 2},
    {"cropsMeasure2", "cropsmeasure2", 20, 2},
    {"TooltipUI", "tooltipui", 120, 40},
    {"TooltipCrops", "tooltipcrops", 180, 40},
};

// A test puts customers in the running list, enters the level, steps it by ticks and then reads
// either the GUI's fields or the pictures recorded by the last DrawFrame.
class HudTest : public LevelTest {
protected:
    // The order matters: imdb and imgs must exist before AddPicture uses them, and currentProfile
    // must be complete before Game_() and Customers() reach through it.
    void SetUp() override {
        LevelTest::SetUp();
        imdb = std::make_shared<QMImageDB>();
        imgs = plat::New<TImages>();
        for (const auto& p : kHudPictures) AddPicture(p.slot, p.file, p.w, p.h);
        // Portrait numbers run from 1 to 13 and are padded to two digits, so 4 gives customer04
        // and customer04b. The tests use 14 as a number without a picture.
        for (int i = 1; i <= 13; ++i) {
            const std::string n = (i < 10 ? "customer0" : "customer") + std::to_string(i);
            AddPicture(n.c_str(), n.c_str(), 24, 24);
            AddPicture((n + "b").c_str(), (n + "b").c_str(), 26, 26);
        }
        for (const char* icon :
             {"iconFlowers",       "iconOranges",    "iconStrawberries", "iconWatermelon",
              "iconWheat",         "iconCorn",       "iconFeather",      "iconMilk",
              "iconWool",          "iconEggs",       "iconPie",          "iconSweater",
              "iconIceCream",      "iconBigFlowers", "iconBigOranges",   "iconBigStrawberries",
              "iconBigWatermelon", "iconBigWheat",   "iconBigCorn",      "iconBigFeather",
              "iconBigMilk",       "iconBigWool",    "iconBigEggs",      "iconBigPie",
              "iconBigSweater",    "iconBigIceCream"})
            AddPicture(icon, icon, 16, 16);
        for (const char* s : {"move1", "stamp"}) {
            Sound(std::string("sound/") + s);
            sounds->Load(plat::FromUtf8(s), 1.0f, 1.0f, u"", 0);
        }
        // The wool and pie texts are 13 and 14 characters long, as their wording says, so an edit
        // must keep those lengths.
        GameText->ReadText(
            u"[TEXT]\nUITooltipMove\nMove\n[TEXT]\nUITooltipRemove\nRemove\n"
            u"[TEXT]\nUITooltipShovel\nDig\n[TEXT]\nUITooltipCrops\nSeeds\n"
            u"[TEXT]\nCropsTooltipMilk\nMilk\n[TEXT]\nCropsTooltipEggs\nEggs\n"
            u"[TEXT]\nCropsTooltipWool\nThirteen char\n[TEXT]\nCropsTooltipPie\nFourteen chars\n"
            u"[TEXT]\nCropsTooltipCustomers\nWaiting: \n[TEXT]\nCropsTooltipClock\nTime left: \n");
        BitMapFont13 = FixtureFont(13);
        BitMapFont16 = FixtureFont(16);
        // A new profile and save for each test keep the customers, stock and quest counts of one
        // test out of the next.
        currentProfile = std::make_shared<QMProfile>();
        currentProfile->savedata = TSaveData::Create();
        currentProfile->savedata->savegame = std::make_shared<TSaveGame>();
        Game_().LevelData = std::make_shared<TLevelData>();
        Game_().LevelData->TimeLimit = 120;
        Game_().LevelProgress = std::make_shared<TLevelProgress>();
        // This points into the save made above, so it has to be taken after savegame is set. In
        // mode 1, chapter 2 level 3 has a clock plank, while chapter 1 level 1 has none.
        progress = Game_().GameProgress;
        progress->CurrentChapter = 2;
        progress->CurrentLevel = 3;
    }
    // What this class made is released before the base fixture is taken down, the reverse of the
    // order in SetUp.
    void TearDown() override {
        imgs = nullptr;
        imdb.reset();
        BitMapFont13.reset();
        BitMapFont16.reset();
        LevelTest::TearDown();
    }

    // The file is made first because AddAndLoad then looks for it by name. An unknown slot fails
    // the test, but ASSERT returns from this helper alone, so SetUp goes on with the next picture.
    void AddPicture(const char* slot, const char* file, int w, int h) {
        Picture(std::string("graphics/") + file + ".png", w, h);
        QMImageRef* s = imgs->Slot(slot);
        ASSERT_TRUE(s) << slot;
        *s = imdb->AddAndLoad(plat::FromUtf8(file), -1, 1);
    }
    TSaveGame& Game_() { return *currentProfile->savedata->savegame; }
    plat::TList<TCustomer>& Customers() { return *Game_().LevelProgress->CustomerLeft; }
    // A customer appended to the running list: portrait and (count, code) lines.
    TCustomerRef AddCustomer(int portrait, std::initializer_list<std::pair<int, int>> lines) {
        // The customer is shared between the list and the caller, so a test can still read it
        // after it has left the bar.
        auto c = std::make_shared<TCustomer>();
        c->CharacterImage = portrait;
        for (const auto& [count, code] : lines) {
            auto line = std::make_shared<TCustomerProduct>();
            line->Count = count;
            line->ContentType = code;
            c->ProductList->AddLast(line);
        }
        Customers().AddLast(c);
        return c;
    }
    void AddCustomers(int n) {
        // Portraits wrap after 13, so the 14th customer has portrait 1 again. Each one wants a
        // single milk (code 8), which means one UnitArrived finishes it.
        for (int i = 0; i < n; ++i) AddCustomer(1 + i % 13, {{1, 8}});
    }
    TGameGUI& Gui() { return *gameGUI; }
    // Enters the level and lets the bar drop in and come to rest.
    void EnterAndSettle() {
        EnterLevel();
        // With two customers the bar arrives at tick 317 and rests about 100 ticks later, so 450
        // leaves some 30 to spare. A failed ASSERT below ends this helper, not the test that
        // called it.
        Ticks(450);
        ASSERT_EQ(Gui().HudCurrentPositionX, 0);
        ASSERT_EQ(Gui().HudBounced, 1);
    }
    // The draws of a slot's picture, by their centres.
    std::vector<std::pair<float, float>> Centres(const char* slot) const {
        std::vector<std::pair<float, float>> out;
        // A slot without a loaded picture gives an empty list, the same answer as a picture that
        // was not drawn.
        const QMImageRef record = *imgs->Slot(slot);
        if (!record || !record->image) return out;
        for (const auto& d : graphics->Of(record->image->image))
            out.emplace_back(d.x + d.w / 2, d.y + d.h / 2);
        return out;
    }
    // The boxes drawn of a slot's picture, a box cut in two (its ends joined) counted as
    // one: the draws that continue one another along a row are put together.
    std::vector<wtest::RecordingGraphics::Drawn> Boxes(const char* slot) const {
        std::vector<wtest::RecordingGraphics::Drawn> out;
        const QMImageRef record = *imgs->Slot(slot);
        if (!record || !record->image) return out;
        for (const auto& d : graphics->Of(record->image->image)) {
            // Each draw is compared with the last box alone, so the parts must be recorded from
            // left to right. A draw at x 10, 5 wide, followed by one at x 15, 100 wide, becomes a
            // single box at 10, 105 wide.
            if (!out.empty() && out.back().y == d.y && out.back().h == d.h &&
                out.back().x + out.back().w == d.x) {
                out.back().w += d.w;
            } else {
                out.push_back(d);
            }
        }
        return out;
    }
    // The sound must have been loaded beforehand, as SetUp does for move1 and stamp, because the
    // result of Find is used directly.
    int Plays(const char16_t* sound) { return audio->Plays(sounds->Find(sound)->sound); }
    void DrawFrame() {
        // Clearing the record first lets Centres and Boxes see one frame. No tick runs here, so
        // drawing and time stay separate steps.
        graphics->drawn.clear();
        Gui().Draw();
    }
};

}  // namespace leveltest
