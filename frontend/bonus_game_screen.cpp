#include "frontend/bonus_game_screen.h"

#include "campaign/game_play.h"
#include "dize/game_progress.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/pointer.h"
#include "platform/graphics/graphics.h"

std::shared_ptr<TBonusGameScreen> BonusGameScreen;

int TBonusGameScreen::Init(int n) {
    GameNumber = n;
    BonusGame = std::make_shared<TBonusGame>();
    BonusGame->Init(n);
    return 0;
}

int TBonusGameScreen::Load() {
    // Entered without Init (never by the campaign): a sale of the first row.
    if (!BonusGame) Init(1);
    return 0;
}

int TBonusGameScreen::Start() {
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->Mouse->On();
    if (gameplay) gameplay->PlayStreamMusic(u"screens.ogg", 1, 1);
    // The stock is read as the sale starts, and emptied only when it closes.
    const TGameProgress* progress = TGameProgress::Running();
    BonusGame->Begin(progress ? progress->BonusGameStock : std::array<int, TBonusGame::kKinds>{});
    return 0;
}

int TBonusGameScreen::Logic() {
    if (BonusGame) BonusGame->Logic();
    return 0;
}

int TBonusGameScreen::Draw() {
    plat::Cls();
    if (BonusGame) BonusGame->Draw();
    return 0;
}

int TBonusGameScreen::SetEscDestination() {
    std::shared_ptr<TScreen> destination = BonusGame ? BonusGame->Close() : nullptr;
    // Closed already: the fade to where the close went is under way.
    if (destination) Game->DestinationTScreen = destination;
    return 0;
}
