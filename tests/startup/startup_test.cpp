// The start-up sequence, its loading frame and the shutdown, headless on the null back
// ends over the generated data folder, in a private per-user folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dize/state.h"
#include "framework/fade.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/sound_bank.h"
#include "frontend/game_screen.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"
#include "platform/system/recording_system.h"
#include "resources/pak_file.h"
#include "resources/picture_catalogue_data.h"
#include "startup_fixture.h"
#include "studio/game_text.h"
#include "studio/profile.h"
#include "studio/sound_catalogue.h"
#include "studio/studio_funcs.h"
#include "tests/support/ordinary_user.h"
#include "tools/pak/pak_writer.h"

namespace starttest {
namespace {

// The path a "file://" address names: the %XX escapes decoded.
fs::path PathOfFileUrl(const std::string& url) {
    std::string path;
    for (size_t i = std::string("file://").size(); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { FreshProcessState(); }
    void TearDown() override {
        ForgetRun();
        plat::ShutdownPlatform();
    }
    void Install(const fs::path& prefix = kShare) {
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = prefix.string() + "/";
    }
    // A new process's start-up, up to the loading screen.
    void Start(const fs::path& prefix = kShare) {
        Install(prefix);
        CreateGlobals();
        GameInits();
    }
    // What the end of the process leaves behind, then a fresh process state.
    void EndProcess() {
        ForgetRun();
        plat::ShutdownPlatform();
        FreshProcessState();
    }
    // A data folder whose `folder` is made of links to the generated files, less the
    // missing one, with the damaged one a copy cut to `cutTo` bytes.
    static fs::path WithFolderAsLinks(StartupFolders& own, const std::string& folder,
                                      const std::string& missing, const std::string& damaged,
                                      std::uintmax_t cutTo) {
        const fs::path prefix = own.PrefixWithout({});
        const fs::path to = prefix / "data" / folder;
        fs::remove(to);
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(kShare / "data" / folder)) {
            const std::string name = entry.path().filename().string();
            if (name == missing) continue;
            if (name == damaged) {
                fs::copy_file(entry.path(), to / name);
                fs::resize_file(to / name, cutTo);
                continue;
            }
            fs::create_symlink(entry.path(), to / name);
        }
        return prefix;
    }
    static plat::RecordingSystemServices& System() {
        return dynamic_cast<plat::RecordingSystemServices&>(*plat::Platform().system);
    }
    StartupFolders folders;
};

TEST_F(StartupTest, AFirstStartReachesTheTitleScreenAndTheFirstExitStoresTheConfig) {
    Start();
    EXPECT_EQ(Game->CurrentTScreen, LoadScreen);
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=1\r\n");
    for (const char* table : {"relaxed", "normal", "expert"}) {
        EXPECT_TRUE(fs::is_regular_file(plat::ToUtf8(Game->ProfilePath) + table + ".hsdat"))
            << table;
    }
    EXPECT_EQ(HighscoreListNormal->Count(), 10);
    EXPECT_EQ(imdb->currNumImages, 15);
    // The level's input flags, made last and cleared; the level screen made with the rest.
    ASSERT_TRUE(states);
    EXPECT_EQ(states->disableButtons + states->hasJustMadeSelection + states->stateFinished +
                  states->IncreaseMusicAgain,
              0);
    EXPECT_TRUE(GameScreen);
    ASSERT_TRUE(TGamePlay::FarmShowsUnderFadeTo);
    EXPECT_TRUE(TGamePlay::FarmShowsUnderFadeTo(GameScreen));
    EXPECT_FALSE(TGamePlay::FarmShowsUnderFadeTo(TitleScreen));

    // The loading frame: every sound and picture, then the title screen without a fade.
    LoadScreen->Draw();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_EQ(LoadingScreen->LoadingBar->CurrentStep, 46);
    EXPECT_EQ(LoadingScreen->Finished, 1);
    EXPECT_EQ(Game->GameFade->Active, 0);
    EXPECT_EQ(sounds->Count(), 60u);
    EXPECT_TRUE(sounds->Find(u"ButtonClick"));
    EXPECT_TRUE(images->FindTImage(u"credits"));
    EXPECT_TRUE(images->FindTImage(u"particle1"));
    EXPECT_EQ(imdb->currNumImages, 15 + 661);
    EXPECT_EQ(imgs->FilledCount(), 266);
    // The title screen's Load released nothing of its own four pictures.
    EXPECT_TRUE(imgs->TitleScreen->image);

    Shutdown(1);
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
    EXPECT_TRUE(fs::exists(folders.PerUser() / "goodexit.dat"));
    // The getting-started page is the game's own file in the data folder, query kept.
    ASSERT_EQ(System().Urls().size(), 1u);
    const std::string url = plat::ToUtf8(System().Urls()[0]);
    ASSERT_TRUE(url.starts_with("file:///")) << url;
    ASSERT_TRUE(url.ends_with(".html?id=QB")) << url;
    const fs::path page = PathOfFileUrl(url.substr(0, url.find('?')));
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_EQ(page.parent_path(), fs::path(kShare) / "data" / "pages");
    EXPECT_NE(ReadFile(page).find("<html"), std::string::npos);
    Shutdown(1);  // runs once
    EXPECT_EQ(System().Urls().size(), 1u);
}

// With every store it reads at start-up unreadable (a folder in each file's place, which
// not even root can read as a file), the game names each file, reaches the title
// screen, plays on with its defaults and ends normally, having written over none.
TEST_F(StartupTest, EveryUnreadableStoreIsNamedAndNoneIsWrittenOver) {
    const fs::path user = folders.PerUser();
    const std::string settings =
        fs::path(plat::ToUtf8(plat::ExecutablePath())).stem().string() + ".ini";
    const std::vector<fs::path> stores = {
        user / settings, user / "config.ini", user / "profiles/relaxed.hsdat",
        user / "profiles/normal.hsdat", user / "profiles/expert.hsdat"};
    for (const fs::path& store : stores) fs::create_directories(store);
    Start();
    LoadScreen->Draw();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
    std::vector<String> shown;
    for (const auto& m : System().Messages()) shown.push_back(m.text);
    std::vector<String> expected;
    for (const fs::path& store : stores)
        expected.push_back(u"Error loading file " + plat::FromUtf8(store.string()));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Game->SoundVolume, 60) << "the start-up's values";
    EXPECT_EQ(HighscoreListNormal->Count(), 10) << "the default table";

    Shutdown(1);
    EXPECT_TRUE(fs::exists(user / "goodexit.dat")) << "a normal end";
    for (const fs::path& store : stores) {
        EXPECT_TRUE(fs::is_directory(store)) << store;
        EXPECT_TRUE(fs::is_empty(store)) << store;
    }
    for (const fs::path& folder : {user, user / "profiles"}) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << entry.path();
    }
}

// The name prompt refuses taken names and names no file can have ("." and "..", a leading
// dot) with one text, which must be true of both.
TEST_F(StartupTest, TheNameErrorTextFitsEveryRefusedName) {
    Start();
    const String text = GameText->FindString(u"Name Error");
    EXPECT_EQ(text.find(u"already taken"), String::npos) << plat::ToUtf8(text);
    EXPECT_NE(text.find(u"cannot be used"), String::npos) << plat::ToUtf8(text);
    Shutdown(1);
}

TEST_F(StartupTest, TheNextStartReadsTheStoreAndOpensNoPage) {
    Start();
    Shutdown(1);
    EndProcess();
    Start();
    EXPECT_EQ(FirstRun, 0);
    Shutdown(1);
    EXPECT_TRUE(System().Urls().empty());
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
}

TEST_F(StartupTest, AMissingMainArchiveEndsTheProgramWithItsMessageAndTheErrorLog) {
    const char16_t* message =
        u"Error: Did not find 'data/resources/data.pak' file. Please re-install the game.";
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "a folder named data.pak" : "no data.pak");
        StartupFolders own;
        FreshProcessState();
        const fs::path prefix = own.PrefixWithout({"data.pak"});
        if (asFolder) fs::create_directories(prefix / "data" / "resources" / "data.pak");
        Install(prefix);
        const int code = RunProgram(GameProgramHooks());
        EXPECT_NE(code, 0);
        bool shown = false;
        for (const auto& m : System().Messages()) shown = shown || m.text == message;
        EXPECT_TRUE(shown);
        const std::string log = ReadFile(own.PerUser() / "ErrorLog.txt");
        EXPECT_NE(log.find(plat::ToUtf8(message)), std::string::npos) << log;
        // The store was never named, so nothing was written for it; the marker was.
        EXPECT_FALSE(fs::exists(own.PerUser() / "config.ini"));
        EXPECT_TRUE(fs::exists(own.PerUser() / "goodexit.dat"));
        EXPECT_FALSE(fs::exists(fs::current_path() / ".ini"));
        ForgetRun();
        plat::ShutdownPlatform();
    }
}

// A damaged install stops the start with a message that names the damaged file (and
// the item of an archive) and asks for a reinstall, instead of showing blank or garbled
// texts.
TEST_F(StartupTest, ADamagedInstallIsFatalNamingTheFile) {
    const fs::path pak = kShare / "data" / "resources" / "data.pak";
    const std::string original = ReadFile(pak);
    auto flipped = [&](size_t at) {
        std::string bytes = original;
        bytes[at] = char(bytes[at] ^ 0x55);
        bytes[at + 1] = char(bytes[at + 1] ^ 0xAA);
        return bytes;
    };
    // The archive again without one of its items, or with other bytes for it.
    const auto archive = TPakFile::Create(plat::FromUtf8(pak.string()));
    const auto rebuilt = [&](const String& name, const std::optional<std::string>& bytes) {
        std::vector<pak::Item> items;
        for (const auto& item : archive->Items) {
            if (item->Name == name) {
                if (bytes) items.push_back({plat::ToUtf8(name), {bytes->begin(), bytes->end()}});
                continue;
            }
            const auto kept = item->Data->Bytes();
            items.push_back({plat::ToUtf8(item->Name), {kept.begin(), kept.end()}});
        }
        const auto built = pak::BuildArchive(items);
        return std::string(built.begin(), built.end());
    };
    const auto without = [&](const String& name) { return rebuilt(name, std::nullopt); };
    const auto itemText = [&](const String& name) {
        for (const auto& item : archive->Items)
            if (item->Name == name) return item->GetString();
        return String();
    };
    struct Case {
        const char* name;
        const char* file;  // replaced in the resources folder
        std::string bytes;
        std::vector<std::string> says;  // the message holds each, with the file's path
    };
    const Case cases[] = {
        {"item at 3600", "data.pak", flipped(3600), {"TPakFile::", "data.pak'"}},
        {"item at 150000", "data.pak", flipped(150000), {"TPakFile::Damaged item '", "data.pak'"}},
        {"half an archive",
         "data.pak",
         original.substr(0, original.size() / 2),
         {"TPakFile::Invalid pak file", "data.pak'"}},
        {"no campaign list",
         "data.pak",
         without(u"main.ini"),
         {"Could not read file '", "data/resources/main.ini'"}},
        {"no expert file of a level",
         "data.pak",
         without(u"e003.ini"),
         {"'main.ini'",
          "LEVEL=003 names the level file 'e003.ini', which the archive does "
          "not hold"}},
        {"a campaign list naming a level that is not there",
         "main.ini",
         "V1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=999\nLEVEL=003\nEND\n",
         {"'main.ini'",
          "line 5: LEVEL=999 names the level file '999.ini', which the archive "
          "does not hold"}},
        {"a campaign list after a byte-order mark",
         "main.ini",
         "\xEF\xBB\xBFV1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nLEVEL=003\nEND\n",
         {"'main.ini'", "\"V1\""}},
        {"a campaign list of six entries",
         "main.ini",
         "V1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nEND\n",
         {"'main.ini'", "6 entries, fewer than 7"}},
        {"a campaign list naming a comic that is not there",
         "main.ini",
         "V1\nCOMIC=x\nMAP=1\nLEVEL=001\nLEVEL=002\nLEVEL=003\nEND\n",
         {"'main.ini'", "line 2: COMIC=x is not a comic from 1 to 10"}},
        {"a campaign list naming a bonus game that is not there",
         "main.ini",
         "V1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nBONUS=8\nEND\n",
         {"'main.ini'", "line 6: BONUS=8 is not a bonus game from 1 to 7"}},
        {"an empty game text in a sound archive",
         "data.pak",
         rebuilt(u"game.txt", std::string()),
         {"The text table 'game.txt' cannot be used: it has no text for 'Welcome Message'"}},
        {"an empty trophy text",
         "trophy.txt",
         "",
         {"The text table 'trophy.txt' cannot be used: it has no text for 'Trophy Diploma'"}},
        {"an empty tutorial text",
         "tutorial.txt",
         "",
         {"The text table 'tutorial.txt' cannot be used: it has no text for 'Tutorial 1'"}},
        {"a game text without one of its texts",
         "game.txt",
         plat::ToUtf8(plat::Replace(itemText(u"game.txt"), u"[TEXT]\nPaused\nPaused\n",
                                    u"[TEXT]\nPaused no more\nPaused\n")),
         {"The text table 'game.txt' cannot be used: it has no text for 'Paused'"}},
        {"random bytes for a text table",
         "tips.txt",
         "\x9C\x07q[\xFE\n\x01\x02",
         {"[TEXT] header hot found in 'tips.txt'"}},
        {"a tutorial voice-over that is a path",
         "tutorial.dat",
         "OBJECT=step01,,420,560,Tutorial 1,20,0,0,1,1,../../../../etc/passwd,end\n",
         {"Error in tutorial script 'tutorial.dat', line 1: the voice-over "
          "'../../../../etc/passwd'"}},
        {"empty font", "font20.fnt", "", {"font20.fnt'", "holds no glyphs"}},
        {"half a font",
         "font20.fnt",
         ReadFile(kShare / "data/resources/font20.fnt").substr(0, 5000),
         {"font20.fnt'", "cut short"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupFolders own;
        FreshProcessState();
        const fs::path prefix = own.PrefixWithout({c.file});
        std::ofstream(prefix / "data" / "resources" / c.file, std::ios::binary) << c.bytes;
        Install(prefix);
        EXPECT_EQ(RunProgram(GameProgramHooks()), 1);
        const std::string log = ReadFile(own.PerUser() / "ErrorLog.txt");
        for (const std::string& part : c.says) EXPECT_NE(log.find(part), std::string::npos) << log;
        // A damaged archive asks for a reinstall; one that lacks an item names it.
        if (c.says[0].rfind("TPakFile::", 0) == 0) {
            EXPECT_NE(log.find("Please re-install the game."), std::string::npos) << log;
            EXPECT_NE(log.find(prefix.string()), std::string::npos) << log;
        }
        ForgetRun();
        plat::ShutdownPlatform();
    }
}

// An archive that cannot be read is no missing text: the message names the archive.
// Run as root, the start goes in a child process that has given up reading past a
// file's mode.
TEST_F(StartupTest, AnUnreadableMainArchiveIsFatalNamingIt) {
    StartupFolders own;
    const fs::path prefix = own.PrefixWithout({"data.pak"});
    const fs::path pak = prefix / "data" / "resources" / "data.pak";
    fs::copy_file(kShare / "data" / "resources" / "data.pak", pak);
    fs::permissions(pak, fs::perms::none);
    const bool ran = bwdtest::AsOrdinaryUser([&] {
        FreshProcessState();
        Install(prefix);
        EXPECT_EQ(RunProgram(GameProgramHooks()), 1);
        const std::string log = ReadFile(own.PerUser() / "ErrorLog.txt");
        EXPECT_NE(log.find("Error: Cannot read the file '" + pak.string() +
                           "'. Please re-install the game."),
                  std::string::npos)
            << log;
        ForgetRun();
        plat::ShutdownPlatform();
    });
    fs::permissions(pak, fs::perms::owner_all);
    if (!ran) GTEST_SKIP() << "root's power to read past a file's mode cannot be given up here";
}

TEST_F(StartupTest, MissingResourcesTheStartUpNeedsAreFatalWithClearMessages) {
    struct Case {
        const char* file;
        const char16_t* message;  // the start of the fatal message
    };
    for (const Case& c : {Case{"effects.eff", u"Error loading particle effects "},
                          Case{"font20.bin", u"Error loading bitmap "}}) {
        SCOPED_TRACE(c.file);
        StartupFolders own;
        try {
            Start(own.PrefixWithout({c.file}));
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& error) {
            EXPECT_EQ(error.ToString().rfind(c.message, 0), 0u) << plat::ToUtf8(error.ToString());
        }
        EndProcess();
    }
}

// The pictures are decoded ahead on several threads; still the fatal message names
// the first bad picture in load order, not the first one a worker happened to finish:
// in the catalogue and among the title screen's pictures, decoded ahead too.
TEST_F(StartupTest, TheFirstBadPictureInLoadOrderIsTheOneReported) {
    std::vector<std::string> stills;
    for (const auto& e : res::kPictureCatalogue) {
        if (e.kind == res::PictureKind::LoadNow && e.name.find('.') == std::string_view::npos) {
            stills.push_back(plat::ToUtf8(plat::Lower(plat::FromUtf8(std::string(e.name)))) +
                             ".png");
        }
    }
    ASSERT_GT(stills.size(), 40u);
    struct Case {
        std::string folder, damaged, missing;
    };
    for (const Case& c : {Case{"graphics", stills[30], stills.back()},
                          Case{"menus", "playmo.png", "cancelmo.png"}}) {
        SCOPED_TRACE(c.folder);
        StartupFolders own;
        const fs::path prefix = WithFolderAsLinks(own, c.folder, c.missing, c.damaged, 60);
        ASSERT_TRUE(fs::exists(prefix / "data" / "graphics" / stills[2]));
        try {
            Start(prefix);
            LoadScreen->Draw();
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& error) {
            const std::string text = plat::ToUtf8(plat::Lower(error.ToString()));
            EXPECT_EQ(text.rfind("error loading bitmap ", 0), 0u) << text;
            EXPECT_NE(text.find(c.folder + "/" + c.damaged), std::string::npos) << text;
        }
        EndProcess();
    }
}

// The title screen's pictures are decoded ahead with the catalogue's. Its list names
// every picture a first start's Load reads, as often as it reads it, and none it does
// not: a picture of the title renamed or added shows here, not only as a slower start.
TEST_F(StartupTest, TheTitleScreensPictureListNamesWhatItsLoadReads) {
    Start();
    LoadScreen->Draw();
    // A first start's Load again, from the loading screen, with the list decoded ahead.
    Game->CurrentTScreen = LoadScreen;
    const std::vector<String> files = TitleScreenPictureFiles();
    ASSERT_EQ(files.size(), 56u);
    plat::PrefetchPictures(files);
    TitleScreen->Load();
    const plat::Graphics::PrefetchCounts counts = plat::Platform().graphics->PrefetchTaken();
    plat::EndPrefetch();
    EXPECT_EQ(counts.missed, 0);
    EXPECT_EQ(counts.taken, 56);
    EXPECT_TRUE(TitleScreen->btnExtra && TitleScreen->btnExtra->ImageDisabled);
    EndProcess();
}

// The sounds are decoded ahead on several threads too: a damaged sound is reported
// before a missing one later in the catalogue, with the message of a load of its own.
TEST_F(StartupTest, TheFirstBadSoundInLoadOrderIsTheOneReported) {
    std::vector<std::string> files;
    SoundCatalogueSteps names;
    names.load = [&](const String& file, int) {
        std::string name = plat::ToUtf8(plat::Lower(file));
        if (name.find('.') == std::string::npos) name += ".wav";
        files.push_back(name);
    };
    LoadSounds(names);
    ASSERT_EQ(files.size(), 60u);
    const std::string damaged = files[20], missing = files[50], early = files[2];
    ASSERT_NE(damaged.find(".ogg"), std::string::npos);
    StartupFolders own;
    const fs::path prefix = WithFolderAsLinks(own, "sound", missing, damaged, 200);
    ASSERT_TRUE(fs::exists(prefix / "data" / "sound" / early));
    try {
        Start(prefix);
        LoadScreen->Draw();
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& error) {
        EXPECT_EQ(plat::ToUtf8(error.ToString()),
                  "Error loading sample " + (prefix / "data" / "sound" / damaged).string());
    }
    EndProcess();
}

TEST_F(StartupTest, EveryShutdownStepRunsWhenTheProfileSaveFails) {
    Start();
    int saves = 0;
    currentProfile = QMProfile::Create(u"Ana");
    currentProfile->SaveFunction = [&]() -> int {
        ++saves;
        throw plat::RuntimeError(u"disk full");
    };
    bool unsaved = false;
    HasUnsavedGameplay = [&] { return unsaved; };
    // No unsaved play, or after a fatal error: nothing is saved.
    Shutdown(0);
    EXPECT_EQ(saves, 0);
    EndProcess();
    Start();
    unsaved = true;
    Shutdown(1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(fs::exists(folders.PerUser() / "goodexit.dat"));
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
    EXPECT_NE(ReadFile(folders.PerUser() / "ErrorLog.txt").find("disk full"), std::string::npos);
    currentProfile.reset();
    HasUnsavedGameplay = nullptr;
}

TEST_F(StartupTest, TheTextReloadKeyNeedsLeftControlAndLeftShift) {
    Start();
    const auto before = GameText;
    ResetInputTables();
    Keys[116] = 1;
    DebugStuff();
    EXPECT_EQ(GameText, before);
    EXPECT_EQ(Keys[116], 1);  // F5 alone stays for the game
    KeyStates[162] = 1;
    KeyStates[161] = 1;  // right shift does not count
    DebugStuff();
    EXPECT_EQ(GameText, before);
    KeyStates[160] = 1;
    DebugStuff();
    EXPECT_NE(GameText, before);
    EXPECT_EQ(Keys[116], 0);
    ResetInputTables();
    Shutdown(1);
}

TEST_F(StartupTest, AWebPageOpenedFromFullScreenEndsTheGameThroughItsShutdown) {
    Start();
    LoadScreen->Draw();
    Game->FullScreen = 1;
    EXPECT_THROW(zqOpenURL(u"https://example.org/help"), ProgramEnd);
    ASSERT_FALSE(System().Urls().empty());
    EXPECT_EQ(System().Urls()[0], u"https://example.org/help");
    // The normal shutdown ran: the good-exit marker and the config store are written.
    EXPECT_TRUE(fs::exists(folders.PerUser() / "goodexit.dat"));
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
}

}  // namespace
}  // namespace starttest
