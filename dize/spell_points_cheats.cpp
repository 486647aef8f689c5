// The spell meter's refill during play, and the cheat words typed on the keyboard.
#include <array>

#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/line_position.h"
#include "dize/magic_admin.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "dize/side_quest.h"
#include "framework/input_layer.h"
#include "platform/core/string_util.h"

namespace {

constexpr int kRefillPeriodMs = 10000;
constexpr int kCheatMoney = 5000;
constexpr size_t kCheatTextLimit = 20;
// A finished quest or level clock: the time left runs out about a second later.
constexpr int kCheatClockMs = 1000;
constexpr int kCheatNextQuestMs = 100;

std::shared_ptr<TAnimation> StartedTimer(int ms) {
    auto timer = std::make_shared<TAnimation>();
    timer->Init(ms, 0, 0, 0, 0);
    timer->Start();
    return timer;
}

}  // namespace

int TFarmplay::ProcessSpellPoints() {
    if (!magic) return 0;
    auto& timer = magic->spellPointsGeneratorCounter;
    if (!timer || timer->Active == 0) {
        const float old = magic->spellPoints;
        if (!timer) timer = std::make_shared<TAnimation>();
        timer->Init(kRefillPeriodMs, 0, 0, 0, 0);
        timer->Start();
        // The step comes at the start of each period, so a fresh meter gains one at once.
        magic->spellPoints += TMagicAdmin::spellPointsRegenerateAmount;
        if (magic->spellPoints >= 1.0f) {
            magic->spellPoints = 1.0f;
            const TGameProgress* progress = TGameProgress::Running();
            if (old < 1.0f && progress && progress->availableMagic >= 3) {
                magicFullAnimation = std::make_shared<TLinePosition>();
                magicFullAnimation->Start(300, float(ANIMATION_SPELLSMAXED_Y), 300,
                                          float(ANIMATION_SPELLSMAXED_Y - 75), 0, 2500, 0, 0, 0, 1);
            }
        }
    }
    timer->Manage();
    return 0;
}

int TFarmplay::LogicCheats() {
    const int c = GetChar();
    if (c == 0) return 0;
    CheatString += char16_t(c);
    const String typed = plat::Lower(CheatString);
    static constexpr std::array<const char16_t*, 6> kWords = {u"quorndale", u"vusk", u"drem",
                                                              u"plivet",    u"garn", u"wuft"};
    int word = -1;
    for (size_t i = 0; i < kWords.size() && word < 0; ++i) {
        if (plat::Contains(typed, kWords[i])) word = int(i);
    }
    if (word >= 0) {
        CheatString.clear();
        const bool freeMode = TGameProgress::RunningGameType() == 3;
        TQuest* playing = freeMode && sideQuest && sideQuest->questState == 3 && sideQuest->quest
                              ? sideQuest->quest.get()
                              : nullptr;
        TGameProgress* progress = TGameProgress::Running();
        switch (word) {
            case 0:  // every order filled: the next playing tick wins the level
                if (!freeMode) {
                    TPlayShell::Level().ClearWaitingCustomers();
                } else if (playing) {
                    for (auto& goods : playing->numGoods) goods.count = 0;
                    playing->finished = 1;
                }
                break;
            case 1:  // the clock runs out about a second later
                if (!freeMode) {
                    TPlayShell::Level().SetClockTimer(StartedTimer(kCheatClockMs));
                } else if (playing) {
                    playing->currTime = StartedTimer(kCheatClockMs);
                }
                break;
            case 2:
                AddMoney(kCheatMoney);
                break;
            case 3:  // everything unlocked, here and in the player's record
                if (progress) {
                    progress->availableAnimals = 4;
                    progress->availableCrops = 6;
                    progress->availableMakers = 7;
                    progress->availableMagic = 6;
                }
                if (magic) magic->spellPoints = 1.0f;
                if (TPlayShell::Current) TPlayShell::Current->UnlockEverything();
                break;
            case 4:
                if (magic) magic->spellPoints = 1.0f;
                break;
            case 5:  // the next quest letter at once
                if (freeMode && sideQuest && sideQuest->questState == 0) {
                    sideQuest->countdownToNextQuest = StartedTimer(kCheatNextQuestMs);
                }
                break;
            default:
                break;
        }
    }
    // Only the newest characters matter: past 20 the text keeps its characters 10-19.
    if (CheatString.size() > kCheatTextLimit) CheatString = CheatString.substr(9, 10);
    return 0;
}
