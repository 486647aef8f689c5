// The shop on the level windows' fixture: its buttons' pictures at the game's sizes,
// its sounds, its texts, the current player's campaign state, level messages with an
// optional message window that notes what it is asked to show, and whole frames (the
// ticks of the level screen, then the shop drawn) with the pointer put anywhere.
#pragma once

#include <string>
#include <vector>

#include "../level_windows/window_fixture.h"
#include "campaign/dize_shop.h"
#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "framework/input_layer.h"
#include "platform/system/recording_system.h"
#include "studio/game_text.h"

namespace shoptest {

using windowtest::NotingFont;
using windowtest::NotingImage;

// The real message window, keeping every message it opens on.
class NotingMessageWindow : public TMessageWindow {
public:
    struct Shown {
        int type;
        std::shared_ptr<QMImage> image;
        String header;
        String body;
        int y;
        int index;
    };
    std::vector<Shown> shown;
    int Show(int flag) override {
        shown.push_back({MessageType, MessageImage, MessageHeader, MessageText, MessagePositionY,
                         MessageIndex});
        return TMessageWindow::Show(flag);
    }
};

// A font that also notes the opacity of each line.
class AlphaFont : public TBitmapFont {
public:
    struct Line {
        String text;
        double x, y;
        float alpha;
        int r, g, b;
    };
    std::vector<Line>* lines = nullptr;
    int Draw(const String& text, double x, double y, int, int, int, int, int shadow, int) override {
        if (shadow || !lines) return 0;
        int r = 0, g = 0, b = 0;
        plat::GetColor(r, g, b);
        lines->push_back({text, x, y, plat::GetAlpha(), r, g, b});
        return 0;
    }
    double StringWidth(const String&) const override { return 0; }
};

class ShopTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* s : {"buy", "shopturnpage", "move2"}) {
            Sound(std::string("sound/") + s);
            sounds->Load(plat::FromUtf8(s), 1.0f, 1.0f, u"", 0);
        }
        GameText->ReadText(
            u"[TEXT]\nShop Header\nShop\n[TEXT]\nShop Flowers\nFlowers\n[TEXT]\nShop Wheat\n"
            u"Wheat\n[TEXT]\nShopTipFlowers\nFresh flowers\nfor the farm\n[TEXT]\nShopTipWheat\n"
            u"Wheat seeds\n[TEXT]\nShopTipOrange\nOranges\n[TEXT]\nShopTipLocked\nLocked\n"
            u"[TEXT]\nShopTipNotEnoughMoney\nToo dear\n");
        TipsText = std::make_shared<QMGameText>();
        TipsText->ReadText(
            u"[TEXT]\nMessage NoMorePeacock\nNo more peacocks\n[TEXT]\nIngame #35\nThe broom\n");
        for (TBitmapFontRef* font : {&BitMapFont16, &BitMapFont20, &BitMapFont45}) {
            auto noting = std::make_shared<AlphaFont>();
            noting->lines = &texts;
            *font = noting;
        }
        for (const char* slot : {"backgroundShop", "spellBookTooltip", "tips13"})
            *imgs->Slot(slot) = std::make_shared<NotingImage>();
        LevelMessages = std::make_shared<TLevelMessages>();
        LevelMessages->Init();
        // A customer still waits, so the level is not won on the first tick of play.
        AddCustomer(1, {{1, 5}});
        ButtonPictures("btnCropsClose", 56, 50);
        gameGUI->OpenCropsMenu(0, 0);
        Shop().Init();
    }
    void TearDown() override {
        LevelMessages.reset();
        TipsText.reset();
        WindowTest::TearDown();
    }

    TDizeShop& Shop() { return *gameplay->DizeShop; }
    TGameProgress& Campaign() { return *progress; }
    void Unlocks(int crops, int animals, int makers) {
        Campaign().availableCrops = crops;
        Campaign().availableAnimals = animals;
        Campaign().availableMakers = makers;
    }
    // The shop opened from play; its Show reads the money and the unlocks.
    void Open() {
        realFarm->dizeState = TFarmplay::dizeStatePlaying;
        states->disableButtons = 0;
        realFarm->ToggleShop();
    }
    // One frame: the level screen's tick, then the shop drawn as the farm draws it.
    void Frame() {
        LevelTick();
        texts.clear();
        if (realFarm->dizeState == TFarmplay::dizeStateShop) Shop().Draw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    TButtonRef Button(const TMenuRef& menu, const char* name) {
        return menu ? menu->FindButton(plat::FromUtf8(name)) : nullptr;
    }
    TButtonRef Item(const char* name) {
        for (const TMenuRef& m : {Shop().MenuCrops, Shop().MenuAnimals, Shop().MenuMakers})
            if (TButtonRef b = Button(m, name)) return b;
        return nullptr;
    }
    // The pointer over the inside of the button, as the player puts it there.
    void PointAt(const TButtonRef& b) { MoveMouse(int(b->x) + 20, int(b->y) + 20); }
    // A press held for one frame and released the next.
    void ClickAt(int x, int y, int button = 1) {
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, button, x, y);
        Frame();
        Push(plat::EventId::MouseUp, button, x, y);
        Frame();
    }
    void ClickOn(const TButtonRef& b) {
        ASSERT_TRUE(b);
        ClickAt(int(b->x) + 20, int(b->y) + 20);
    }
    // Opens the shop on that page, its items at rest.
    void OpenOn(const char* page) {
        Open();
        Frame();
        if (plat::ToUtf8(Shop().CurrentPage) != page) ClickOn(Button(Shop().MenuPages, page));
        Frames(320);
        ASSERT_EQ(Shop().changePageShowAnimation, 0);
    }
    std::vector<std::string> Enabled() {
        std::vector<std::string> on;
        for (const TMenuRef& m : {Shop().MenuCrops, Shop().MenuAnimals, Shop().MenuMakers}) {
            for (const auto& b : *m)
                if (b->Disabled == 0) on.push_back(plat::ToUtf8(plat::Lower(b->name)));
        }
        return on;
    }
    const AlphaFont::Line* Text(const String& text) {
        for (const auto& l : texts)
            if (l.text == text) return &l;
        return nullptr;
    }
    NotingMessageWindow& InstallMessageWindow() {
        auto window = std::make_shared<NotingMessageWindow>();
        window->Load();
        LevelMessages->MessageWindow = window;
        return *window;
    }
    int Money() const { return progress->Score; }
    std::vector<AlphaFont::Line> texts;
};

}  // namespace shoptest
