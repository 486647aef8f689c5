// The level windows on the level screen's fixture: a real play controller (so its
// state picks the window it runs and draws), a heroine that notes what the windows
// switch off, the current player with the game's own save hooks writing into the
// fixture's profile folder, a running level, fonts that note every line drawn, and the
// windows' pictures and sounds.
#pragma once

#include <string>
#include <vector>

#include "../level_screen/level_fixture.h"
#include "campaign/customer_list_window.h"
#include "campaign/level_complete_window.h"
#include "campaign/level_data.h"
#include "campaign/level_failed_window.h"
#include "campaign/level_progress.h"
#include "campaign/level_start_window.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "campaign/spell_book.h"
#include "campaign/tutorial.h"
#include "dize/play_shell.h"
#include "framework/logic_clock.h"
#include "platform/core/string_util.h"

namespace windowtest {

// A font that notes each line it is asked to draw, with its place and colour.
class NotingFont : public TBitmapFont {
public:
    struct Line {
        String text;
        double x, y;
        int right;
        int shadow;
        int r, g, b;
    };
    std::vector<Line>* lines = nullptr;
    int Draw(const String& text, double x, double y, int centre, int right, int, int, int shadow,
             int) override {
        (void)centre;
        int r = 255, g = 255, b = 255;
        plat::Platform().graphics->GetColor(r, g, b);
        if (lines) lines->push_back({text, x, y, right, shadow, r, g, b});
        return 0;
    }
    double StringWidth(const String&) const override { return 0; }
};

// A picture slot that notes where and how it is drawn instead of drawing.
class NotingImage : public QMImage {
public:
    struct Drawn {
        float x, y;
        float scaleX, scaleY;
        float alpha;
        int blend;
        int r, g, b;
        float rotation;
    };
    std::vector<Drawn> drawn;
    int Draw(float x, float y) override {
        auto& g = *plat::Platform().graphics;
        Drawn d{x, y, 1, 1, g.GetAlpha(), g.GetBlend(), 0, 0, 0, 0};
        g.GetScale(d.scaleX, d.scaleY);
        g.GetColor(d.r, d.g, d.b);
        d.rotation = g.GetRotation();
        drawn.push_back(d);
        return 0;
    }
};

inline const char* const kWindowSlots[] = {"backgroundPopup", "backgroundList", "bonusArea",
                                           "bonusline2",      "bonusLine",      "character1h",
                                           "infinite",        "roundEnd"};

// The heroine, noting the pointer modes switched off and the wand steps.
class NotingPlayer : public TPlayer {
public:
    std::vector<std::string> turnedOff;
    int wandSteps = 0;
    int TurnOffSowMode() override { return note("sow"); }
    int TurnOffDeleteMode() override { return note("delete"); }
    int TurnOffDigMode() override { return note("dig"); }
    int TurnOffSpellPointer() override { return note("spell"); }
    int LogicFinishWandAnim() override { return ++wandSteps; }
    int Logic() override { return 0; }

private:
    int note(const char* what) {
        turnedOff.push_back(what);
        return 0;
    }
};

// The play controller whose level clock start and payment are the test's to set; the
// real ones come with the level clock.
class WindowFarm : public TFarmplay {
public:
    int clockStarts = 0;
    int timeBonus = 0;
    int ShownRoundStart() override { return ++clockStarts; }
    int CalculateTimeBonus() override { return timeBonus; }
    int CalculateTotalPayment() override;
};

// A tutorial whose click gate refuses while told to.
class GateTutorial : public TTutorial {
public:
    int refuse = 0;
    int CheckMouseClick() override { return refuse ? 0 : 1; }
};

inline const char* const kWindowSounds[] = {
    "windowland", "opendialog", "roundfailed", "rounddone",    "stamp", "statsscreen",
    "points1",    "points2",    "move1",       "revealtrophy", "bonus", "field"};

// The shop's item buttons; each also has its "disabled" picture.
inline const char* const kShopItems[] = {
    "shopflowers",    "shoporange", "shopwheat",    "shopcorn",   "shopstrawberry",
    "shopwatermelon", "shopsheep",  "shoppeacock",  "shopcow",    "shopchicken",
    "shopbarn",       "shopcrates", "shopwell",     "shoppowder", "shopbroom",
    "shopsweater",    "shoppie",    "shopicecream", "shopcaldron"};

class WindowTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        for (const char* b : {"start", "continuesmall"}) ButtonPictures(b, 120, 40);
        // The shop's buttons at the game's sizes: the shell prepares the shop too.
        for (const char* item : kShopItems) {
            ButtonPictures(item, 140, 100);
            Picture(std::string("menus/") + item + "disabled.png", 140, 100);
        }
        ButtonPictures("shopclose", 150, 54);
        // The spell book's, which the shell prepares as well.
        for (const char16_t* item : kSpellbookItems) {
            ButtonPictures(plat::ToUtf8(item), 144, 126);
            Picture("menus/" + plat::ToUtf8(item) + "Disabled.png", 144, 126);
        }
        ButtonPictures(plat::ToUtf8(kSpellbookClose), 150, 54);
        for (const char* tab : {"shopseeds", "shopanimals", "shopmakers"}) {
            ButtonPictures(tab, 200, 40);
            ButtonPictures(std::string(tab) + "On", 200, 40);
        }
        Sound("sound/shopturnpage");
        for (const char* s : kWindowSounds) {
            Sound(std::string("sound/") + s);
            sounds->Load(plat::FromUtf8(s), 1.0f, 1.0f, u"", 0);
        }
        Game->ChannelsCreate(16);
        GameText = std::make_shared<QMGameText>();
        GameText->ReadText(
            u"[TEXT]\nRound Start Level Field\nLevel \n[TEXT]\nRound Start Last Level\nLast!\n"
            u"[TEXT]\nRound Start Message Contents 1\nM1\n[TEXT]\nRound Start Message Contents "
            u"2\nM2\n"
            u"[TEXT]\nRound Start Message Contents 3\nM3\n[TEXT]\nRound Start Message Contents "
            u"4\nM4\n"
            u"[TEXT]\nRound Start Time Field\nTime\n[TEXT]\nRound Start Payment Field\nPay\n"
            u"[TEXT]\nNumber Customers\nCust\n[TEXT]\nRound Failed Message\nFailed\n"
            u"[TEXT]\nRound Failed Message Contents\nAgain\n[TEXT]\nCustomersLeft\nWaiting\n"
            u"[TEXT]\nRound Finished Message\nDone\n");
        for (TBitmapFontRef* font : {&BitMapFont16, &BitMapFont20, &BitMapFont25, &BitMapFont45}) {
            auto noting = std::make_shared<NotingFont>();
            noting->lines = &lines;
            *font = noting;
        }
        Tutorial = std::make_shared<GateTutorial>();
        imgs = plat::New<TImages>();
        for (const char* slot : kWindowSlots) *imgs->Slot(slot) = std::make_shared<NotingImage>();

        InstallPlayerFileHooks();
        currentProfile = QMProfile::Create(u"Tester");
        currentProfile->SaveFunction = QMProfile::PlayerFileSave;
        currentProfile->savedata = TSaveData::Create();
        Record().savegame->GameProgress = progress;
        // The player file exists before the game of a mode is saved beside it.
        currentProfile->Save();
        Record().gameType = 1;
        level = std::make_shared<TLevelData>();
        level->TimeLimit = 300;
        level->PaymentScore = 1500;
        Record().savegame->LevelData = level;
        running = std::make_shared<TLevelProgress>();
        Record().savegame->LevelProgress = running;

        realFarm = std::make_shared<WindowFarm>();
        heroine = std::make_shared<NotingPlayer>();
        heroine->queue = std::make_shared<QMQueue>();
        realFarm->player = heroine;
        shell->farmplay = realFarm;
        shell->Init();
        EnterLevel();
    }
    void TearDown() override {
        QMProfile::PlayerFileSave = nullptr;
        QMProfile::PlayerFileLoad = nullptr;
        QMProfile::NewSaveData = nullptr;
        Tutorial.reset();
        imgs.reset();
        BitMapFont16.reset();
        BitMapFont45.reset();
        BitMapFont25.reset();
        LevelTest::TearDown();
    }

    NotingImage& Slot(const char* name) { return static_cast<NotingImage&>(**imgs->Slot(name)); }
    TSaveData& Record() { return *currentProfile->savedata; }
    void Mode(int mode) { Record().gameType = mode; }
    TPlayWindow* Window(TPlayShell::Window which) { return TPlayShell::WindowOf(which); }
    int Plays(const char* sound) {
        return audio->Plays(sounds->Find(plat::FromUtf8(sound))->sound);
    }
    // The lines drawn by the window of the current state, in one frame.
    std::vector<NotingFont::Line> DrawnLines() {
        lines.clear();
        realFarm->DrawWindowsAfterGUI();
        return lines;
    }
    const NotingFont::Line* LineOf(const std::vector<NotingFont::Line>& drawn, const String& text) {
        for (const auto& l : drawn)
            if (l.text == text && !l.shadow) return &l;
        return nullptr;
    }
    // One logic tick of the whole level screen with that share of a tick.
    void TickWith(float delta) {
        clock->Advance(5);
        Game->FixedRateLogic->SetDelta(delta);
        Game->LogicWrapper();
    }
    void AddCustomer(int portrait, std::initializer_list<std::pair<int, int>> goods) {
        auto c = std::make_shared<TCustomer>();
        c->CharacterImage = portrait;
        for (auto [code, count] : goods) {
            auto p = std::make_shared<TCustomerProduct>();
            p->ContentType = code;
            p->Count = count;
            c->ProductList->AddLast(p);
        }
        running->CustomerLeft->AddLast(c);
    }

    std::vector<NotingFont::Line> lines;
    std::shared_ptr<TLevelData> level;
    std::shared_ptr<TLevelProgress> running;
    std::shared_ptr<WindowFarm> realFarm;
    std::shared_ptr<NotingPlayer> heroine;
};

inline int WindowFarm::CalculateTotalPayment() {
    const TLevelData* data = WindowLevelData();
    return (data ? data->PaymentScore : 0) + CalculateTimeBonus();
}

}  // namespace windowtest
