// The play shell as the farm sees it: the one controller, the effects, the current
// level number and the windows of the global shell.
#include "campaign/play_shell_hook.h"

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/running_level_hook.h"
#include "campaign/save_data.h"
#include "campaign/trophies.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/side_quest.h"
#include "studio/profile.h"

namespace {

// Answers the farm's questions and passes on its events by looking up the global objects at each
// call. It holds no state of its own, so the one installed object stays valid when another player
// is loaded or the shell is replaced. A missing object gives null, an empty text or no action, so
// the farm can call at any time. The trophy events return 0 with or without a player, so their
// result says nothing about whether an event was counted.
class GamePlayShell final : public TPlayShell {
public:
    // Handed out as a shared pointer, so a caller that keeps it for the length of its work keeps
    // the farm alive too.
    std::shared_ptr<TFarmplay> Farmplay() override {
        return gameplay ? gameplay->farmplay : nullptr;
    }
    std::shared_ptr<TEffectHandler> EffectHandler() override {
        return gameplay ? gameplay->effectHandler : nullptr;
    }
    String GetCurrentLevelNo() override {
        return gameplay && gameplay->ScreenList ? gameplay->ScreenList->GetCurrentLevelNo()
                                                : String();
    }
    // The pointer is borrowed: the window belongs to gameplay, so it must not be deleted or kept
    // after gameplay lets the window go. A window that has not been made gives null.
    TPlayWindow* GetWindow(Window which) override {
        if (!gameplay) return nullptr;
        switch (which) {
            case Window::Shop:
                return gameplay->DizeShop.get();
            case Window::Spellbook:
                return gameplay->spellbook.get();
            case Window::RoundStart:
                return gameplay->RoundStartWindow.get();
            case Window::RoundEnd:
                return gameplay->RoundEndWindow.get();
            case Window::RoundFailed:
                return gameplay->RoundFailedWindow.get();
            case Window::CustomerList:
                return gameplay->CustomerListWindow.get();
        }
        // Reached only by a value outside the cases above.
        return nullptr;
    }
    // None before the level start has made the level's progress: an empty level would
    // count as every order done and win at once.
    TRunningLevel* RunningLevel() override {
        return CampaignLevelRunning() ? &CampaignRunningLevel() : nullptr;
    }
    int StartEvent(int check) override {
        if (LevelMessages) LevelMessages->StartEvent(check);
        return 0;
    }
    // Free mode has no tutorial: nothing glows there, whatever the controller holds.
    std::shared_ptr<QMGlow> TutorialGlow() override {
        return Tutorial && !FreeMode() ? Tutorial->Glow : nullptr;
    }
    std::shared_ptr<TMapObject> TutorialGlowObject() override {
        return Tutorial && !FreeMode() ? Tutorial->GlowObject : nullptr;
    }
    // Gives 0 in one case only: a tutorial is active and its own check refuses the click. With no
    // tutorial, or an inactive one, the click passes, so a missing tutorial cannot block the farm.
    int TutorialLetsClickPass() override {
        if (Tutorial && Tutorial->Active && Tutorial->CheckMouseClick() == 0) return 0;
        return 1;
    }
    int WasPecked() override {
        if (const auto trophies = PlayerTrophies()) trophies->WasPecked();
        return 0;
    }
    // Sets the flags in the loaded player's data and does nothing without a player. Nothing is
    // written to disk here.
    int UnlockEverything() override {
        if (!currentProfile || !currentProfile->savedata) return 0;
        TSaveData& data = *currentProfile->savedata;
        data.unlockedExpertMode = 1;
        data.unlockedFreeMode = 1;
        data.unlockedExtraMode = 1;
        // The last comic strip stays for the story's end.
        for (int i = 0; i <= 8; ++i) data.UnlockedComicStrips[size_t(i)] = 1;
        return 0;
    }
    int GotEggs() override {
        if (const auto trophies = PlayerTrophies()) trophies->GotEggs();
        return 0;
    }
    int IceCreamMelted() override {
        if (const auto trophies = PlayerTrophies()) trophies->IceCreamMelted();
        return 0;
    }
    int BigItemCreated() override {
        if (const auto trophies = PlayerTrophies()) trophies->BigItemCreated();
        return 0;
    }
    int TutorialNextBubble() override {
        if (Tutorial) Tutorial->NextBubble();
        return 0;
    }
    int PlantDestroyedByRodent() override {
        if (const auto trophies = PlayerTrophies()) trophies->PlantDestroyedByRodent();
        return 0;
    }
    int UsedMagicSpell() override {
        if (const auto trophies = PlayerTrophies()) trophies->UsedMagicSpell();
        return 0;
    }
    int TrophiesHarvestedItem(int product, int questAware) override {
        if (const auto trophies = PlayerTrophies()) trophies->HarvestedItem(product, questAware);
        return 0;
    }
    // Unlike the trophy events, this returns the side quest's own answer, and 0 when there is no
    // farm or no quest.
    int SideQuestHarvestedItem(int product) override {
        const auto farm = Farmplay();
        return farm && farm->sideQuest ? farm->sideQuest->HarvestedItem(product) : 0;
    }
    // Adds no money itself: the payment is only handed to the trophy check, with 0 as the second
    // argument.
    int SideQuestOrderPaid(int payment) override {
        if (const auto trophies = PlayerTrophies())
            trophies->CheckForNewTrophiesAfterLevel(payment, 0);
        return 0;
    }

private:
    // Asked anew at each call, so the answer follows the running game's type.
    static bool FreeMode() { return TGameProgress::RunningGameType() == 3; }
    // The current player's trophy counters, or none without a player.
    static std::shared_ptr<TTrophies> PlayerTrophies() {
        // The result can also be null when the player's data holds no counters, so each caller
        // tests it before use.
        if (!currentProfile || !currentProfile->savedata) return nullptr;
        return currentProfile->savedata->trophies;
    }
};

}  // namespace

void InstallPlayShellHook() {
    // A shell of another kind that is already in place is kept too, so whoever needs a different
    // one must install it first.
    if (!TPlayShell::Current) TPlayShell::Current = std::make_shared<GamePlayShell>();
}
