/*
 * Runs and draws the interface over a farm level: the tool bar, the seed bag menu, the pause menu,
 * the dialogs and the ways out to other screens. Load makes the pause menu and gives the farm its
 * view of this object, Start builds the bars, and from then on Logic and Draw do the work of each
 * tick and frame. The two share the pause menu's Active flag, the open dialogs and the button lock
 * in states. A choice usually ends in DoJustMadeSelectionCode, which lifts that lock and marks the
 * click as used. While drawing, Draw also records which areas the interface covers.
 */
#include "campaign/game_gui.h"

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/reward_particles.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/tutorial.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "framework/widgets/widget_sound.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

std::shared_ptr<TGameGUI> gameGUI;
// Hooks to screens and windows outside the level. Each may be empty, so it is tested before it is
// called.
TInterfaceFrontEnd TGameGUI::FrontEnd;

namespace {

constexpr int kParticlePool = 5000;

// The farm's view of the interface. The interface's own tool bar field shares the name
// of the farm's question for it, so the view is a small object of its own.
class FarmView : public TGameInterface {
public:
    explicit FarmView(const std::shared_ptr<TGameGUI>& gui) : gui_(gui) {}
    // Like the other questions below, this locks the interface for the length of the call and
    // answers null or 0 once it is gone.
    TMenuRef MainMenu() override {
        auto gui = gui_.lock();
        return gui ? gui->MainMenu : nullptr;
    }
    TButtonRef CropsButton() override {
        auto gui = gui_.lock();
        return gui ? gui->btnCrops : nullptr;
    }
    int ShowCropsMenu() override {
        auto gui = gui_.lock();
        return gui ? gui->showCropsMenu : 0;
    }
    int PauseMenuActive() override {
        auto gui = gui_.lock();
        return gui && gui->gameMenu ? gui->gameMenu->Active : 0;
    }
    int TakeTheScreenshot() override {
        auto gui = gui_.lock();
        return gui ? gui->takeTheScreenshot : 0;
    }
    int CoversPoint(int x, int y) override {
        auto gui = gui_.lock();
        return gui ? gui->CoversPoint(x, y) : 0;
    }
    int CreateComboParticle(float x, float y, int amount) override {
        auto gui = gui_.lock();
        return gui ? gui->CreateComboParticle(x, y, amount) : 0;
    }
    int DoJustMadeSelectionCode() override {
        auto gui = gui_.lock();
        return gui ? gui->DoJustMadeSelectionCode() : 0;
    }
    int UpdateFreeModeHudDropPosition() override {
        auto gui = gui_.lock();
        return gui ? gui->UpdateFreeModeHudDropPosition() : 0;
    }
    // Defined further down, because it needs FadeOutTo, which comes after this class.
    int FadeToCompetition() override;

private:
    // Weak, because the interface owns this view through farmView_; a shared pointer back would
    // form a cycle and neither would be freed.
    std::weak_ptr<TGameGUI> gui_;
};

// A level window is up: the level start, level failed or level complete window.
bool RoundWindowUp() {
    const int s = RunningDizeState();
    return s == TFarmplay::dizeStateBeforeLevel || s == TFarmplay::dizeStateFailedLevel ||
           s == TFarmplay::dizeStateAfterLevel;
}

// The tutorial runs and draws only outside free mode while playing, in the start
// window or in the level-complete step.
bool TutorialRuns() {
    if (!Tutorial || FreeModeRunning()) return false;
    const int s = RunningDizeState();
    return s == TFarmplay::dizeStatePlaying || s == TFarmplay::dizeStateBeforeLevel ||
           s == TFarmplay::dizeStateShop;
}

std::shared_ptr<TScreen> Screen(const std::function<std::shared_ptr<TScreen>()>& screen) {
    return screen ? screen() : nullptr;
}

// The screen fade-out of a choice that leaves the level, the logic running meanwhile.
void FadeOutTo(const std::shared_ptr<TScreen>& destination) {
    // This only starts the fade and notes where to go, then returns, so callers still close menus
    // and mark the click in the same tick.
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = destination;
}

int FarmView::FadeToCompetition() {
    Game->MusicFadeOutSet(FADE_SPEED);
    FadeOutTo(Screen(TGameGUI::FrontEnd.competitionScreen));
    return 0;
}

}  // namespace

// The particle manager exists from construction on, so Load sets its size and origin without a
// test.
TGameGUI::TGameGUI()
    : ParticleManager(std::make_shared<plat::ParticleManager>(kParticlePool)),
      HarvestParticleList(std::make_shared<plat::TList<THarvestParticle>>()) {}

TGameGUI::~TGameGUI() {
    // Owned objects go in the reverse order of the fields.
    HudRight.reset();
    HudNext.reset();
    HudLeft.reset();
    ComboLineAnimation.reset();
    ComboBezier.reset();
    ComboParticleEffect.reset();
    HarvestParticleList.reset();
    TrophyParticleEffect.reset();
    ParticleManager.reset();
    gotTrophyCounter.reset();
    gotTrophyBezier.reset();
    cropsMenu.reset();
    MainMenu.reset();
    cropsMenuCounter.reset();
    takeScreenshotAnimation.reset();
    cropPopupCounter.reset();
    popupCounter.reset();
    btnCrops.reset();
    gameMenu.reset();
    OKInput.reset();
    QuitInput.reset();
}

std::shared_ptr<TGameInterface> TGameGUI::FarmView() {
    // Made at the first call. shared_from_this needs the interface to be held by a shared pointer
    // already, so this can't be called from the constructor. The leading :: is needed because
    // inside the class the plain name means this method.
    if (!farmView_) farmView_ = std::make_shared<::FarmView>(shared_from_this());
    return farmView_;
}

// --- Load and Start.

int TGameGUI::Load() {
    // A dialog left from before would make DoNotProcessLogic hold the play from the first tick.
    QuitInput.reset();
    OKInput.reset();
    if (states) states->ClearAll();
    gameMenu = std::make_shared<TGameMenu>();
    gameMenu->Load();
    MakeHudEnds();
    CalculateHudLength(1, 1, 0, nullptr, -1);
    UpdateHudDropPosition();
    ParticleManager->SetScreenSize(ScreenWidth, ScreenHeight);
    ParticleManager->SetOrigin(static_cast<float>(ScreenWidth2), static_cast<float>(ScreenHeight2),
                               1.0f);
    TGameInterface::Current = FarmView();
    // Captures nothing and looks up gameGUI at each call, so it follows a replaced interface and
    // answers false when there is none.
    TGamePlay::InterfaceHoldsPlay = [] {
        return gameGUI &&
               ((gameGUI->gameMenu && gameGUI->gameMenu->Active) || gameGUI->DoNotProcessLogic());
    };
    return 0;
}

int TGameGUI::Start() {
    MainMenu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 15);
    MainMenu->AddQuick(u"menu", u"menu");
    // Read once, for the state the three check buttons are made with; without a farm it is 0.
    const int moving = gameplay && gameplay->farmplay ? gameplay->farmplay->IsMovingObjects() : 0;
    for (const char16_t* check : {u"move", u"remove", u"shovel"})
        zqAddCheckButton(MainMenu, moving, check);
    MainMenu->AddQuick(u"shop", u"shop");
    MainMenu->AddQuick(u"spellbook", u"spellbook");
    btnCrops = zqMakeButton(u"btnCrops", u"btnCropsMO", 0, 0, 1);
    btnCrops->x = BUTTON_CROPS_X;
    btnCrops->y = BUTTON_CROPS_Y;
    cropsMenu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
    for (const char16_t* seed :
         {u"btnFlower", u"btnOrange", u"btnWheat", u"btnCorn", u"btnStrawberry", u"btnMelon"})
        cropsMenu->AddQuick(seed, seed);
    cropsMenu->SetX(966);
    // Only a starting height: Draw sets it anew from the opening counter before it draws the menu.
    cropsMenu->SetY(447);
    const struct {
        const char16_t* name;
        float x, y;
    } places[] = {{u"menu", 35, 735},    {u"move", 825, 730}, {u"remove", 868, 730},
                  {u"shovel", 911, 730}, {u"shop", 158, 735}, {u"spellbook", 281, 735}};
    // Placed by name, so the order in which the buttons were added doesn't matter and a missing
    // one is skipped. The three tools stand 43 apart, the three large buttons 123.
    for (const auto& p : places)
        if (TButtonRef b = MainMenu->FindButton(p.name)) b->SetPosition(p.x, p.y);
    return 0;
}

// --- The tick.

int TGameGUI::DoNotProcessLogic() {
    return QuitInput || OKInput ? 1 : 0;
}

int TGameGUI::Logic() {
    // The mark of a used click lasts until a tick without a left click, so one press can be kept
    // from acting twice.
    if (kmouse && kmouse->LeftClick() == 0 && states) states->hasJustMadeSelection = 0;
    LogicScreenshot();
    // Taken before LogicMenu can close the pause menu, so the tool bar isn't managed in the tick
    // that closes it. The test near the end reads the flag afresh for the opposite reason:
    // messages and tutorial go on at once.
    const int menuUp = gameMenu ? gameMenu->Active : 0;
    if (states && states->disableButtons == 0 && !menuUp && MainMenu) MainMenu->Manage(0, 0);
    // Under a level window the menu button is managed even while the buttons are locked, so the
    // pause menu stays within reach.
    if (RoundWindowUp() && MainMenu) {
        if (TButtonRef menu = MainMenu->FindButton(u"menu")) menu->Manage();
    }
    CheckInputDialogs();
    CheckButtonClicks();
    LogicHud();
    LogicMenu();
    LogicOptions();
    LogicTips();
    ProcessTrophy();
    LogicParticles();
    if (!(gameMenu && gameMenu->Active)) {
        if (LevelMessages) LevelMessages->Logic();
        if (TutorialRuns()) Tutorial->Logic();
    }
    return 0;
}

int TGameGUI::LogicScreenshot() {
    // The request waits while the pause menu is active, which keeps the delay from starting under
    // it.
    if (!takeTheScreenshot || (gameMenu && gameMenu->Active)) return 0;
    // The timer is made on the first tick of a request and dropped when it runs out, so the next
    // request gets the full delay again.
    if (!takeScreenshotAnimation) {
        takeScreenshotAnimation = TAnimation::Create(kScreenshotDelayMs, 0, 0, 0, 0);
        takeScreenshotAnimation->Start();
    }
    takeScreenshotAnimation->Manage();
    if (takeScreenshotAnimation->Active) return 0;
    takeScreenshotAnimation.reset();
    takeTheScreenshot = 0;
    // The frame is taken out of the field, so a later request can't meet an old picture. With no
    // hook set it is simply dropped and no dialog opens.
    plat::PixmapPtr frame = std::move(ScreenshotFrame);
    ScreenshotFrame.reset();
    if (FrontEnd.takeScreenshot) OKInput = FrontEnd.takeScreenshot(frame);
    return 0;
}

int TGameGUI::LogicMenu() {
    // An open popup lies over the pause menu, which then gets neither Escape nor clicks.
    if (PopupIsOpen()) return 0;
    if (!gameMenu || !gameMenu->Active) return 0;
    if (KeyHit(KEY_ESCAPE)) {
        gameMenu->Hide();
        return 0;
    }
    gameMenu->Logic();
    switch (gameMenu->Selected) {
        case TGameMenu::kResume:
            gameMenu->Hide();
            // Under the level start window the button lock is left as it is; lifting it would free
            // the tool bar behind the window.
            if (RunningDizeState() != TFarmplay::dizeStateBeforeLevel) DoJustMadeSelectionCode();
            break;
        case TGameMenu::kTrophyRoom:
            Game->MusicFadeOutSet(FADE_SPEED);
            FadeOutTo(FrontEnd.trophyRoomScreen ? FrontEnd.trophyRoomScreen(2) : nullptr);
            DoJustMadeSelectionCode();
            // The trophy room and the competition leave without hiding the pause menu and set this
            // mark instead; the way to the title hides the menu.
            leftFromPauseMenu = 1;
            break;
        case TGameMenu::kScreenshot:
            // Only a request: LogicScreenshot has already run in this tick, so it is taken up in
            // the next one at the earliest.
            takeTheScreenshot = 1;
            Game->Mouse->Off();
            gameMenu->Hide();
            DoJustMadeSelectionCode();
            break;
        case TGameMenu::kOptions:
            if (FrontEnd.options.Show) FrontEnd.options.Show(1);
            DoJustMadeSelectionCode();
            break;
        case TGameMenu::kTips:
            if (FrontEnd.tips.Show) FrontEnd.tips.Show(1);
            DoJustMadeSelectionCode();
            break;
        case TGameMenu::kBackToMenu:
            gameMenu->Hide();
            DoJustMadeSelectionCode();
            // Makes the menu inactive at once, whatever Hide leaves running.
            gameMenu->Active = 0;
            GoMainMenu();
            break;
        case TGameMenu::kCompetition:
            Game->MusicFadeOutSet(FADE_SPEED);
            FadeOutTo(Screen(FrontEnd.competitionScreen));
            DoJustMadeSelectionCode();
            leftFromPauseMenu = 1;
            break;
        default:
            break;
    }
    return 0;
}

int TGameGUI::LogicOptions() {
    if (FrontEnd.options.Logic) FrontEnd.options.Logic();
    return 0;
}

int TGameGUI::LogicTips() {
    if (FrontEnd.tips.Logic) FrontEnd.tips.Logic();
    return 0;
}

int TGameGUI::GoMainMenu() {
    // Puts back the music volume saved by the tutorial if messages remain and the volume differs
    // from the saved one; -1 means nothing is saved. This comes before the music fade below, so
    // that the fade starts from the restored volume.
    if (Tutorial && Tutorial->Messages &&
        Tutorial->CurrentMessageIndex < static_cast<int>(Tutorial->Messages->Count()) &&
        Tutorial->OldMusicVolume != -1 && Tutorial->OldMusicVolume != Game->MusicVolume) {
        Game->MusicSetVolume(Tutorial->OldMusicVolume, 0);
        if (Game->MusicVolume > 0) Game->MusicOn();
        Tutorial->OldMusicVolume = -1;
    }
    // SoundStop is reached through the derived game class; for a game of another type the cast
    // gives null and the step is skipped.
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
    Game->MusicFadeOutSet(FADE_SPEED);
    FadeOutTo(Screen(FrontEnd.titleScreen));
    return 0;
}

int TGameGUI::InitFinishState() {
    if (states) states->StartFinished();
    PlayBankSound(u"applause");
    zqTimeStopClock();
    return 0;
}

int TGameGUI::CheckInputDialogs() {
    if (QuitInput) {
        // Set again on every tick the dialog is open, so the lock holds even if something else
        // lifted it in between.
        if (states) states->disableButtons = 1;
        const int result = QuitInput->Manage();
        // 0 means no answer yet. 1 leaves for the title, and any other answer just closes the
        // dialog.
        if (result != 0) {
            if (result == 1) BackToMenu();
            QuitInput.reset();
            DoJustMadeSelectionCode();
        }
    }
    if (OKInput) {
        // Comes after the quit dialog on purpose of order: if that one closes in this tick and
        // lifts the lock, a dialog still open here sets it again.
        if (states) states->disableButtons = 1;
        if (OKInput->Manage() == 1) {
            OKInput.reset();
            DoJustMadeSelectionCode();
        }
    }
    return 0;
}

int TGameGUI::BackToMenu() {
    FadeOutTo(Screen(FrontEnd.titleScreen));
    return 0;
}

// Ends a choice: the tool bar works again, while the click and the Escape key that may have made
// the choice are marked as used up.
int TGameGUI::DoJustMadeSelectionCode() {
    if (states) {
        states->disableButtons = 0;
        states->hasJustMadeSelection = 1;
    }
    Game->IgnoreEscapeKey = 1;
    return 0;
}

// --- The frame.

int TGameGUI::Draw() {
    // The covered areas are collected anew each frame, since the seed menu moves. Clearing before
    // the early return leaves nothing covered while the next screen is being set.
    cover_.clear();
    if (gameplay && gameplay->gameState == TGamePlay::GameStateSetNextScreen) return 0;
    // The tool bar's backdrop is the farm's picture, drawn under the buttons; it is the
    // tool bar all the same.
    if (imgs && gameplay && gameplay->farmplay)
        CoverPicture(imgs->gamemenu, TFarmplay::kToolBarX, TFarmplay::ToolBarY());
    // The counter's test keeps the menu on the screen while it slides shut, after showCropsMenu is
    // already 0.
    if (showCropsMenu || (cropsMenuCounter && cropsMenuCounter->Active)) {
        const float inv = cropsMenuCounter ? cropsMenuCounter->GetRatioInv() : 0.0f;
        const float ratio = cropsMenuCounter ? cropsMenuCounter->GetRatio() : 0.0f;
        if (imgs) DrawCovering(imgs->cropsMenu, 996, 869 - 302 * inv);
        if (cropsMenu) {
            // Picture and buttons slide together as long as the two ratios add up to 1: at ratio 0
            // they stand at 567 and 414, at 0.5 at 718 and 565, at 1 at 869 and 716, always 153
            // apart.
            cropsMenu->SetY(414 + 302 * ratio);
            cropsMenu->Draw(0, 0);
            for (const auto& button : *cropsMenu) CoverButton(button);
        }
        DrawCropsMeasure();
        // Drawn after the seed menu, so the menu passes behind the tool bar's edge.
        if (imgs) DrawCovering(imgs->gamemenuedge, 989, 744);
    }
    // Locked buttons aren't managed, so a highlight would stay as the pointer left it. Under a
    // level window the menu button is still managed and keeps its own.
    if (states && states->disableButtons && !RoundWindowUp() && MainMenu)
        MainMenu->ClearMouseOver();
    if (MainMenu) {
        MainMenu->Draw(0, 0);
        for (const auto& button : *MainMenu) CoverButton(button);
    }
    if (btnCrops) {
        btnCrops->Draw();
        CoverButton(btnCrops);
    }
    if (FreeModeRunning()) {
        DrawFreeModeHUD();
    } else {
        DrawHUD();
    }
    DrawScore();
    // These farm windows must lie over the tool bar and the HUD, but under the tooltips, the pause
    // menu and the dialogs that follow.
    if (gameplay && gameplay->farmplay) gameplay->farmplay->DrawWindowsAfterGUI();
    if (MouseWasOverThisButton != -1) DrawCropPopup(MouseWasOverThisButton, MouseOverProduct);
    // Tooltips are drawn only with the pointer in the bottom strip, from 701 down, or in the top
    // 26 rows.
    if (kmouse && (kmouse->y > 700 || kmouse->y < 26)) DrawPopups();
    DrawParticles();
    DrawGotTrophy();
    if (gameMenu && gameMenu->Active) gameMenu->Draw();
    if (FrontEnd.options.Draw) FrontEnd.options.Draw();
    if (FrontEnd.tips.Draw) FrontEnd.tips.Draw();
    DrawDialogs();
    // The same test as in Logic, so messages and tutorial are hidden exactly while they stand
    // still.
    if (!(gameMenu && gameMenu->Active)) {
        if (LevelMessages) LevelMessages->Draw();
        if (TutorialRuns()) Tutorial->Draw();
    }
    return 0;
}

int TGameGUI::DrawDialogs() {
    if (QuitInput) {
        QuitInput->Draw();
        // Written after the dialog has drawn itself, or its box would cover the line. Without
        // loaded texts the line is empty.
        zqDrawBitmapText(GameText ? GameText->FindString(u"Exit Message 2") : String(),
                         static_cast<float>(ScreenWidth / 2), 265, BitMapFont20, 1, 0, 1, 0);
    }
    if (OKInput) OKInput->Draw();
    return 0;
}
