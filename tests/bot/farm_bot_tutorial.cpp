// The scripted player in the tutorial of chapter 1's first two levels: while a step
// lets only its own clicks through, the player does what the bubble asks (fetch the
// crates, harvest, deliver, open the seeds, sow, dig, buy, close the shop), once a
// second until the step gives way, and otherwise waits. Steps that let every click
// through leave the player to its own decisions.
#include "farm_bot_player.h"

namespace bot::play {

namespace {

// Steps from which every click passes.
constexpr int kFreeSteps = 42;
// Ticks between two tries of a step's click.
constexpr int kRetryTicks = 200;

TButtonRef InMenu(const TMenuRef& menu, const char16_t* name) {
    return menu ? menu->FindButton(name) : nullptr;
}

}  // namespace

bool Player::SkipsTutorialNow() {
    if (options_.skipTutorialAt <= 0 || !Tutorial || !Tutorial->SkipButton) return false;
    if (Tutorial->CurrentMessageIndex < options_.skipTutorialAt) return false;
    ClickButton(Tutorial->SkipButton);
    // Skipped in the shop: the player closes it and goes on with the farm.
    if (Farm() && Farm()->dizeState == TFarmplay::dizeStateShop && gameplay->DizeShop)
        Plan([this] { ClickButton(InMenu(gameplay->DizeShop->Menu, u"shopclose")); }, 60);
    return true;
}

bool Player::TutorialStartsLevel() {
    if (!Tutorial || !Tutorial->Active) return false;
    const int step = Tutorial->CurrentMessageIndex;
    if (step != 1 && step != 38) return false;
    const auto window = gameplay ? gameplay->RoundStartWindow : nullptr;
    if (!window || window->Active() == 0) return false;
    if (SkipsTutorialNow()) return true;
    ClickButton(InMenu(window->Menu, u"start"));
    return true;
}

bool Player::FollowTutorial() {
    if (!Tutorial || !Tutorial->Active || !Tutorial->CurrentMessage) return false;
    const int step = Tutorial->CurrentMessageIndex;
    if (step >= kFreeSteps) return false;
    plan_.clear();
    if (tutorialWait_ > 0) {
        --tutorialWait_;
        return true;
    }
    tutorialWait_ = kRetryTicks;
    if (SkipsTutorialNow()) return true;
    // The step is done and its bubble fades: nothing more to do in it.
    if (Tutorial->FinishedActionAnimation) return true;
    TFarmplay& farm = *Farm();
    const auto object = [&](int c, int r) { return farm.map->GetObjectAtMapPosition(c, r, -1); };
    const auto ripe = [&](int c, int r) {
        const auto field = std::dynamic_pointer_cast<TSoil>(object(c, r));
        return field && field->plant != TSoil::plantNone && field->growth &&
                       field->growth->GetRatio() >= 1.0f
                   ? field
                   : nullptr;
    };
    const auto harvest = [&](int c, int r) {
        if (const auto field = ripe(c, r); field && HeroineIdle()) ClickObject(field);
    };
    const auto walkTo = [&](int c, int r) {
        if (HeroineIdle()) ClickObject(object(c, r));
    };
    const auto seeds = [&](const char16_t* seed) {
        // The seed menu first, then its seed once it rests open.
        if (gameGUI->showCropsMenu == 0) {
            ClickButton(gameGUI->btnCrops);
        } else if (!(gameGUI->cropsMenuCounter && gameGUI->cropsMenuCounter->Active)) {
            ClickButton(InMenu(gameGUI->cropsMenu, seed));
        }
    };
    const auto dig = [&](int c, int r) {
        Press(TFarmplay::kFieldLeft + TFarmplay::kTileWidth * c + 20,
              TFarmplay::kFieldTop + TFarmplay::kTileHeight * r + 20 + 7, 1);
    };
    const auto shop = gameplay->DizeShop;
    switch (step) {
        case 3:
        case 14:
        case 33:
            walkTo(19, 16);
            break;
        case 5:
        case 15:
            harvest(7, 11);
            break;
        case 16:
            harvest(9, 11);
            break;
        case 17:
            harvest(11, 11);
            break;
        case 34:
        case 35:
        case 36:
            harvest(1 + 2 * (step - 34), 11);
            break;
        case 6:
        case 18:
        case 37:
            walkTo(19, 6);
            break;
        case 9:
        case 13:
        case 32:
            ClickButton(gameGUI->btnCrops);
            break;
        case 10:
            seeds(u"btnFlower");
            break;
        case 28:
            seeds(u"btnOrange");
            break;
        case 11:
        case 12:
            ClickObject(object(9 + 2 * (step - 11), 11));
            break;
        case 29:
        case 30:
        case 31:
            ClickObject(object(1 + 2 * (step - 29), 11));
            break;
        case 20:
        case 24:
            ClickButton(InMenu(gameGUI->MainMenu, u"shovel"));
            break;
        case 21:
        case 22:
        case 23:
            dig(1 + 2 * (step - 21), 11);
            break;
        case 25:
            ClickButton(InMenu(gameGUI->MainMenu, u"shop"));
            break;
        case 26:
            if (shop && shop->changePageShowAnimation == 0)
                ClickButton(InMenu(shop->MenuCrops, u"shoporange"));
            break;
        case 27:
            if (shop) ClickButton(InMenu(shop->Menu, u"shopclose"));
            break;
        default:
            // A step that shows and waits, or one whose window the player answers.
            break;
    }
    return true;
}

}  // namespace bot::play
