#include "frontend/startup.h"

#include <exception>

#include "campaign/game_play.h"
#include "campaign/high_score_list.h"
#include "campaign/level_messages.h"
#include "campaign/save_data.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/channels.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/image_bank.h"
#include "framework/ini_file.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/sound_bank.h"
#include "framework/text_drawing.h"
#include "framework/widgets/loading_screen_button.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/bonus_game.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/comic_strip_window.h"
#include "frontend/competition_screen.h"
#include "frontend/game_screen.h"
#include "frontend/high_scores_window.h"
#include "frontend/map_screen.h"
#include "frontend/trophy_room.h"
#include "platform/audio/audio.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "platform/particles/particle_templates.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"
#include "resources/config_store.h"
#include "resources/pak_manager.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/loading_screen.h"
#include "studio/picture_catalogue.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/sound_catalogue.h"
#include "studio/startup_globals.h"
#include "studio/studio_funcs.h"

std::shared_ptr<TLoadScreen> LoadScreen;
// The current player's progress record's own flag (no record: no unsaved play).
std::function<bool()> HasUnsavedGameplay = [] {
    return currentProfile && currentProfile->savedata &&
           currentProfile->savedata->hasUnsavedGameplay != 0;
};

namespace {

// The start-up's steps of the loading bar: 1 before the sounds, 3 in the sound
// catalogue, 39 in the picture catalogue, 1 before the title screen, 2 after it.
constexpr int kLoadingBarSteps = 45;

// Set once the shutdown has begun; a new start-up clears it.
bool shutdownBegun = false;

const char16_t* const kPerUserFolder = u"Corvantis Games/Bramblewick Deza/CorvantisGames";
const char16_t* const kMissingArchive =
    u"Error: Did not find 'data/resources/data.pak' file. Please re-install the game.";

// A picture the start-up takes from the resource archive; missing is fatal.
plat::ImagePtr ArchivePicture(const String& name) {
    plat::ImagePtr picture = pakManager ? pakManager->GetImage(name, -1) : nullptr;
    if (!picture) ccRunTimeError(u"Error loading bitmap " + name, 1);
    return picture;
}

std::shared_ptr<plat::ImageFont> ArchiveFont(const String& name, int size) {
    auto font = pakManager ? pakManager->GetImageFont(name, size, 4) : nullptr;
    if (!font) ccRunTimeError(u"Error loading font " + ResourcesPath + name, 1);
    return font;
}

// The bitmap fonts, in the order the start-up reads them.
struct BitmapFontSlot {
    TBitmapFontRef* font;
    const char16_t* name;
};
const BitmapFontSlot kBitmapFonts[] = {{&BitMapFont13, u"font13"},      {&BitMapFont16, u"font16"},
                                       {&BitMapFont20, u"font20"},      {&BitMapFont25, u"font25"},
                                       {&BitMapFont25b, u"font25b"},    {&BitMapFont45, u"font45"},
                                       {&BitMapFontPrice, u"fontPrice"}};

void StartPicturePrefetch();
void StartSoundPrefetch();

// One step of the shutdown: its failure is logged and the next step still runs.
template <typename F>
void ShutdownStep(F&& step) {
    try {
        step();
    } catch (const plat::ThrownObject& error) {
        ccErrorLog(error.ToString());
    } catch (const std::exception& error) {
        ccErrorLog(plat::FromUtf8(error.what()));
    } catch (...) {
        ccErrorLog(u"Unknown error during shutdown");
    }
}

}  // namespace

// --- Effects library and the campaign's screens.

int LoadParticleEffectsLibrary() {
    // Without the library and its six templates the effects would fail much later, in
    // the middle of play: the start-up stops here instead.
    const String path = ResourcesPath + u"effects.eff";
    if (plat::FileType(path) != plat::kFileRegular) {
        ccRunTimeError(u"Error loading particle effects " + path, 1);
    }
    ParticleEffects = plat::LoadParticleEffects(ResourcesPath);
    if (!ParticleEffects.Complete()) {
        ccRunTimeError(
            u"Error loading particle effects " + path + u": " + ParticleEffects.Problem(), 1);
    }
    return 0;
}

// The screens the campaign list switches to, and what each is told before it shows.
void InstallCampaignScreens() {
    TScreenList::Screens.screen = [](int screenType) -> std::shared_ptr<TScreen> {
        switch (screenType) {
            case TCurrentScreen::SCREENTYPE_COMIC:
                return ComicStripScreen;
            case TCurrentScreen::SCREENTYPE_MAP:
                return MapScreen;
            case TCurrentScreen::SCREENTYPE_BONUS:
                return BonusGameScreen;
            case TCurrentScreen::SCREENTYPE_END:
                return TitleScreen;
            default:
                return nullptr;
        }
    };
    TScreenList::Screens.init = [](int screenType, int number, int money) {
        if (screenType == TCurrentScreen::SCREENTYPE_COMIC && ComicStripScreen) {
            ComicStripScreen->Init(number);
            // From the campaign, not from the gallery.
            ComicStripScreen->ReturnScreen = 2;
        } else if (screenType == TCurrentScreen::SCREENTYPE_BONUS && BonusGameScreen) {
            BonusGameScreen->Init(number);
        } else if (screenType == TCurrentScreen::SCREENTYPE_MAP && MapScreen) {
            MapScreen->Init(number, money);
        }
    };
}

// --- Program body hooks.

void CreateGlobals() {
    // Leaving full screen for a web page ends the game through its own shutdown; the
    // program body then returns at once.
    zqShutdownHook = [](int saveProfile) {
        Shutdown(saveProfile);
        throw ProgramEnd{0};
    };
    images = std::make_shared<TImageBank>();
    sounds = std::make_shared<TSoundBank>();
    imgs = plat::New<TImages>();
    LoadingScreen = std::make_shared<QMLoadingScreen>();
    LoadScreen = std::make_shared<TLoadScreen>();
    TitleScreen = std::make_shared<TTitleScreen>();
    GameScreen = std::make_shared<TGameScreen>();
    TrophyRoomScreen = std::make_shared<TTrophyRoomScreen>();
    CompetitionScreen = std::make_shared<TCompetitionScreen>();
    HighScoresWindow = std::make_shared<THighScoresWindow>();
    ComicStripScreen = std::make_shared<TComicStripScreen>();
    BonusGameScreen = std::make_shared<TBonusGameScreen>();
    MapScreen = std::make_shared<TMapScreen>();
    ComicStripWindow = std::make_shared<TComicStripWindow>();
    ConfigIni = std::make_shared<TIniFile>();
    kmouse = std::make_shared<QMMouse>();
    gameplay = std::make_shared<TGamePlay>();
    InstallCampaignScreens();
    InstallLoadingScreenButton();
    InstallLevelScreenHooks();
}

int GameInits() {
    shutdownBegun = false;
    plat::SetMaskColor(250, 95, 225);
    auto game = std::make_shared<TCorvantisGame>();
    Game = game;
    Game->MusicSetVolume(25, 0);
    Game->SoundSetVolume(60, 0);
    Game->SpeechSetVolume(80, 0);
    Game->DataInAppBundle = 1;
    // Also takes the single-instance lock on the per-user folder: a second copy ends
    // here, before it writes anything.
    Game->SetSubPathWrapper(kPerUserFolder, 0);
    Game->CheckGoodExit();
    Game->Init(0, 0);
    Game->ChannelsCreate(16);
    Game->Channels->MaxVol = 16.0f;
    Game->SetEscapeSound(u"buttonclick");
    Game->IgnoreDebugKey = 1;
    Game->IgnoreFrameworkKeys = 1;
    StartTime = plat::MilliSecs();
    Game->FadeMouse = 1;
    Game->FixedRateLogic->JitterCorrection = 0;
    Game->MusicFadeIn = 0.0f;
    Game->PauseOnLossOfFullScreenFocus = 1;
    ccGraphicalErrors = 0;
    LevelsPath = Game->DataPrefix + u"data/levels/";
    ResourcesPath = Game->DataPrefix + u"data/resources/";
    if (plat::FileType(ResourcesPath + u"data.pak") != plat::kFileRegular) {
        ccRunTimeError(kMissingArchive, 0);
    }
    // The catalogue skips an archive it cannot open; the main one missing would only
    // show later as some text that cannot be found.
    if (!plat::ReadStream(ResourcesPath + u"data.pak")) {
        ccRunTimeError(u"Error: Cannot read the file '" + ResourcesPath +
                           u"data.pak'. Please re-install the game.",
                       0);
    }
    StartPicturePrefetch();
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    LoadParticleEffectsLibrary();
    MakeTextClass();
    // A table that lacks a text the screens draw (an empty game.txt, say) would show
    // blank labels everywhere: the start-up stops naming the table and the text.
    if (const String lacked = FirstLackedGameText(); !lacked.empty()) ccRunTimeError(lacked, 1);
    ccShadowTextSet(2.0f, 2.0f, 0.8f);
    gameplay = std::make_shared<TGamePlay>();
    FontCalibri20 = ArchiveFont(u"calibri.ttf", 20);
    FontCalibri25 = ArchiveFont(u"calibri.ttf", 25);
    for (const BitmapFontSlot& f : kBitmapFonts) {
        *f.font = TBitmapFont::Create(ResourcesPath + f.name, -1, 1, 0, u".bin");
    }
    images->SetPath(Game->ImagePath);
    sounds->SetPath(Game->SoundPath);
    StartSoundPrefetch();
    ConfigIniRead(Game->SubPath);
    gameplay->ScreenList->LoadList();
    // The campaign cannot be played from a list without its version, a level and its
    // end, or with a level whose file the archive lacks (it is read only as the level
    // starts): the start-up stops here rather than in the middle of a game.
    const ScreenNumbers numbers{TComicStripScreen::kComics, TMapScreen::kChapters,
                                static_cast<int>(kBonusRounds.size())};
    const TScreenList& list = *gameplay->ScreenList;
    String problem = list.CheckList(numbers);
    if (problem.empty())
        problem = list.CheckLevelFiles(
            [](const String& item) { return pakManager->GetItem(item) != nullptr; });
    if (!problem.empty())
        ccRunTimeError(u"The campaign list 'main.ini' cannot be used: " + problem, 1);
    Tutorial = std::make_shared<TTutorial>();
    Tutorial->LoadTutorial();
    LevelMessages = std::make_shared<TLevelMessages>();
    LevelMessages->Init();
    for (auto& [table, name] :
         {std::pair{&HighscoreListRelaxed, u"relaxed"}, std::pair{&HighscoreListNormal, u"normal"},
          std::pair{&HighscoreListExpert, u"expert"}}) {
        if (!*table) *table = std::make_shared<TBramblewickDizeHighScoreList>();
        (*table)->Create(name, 10);
        (*table)->Load();
    }
    Game->GraphicsCreate();
    plat::HideMouse();
    LoadData();
    ccFlushAll();
    states = std::make_shared<TState>();
    states->ClearAll();
    return 0;
}

int LoadData() {
    PreLoadImages();
    LoadScreen->Load();
    LoadScreen->Start();
    Game->CurrentTScreen = LoadScreen;
    return 0;
}

namespace {
// Every picture file of the start-up, in the order the loads read them: the bitmap
// fonts, the preloaded pictures, the loading screen's own, the catalogue's and the
// title screen's. They are
// decoded ahead on all cores from here on, while the main thread opens the archives,
// reads the fonts and opens the display, and are uploaded in this order.
void StartPicturePrefetch() {
    imdb = plat::New<QMImageDB>();
    imdb->Init();
    std::vector<plat::PictureRequest> files;
    for (const BitmapFontSlot& f : kBitmapFonts)
        files.push_back({ResourcesPath + f.name + u".bin"});
    for (String& file : PreloadPictureFiles()) files.push_back({std::move(file)});
    for (const char16_t* name :
         {u"pointer", u"paused", u"loadingbarempty", u"loadingbarfinal", u"loadingbar"}) {
        files.push_back({Game->ImagePath + name + u".png"});
    }
    for (plat::PictureRequest& file : CataloguePictureFiles()) files.push_back(std::move(file));
    for (String& file : TitleScreenPictureFiles()) files.push_back({std::move(file)});
    plat::PrefetchPictures(std::move(files));
}

// The sound catalogue's files, in its order: decoded ahead while the display opens and
// the first loading frame is drawn, taken by the catalogue's loads in the same order.
void StartSoundPrefetch() {
    std::vector<String> files;
    SoundCatalogueSteps names;
    names.load = [&](const String& file, int) { files.push_back(sounds->FileFor(file)); };
    LoadSounds(names);
    plat::PrefetchSounds(files);
}
}  // namespace

int PreLoadImages() {
    if (!imdb) {
        imdb = plat::New<QMImageDB>();
        imdb->Init();
    }
    RegisterPreloadPictures();
    Game->Mouse->Load(u"pointer");
    images->Load(u"paused", u"", -1, 1);
    AddToImageBank(ArchivePicture(u"particle1.png"), u"particle1", 1);
    AddToImageBank(ArchivePicture(u"particle2.png"), u"particle2", 1);
    Game->SpritePausedCreate(images->Find(u"paused"));
    return 0;
}

int TLoadScreen::Draw() {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::Flip(1);
    QMLoadingScreen& loading = *LoadingScreen;
    loading.SpecialLoad(u"", u"loadingbar.png", u"");
    loading.LoadingBar->Centre(ScreenHeight2 + 200);
    loading.LoadingBar->Mode = 1;
    loading.SetSteps(kLoadingBarSteps);
    loading.CustomDrawFunction = LoadingScreenDraw;
    plat::AutoMidHandle(true);
    loading.Draw();
    loading.MoveBar();
    auto step = [] { LoadingScreen->MoveBar(); };
    SoundCatalogueSteps soundSteps;
    soundSteps.load = [](const String& file, int flags) {
        sounds->Load(file, 1.0f, 1.0f, u"", flags);
    };
    soundSteps.sectionDone = step;
    LoadSounds(soundSteps);
    plat::EndSoundPrefetch();
    CatalogueProgress pictureSteps;
    pictureSteps.sectionDone = step;
    pictureSteps.credits = [](const plat::ImagePtr& picture) {
        AddToImageBank(picture, u"credits", 1);
    };
    LoadImages(pictureSteps);
    loading.MoveBar();
    TitleScreen->Load();
    plat::EndPrefetch();
    TitleScreen->Start();
    Game->CurrentTScreen = TitleScreen;
    loading.MoveBar();
    loading.MoveBar();
    backdrop_.Reset();
    // The title screen shows at full brightness at once.
    Game->GameFade->Active = 0;
    Game->GameFade->Counter = 0;
    return 0;
}

// Every loading frame blends the hills and the cloud band over the whole sky, the
// dearest part of the frame on a software renderer. The three stay the same while the
// bar fills, so once the sky is in their result is read back once and the later frames
// draw that one opaque picture. The sky covers the screen without transparency, so what
// the loading screen drew under it never shows, with the picture or without it.
int LoadingScreenDraw() {
    if (!LoadScreen || !LoadScreen->DrawComposedBackdrop()) {
        if (imgs->titleSky) imgs->titleSky->Draw(0, 0);
        if (imgs->titleHills) imgs->titleHills->Draw(0, 0);
        if (auto cloud = imdb->FindImage(u"comiccloud2")) cloud->Draw(0, 0);
        if (LoadScreen) LoadScreen->ComposeBackdrop();
    }
    LoadingScreen->LoadingBar->Draw();
    return 0;
}

bool TLoadScreen::DrawComposedBackdrop() {
    return backdrop_.Draw({LayerOf(imgs->titleSky), LayerOf(imgs->titleHills),
                           LayerOf(imdb ? imdb->FindImage(u"comiccloud2") : nullptr)});
}

void TLoadScreen::ComposeBackdrop() {
    backdrop_.Compose({LayerOf(imgs->titleSky), LayerOf(imgs->titleHills),
                       LayerOf(imdb ? imdb->FindImage(u"comiccloud2") : nullptr)});
}

// --- Shutdown and the text-reload key.

void Shutdown(int saveProfile) {
    if (shutdownBegun) return;
    shutdownBegun = true;
    ShutdownStep([&] {
        // The test reads the progress record's own flag (no record: no unsaved play).
        if (saveProfile && currentProfile && HasUnsavedGameplay && HasUnsavedGameplay()) {
            currentProfile->Save();
        }
        // No screen is left to show what the save has to tell: the system's box does.
        if (const String notice = TakeSaveNotice(); !notice.empty())
            plat::ShowMessageBox(kApplicationTitle, notice);
    });
    ShutdownStep([] { TCorvantisGame::MakeGoodExit(); });
    ShutdownStep([] {
        if (Game) Game->Kill();
    });
    ShutdownStep([] { plat::ShowMouse(); });
    ShutdownStep([] { zqOpenInstallationUrl(FirstRun); });
    FirstRun = 0;
    ShutdownStep([] { ConfigIniUpdate(); });
    // A fatal error in the middle of the loading leaves decodes queued.
    ShutdownStep([] { plat::EndSoundPrefetch(); });
    ShutdownStep([] { plat::EndPrefetch(); });
    // Nothing opens the display again: the pictures go with it, unread.
    ShutdownStep([] { plat::EndGraphicsForGood(); });
}

int DebugStuff() {
    constexpr int kLeftControl = 162, kLeftShift = 160, kF5 = 116;
    if (!KeyDown(kLeftControl)) return 0;
    if (!KeyDown(kLeftShift)) return 0;
    if (!KeyHit(kF5)) return 0;
    MakeTextClass();
    return 0;
}

ProgramHooks GameProgramHooks() {
    ProgramHooks hooks;
    hooks.createGlobals = CreateGlobals;
    hooks.gameInits = [] { GameInits(); };
    hooks.debugStuff = [] { DebugStuff(); };
    hooks.shutdown = Shutdown;
    return hooks;
}
