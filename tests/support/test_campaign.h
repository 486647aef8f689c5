// A short campaign for the tests of the level start and the game file, as loose files
// of the archive: the campaign list and its level files in the four modes' names.
//
//    0 V1          1 COMIC=1     2 MAP=1       3 LEVEL=001 (1.1)   4 LEVEL=002 (1.2)
//    5 COMIC=2     6 LEVEL=003 (1.3)           7 LEVEL=023 (2.3, two rodents)
//    8 LEVEL=041 (4.1)           9 LEVEL=000 (no chapter)          10 BONUS=1   11 END
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "campaign/dize_shop_pages.h"
#include "campaign/spell_book.h"
#include "framework/game.h"
#include "platform/core/string.h"
#include "platform/core/string_util.h"
#include "platform/graphics/pixmap.h"
#include "tests/support/silent_wave.h"

namespace bwdtest {

namespace test_campaign {
constexpr int kComic1 = 1;
constexpr int kLevel11 = 3;
constexpr int kLevel12 = 4;
constexpr int kComic2 = 5;
constexpr int kLevel13 = 6;
constexpr int kLevel23 = 7;
constexpr int kLevel41 = 8;
constexpr int kLevelNoChapter = 9;
constexpr int kEntries = 12;
}  // namespace test_campaign

inline std::vector<std::pair<std::string, std::string>> TestCampaignFiles() {
    std::vector<std::pair<std::string, std::string>> files = {
        {"main.ini",
         "V1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nCOMIC=2\nLEVEL=003\nLEVEL=023\nLEVEL=041\n"
         "LEVEL=000\nBONUS=1\nEND\n"}};
    struct Level {
        const char* name;
        int chapter;
        int level;
        const char* extra;
    };
    const Level levels[] = {
        {"001", 1, 1, "CUSTOMER1=1,3-FL\n"},
        {"002", 1, 2, "CUSTOMER1=2,2-FL,1-OR\nCUSTOMER2=3,2-OR\n"},
        {"003", 1, 3, "CUSTOMER1=4,2-WH\n"},
        {"023", 2, 3,
         "CUSTOMER1=5,1-MI,2-FL\nCUSTOMER2=6,1-WO\nRODENT1=1000,2000\nRODENT2=500,900\n"},
        {"041", 4, 1, "CUSTOMER1=7,1-EG\n"},
        {"000", 0, 0, "CUSTOMER1=8,1-FL\n"},
    };
    for (const char* prefix : {"", "r", "e", "x"}) {
        for (const Level& l : levels) {
            files.emplace_back(std::string(prefix) + l.name + ".ini",
                               "LEVELNUMBER=" + std::to_string(l.level) +
                                   "\nCHAPTERNUMBER=" + std::to_string(l.chapter) +
                                   "\nTIMELIMIT=200\nPAYMENTSCORE=1500\nDESCRIPTIONTEXT=Level " +
                                   l.name + "\n" + l.extra);
        }
    }
    return files;
}

// Points the game's folders at `root`, writing there first (once per process and
// folder) what a level start and the load of a player open besides the archive: the
// tutorial's skip button, the level windows' and the shop's buttons and their sounds,
// the farm's pointer.
inline void InstallPlayFiles(TGame& game, const std::filesystem::path& root) {
    static std::filesystem::path written;
    const bool write = written != root;
    written = root;
    namespace fs = std::filesystem;
    const auto folder = [&root](const char* name) {
        if (!fs::exists(root / name)) fs::create_directories(root / name);
        return plat::FromUtf8((root / name).string() + "/");
    };
    game.MenuPath = folder("menus");
    game.SoundPath = folder("sounds");
    game.ImagePath = folder("images");
    if (!write) return;
    const auto button = [&root](const String& name, std::initializer_list<const char*> states) {
        for (const char* state : states) {
            plat::SavePixmapPNG(plat::CreatePixmap(80, 30),
                                plat::FromUtf8((root / "menus").string() + "/" +
                                               plat::ToUtf8(name) + state + ".png"));
        }
    };
    for (const char16_t* name :
         {u"skiptutorial", u"start", u"continuesmall", u"ok", u"back", u"shopclose"})
        button(name, {"", "MO"});
    for (const TDizeShop::Page& page : shoppages::kPages) {
        for (int i = 0; i < page.count; ++i) button(page.items[i].button, {"", "MO", "disabled"});
    }
    for (const char16_t* item : kSpellbookItems) button(item, {"", "MO", "Disabled"});
    button(kSpellbookClose, {"", "MO"});
    // A tab is reloaded by its button's name, which the menu keeps upper-cased; the game
    // finds it as its data folder's names are lower-case.
    for (const shoppages::Tab& tab : shoppages::kTabs) {
        button(tab.name, {"", "MO", "On", "OnMO"});
        button(plat::Upper(tab.name), {"", "MO", "On", "OnMO"});
    }
    for (const char* name : {"buttonMO", "buttonclick", "shopturnpage"})
        std::ofstream(root / "sounds" / (std::string(name) + ".wav"), std::ios::binary)
            << SilentWave();
    plat::SavePixmapPNG(plat::CreatePixmap(40, 44),
                        plat::FromUtf8((root / "images" / "pointer.png").string()));
}

}  // namespace bwdtest
