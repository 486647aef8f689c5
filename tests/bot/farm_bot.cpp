#include "farm_bot_player.h"
#include "resources/quest_lines_data.h"

#include "platform/audio/audio.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"

namespace bot {
namespace play {

namespace {
// One seed per run seed, variant and level ("C.L"), mixed (FNV-1a) so that neighbouring
// levels do not start from neighbouring generator states.
int LevelSeed(int seed, int gameType, const std::string& level) {
    std::uint32_t h = 2166136261u;
    const auto mix = [&h](std::uint32_t byte) { h = (h ^ byte) * 16777619u; };
    for (int shift = 0; shift < 32; shift += 8)
        mix((static_cast<std::uint32_t>(seed) >> shift) & 0xffu);
    mix(static_cast<std::uint32_t>(gameType) & 0xffu);
    for (char c : level) mix(static_cast<unsigned char>(c));
    return static_cast<int>(h & 0x7fffffffu);
}
}  // namespace

std::vector<std::shared_ptr<TSoil>> Player::Fields() const {
    std::vector<std::shared_ptr<TSoil>> out;
    const TFarmplay* farm = Farm();
    if (!farm || !farm->map) return out;
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (auto soil = std::dynamic_pointer_cast<TSoil>(object)) out.push_back(soil);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::pair(a->my, a->mx) < std::pair(b->my, b->mx);
    });
    return out;
}

TMapObjectRef Player::FindObject(int type) const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->map) return nullptr;
    for (const auto& object : farm->map->StoreSnapshot())
        if (object->objType == type) return object;
    return nullptr;
}

std::map<int, int> Player::Wanted() const {
    std::map<int, int> wanted;
    const auto customers = hud::Customers();
    if (!customers) return wanted;
    for (const auto& customer : *customers) {
        if (customer->State == 3) continue;
        for (const auto& line : *customer->ProductList) {
            const int owed = line->Count - line->DeleteCount;
            if (owed > 0) wanted[line->ContentType] += owed;
        }
    }
    return wanted;
}

std::map<int, int> Player::InBar() const {
    std::map<int, int> inBar;
    for (const auto& item : Farm()->container->items)
        if (item && item->contents2 > 0) ++inBar[item->contents2];
    return inBar;
}

std::map<int, int> Player::OnPlanks() const {
    std::map<int, int> wanted;
    const auto customers = hud::Customers();
    if (!customers) return wanted;
    int plank = 0;
    for (const auto& customer : *customers) {
        if (plank++ >= kPlanks) break;
        if (customer->State == 3) continue;
        for (const auto& line : *customer->ProductList) {
            const int owed = line->Count - line->DeleteCount;
            if (owed > 0) wanted[line->ContentType] += owed;
        }
    }
    return wanted;
}

std::string Player::OpenOrders() const {
    std::string out;
    for (const auto& [code, count] : Wanted()) {
        if (!out.empty()) out += ", ";
        out += std::to_string(count) + " " + ProductName(code);
    }
    return out.empty() ? "none" : out;
}

bool Player::HeroineIdle() const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->player) return false;
    const TPlayer& heroine = *farm->player;
    return heroine.queue->items.empty() && heroine.playerState == TPlayer::playerStateIdle;
}

bool Player::BarSettled() const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->container) return false;
    for (const auto& item : farm->container->items) {
        if (!item) continue;
        if (item->itemState == TItem::itemStateFlying ||
            item->itemState == TItem::itemStateWaitForIncomingObject)
            return false;
    }
    return true;
}

bool Player::ToTitle() {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    if (Game->CurrentTScreen != TitleScreen) return false;
    if (TitleScreen->PlayerManager && TitleScreen->PlayerManager->Active)
        return ChoosePlayer() && currentProfile && currentProfile->savedata;
    for (char16_t c : plat::FromUtf8(kPlayerName))
        In().PushEvent(plat::Event{plat::EventId::KeyChar, c, 0, 0});
    for (int i = 0; i < 5; ++i) Frame();
    Key(13);
    for (int i = 0; i < 5; ++i) Frame();
    Key(13);
    for (int i = 0; i < 5; ++i) Frame();
    return currentProfile && currentProfile->savedata;
}

bool Player::ChoosePlayer() {
    // The player's line in the chooser's list, then OK.
    const auto chooser = TitleScreen->PlayerManager;
    for (int i = 0; i < 30; ++i) Frame();
    const TListBox& list = *chooser->ListBox;
    const auto& names = list.Strings;
    const auto at = std::find(names.begin(), names.end(), plat::FromUtf8(kPlayerName));
    if (at == names.end() || !list.Box) return false;
    const float band = static_cast<float>(list.LineHeight) * list.Scale;
    const auto row = static_cast<float>(at - names.begin() - list.TopIndex);
    ClickNow(static_cast<int>(list.Box->X + 20),
             static_cast<int>(list.Box->Y + (row + 0.5f) * band));
    ClickButtonNow(chooser->Menu->FindButton(u"OK"));
    return FramesUntil([] { return !TitleScreen->PlayerManager; }, 300);
}

bool Player::NewGame(int gameType) {
    if (!FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 2000))
        return false;
    for (int i = 0; i < 20; ++i) Frame();
    const auto menu = std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu);
    if (!menu) return false;
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        ClickButtonNow(menu->FindButton(u"play"));
        asked = FramesUntil(
            [] { return TitleScreen->showAskGameType == 1 && TitleScreen->doMenuFalling == 0; },
            600);
    }
    if (!asked) return false;
    for (int i = 0; i < 20; ++i) Frame();
    const TButtonRef modes[] = {TitleScreen->btnRelaxed, TitleScreen->btnNormal,
                                TitleScreen->btnExpert, TitleScreen->btnFreemode,
                                TitleScreen->btnExtra};
    if (gameType < 0 || gameType > 4) return false;
    const TButtonRef mode = modes[gameType];
    if (!mode || mode->Disabled) return false;
    ClickButtonNow(mode);
    return currentProfile->savedata->gameType == gameType;
}

std::string Player::Continue() {
    if (!FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 2000))
        return "the title's menu did not come down";
    for (int i = 0; i < 20; ++i) Frame();
    auto* system = plat::RecordedSystem();
    const size_t toldBefore = system ? system->Messages().size() : 0;
    if (TitleScreen->haveGameplaySaves == 1) {
        ClickButtonNow(TitleScreen->btnContinue);
        if (FramesUntil([] { return Game->CurrentTScreen != TitleScreen; }, 600)) return {};
    }
    // The game's own error path: the title stays, and says why.
    std::string told;
    for (size_t i = toldBefore; system && i < system->Messages().size(); ++i)
        told += (told.empty() ? "" : "; ") + plat::ToUtf8(system->Messages()[i].text);
    std::replace(told.begin(), told.end(), '\n', ' ');
    std::string failure = "the kept game " + options_.continueFrom + " was not continued";
    if (TitleScreen->haveGameplaySaves != 1) failure += " (the title offers no Continue)";
    if (!told.empty()) failure += ": the game said \"" + told + "\"";
    return failure;
}

void Player::BackToTitle() {
    for (int attempt = 0; attempt < 4 && Game->CurrentTScreen == GameScreen; ++attempt) {
        // Over a level window the tool bar's menu button opens the pause menu; elsewhere
        // Escape does.
        const TFarmplay* farm = Farm();
        const bool window = farm && (farm->dizeState == TFarmplay::dizeStateFailedLevel ||
                                     farm->dizeState == TFarmplay::dizeStateAfterLevel ||
                                     farm->dizeState == TFarmplay::dizeStateBeforeLevel);
        if (window && gameGUI && gameGUI->MainMenu) {
            ClickButtonNow(gameGUI->MainMenu->FindButton(u"menu"));
        } else {
            Key(27);
        }
        for (int i = 0; i < 100; ++i) Frame();
        if (gameGUI && gameGUI->gameMenu && gameGUI->gameMenu->Active)
            ClickButtonNow(gameGUI->gameMenu->Buttons()->FindButton(u"backtomenu"));
        FramesUntil([] { return Game->CurrentTScreen == TitleScreen; }, 1000);
    }
}

std::vector<RunReport> Player::Run() {
    std::vector<RunReport> reports;
    starttest::StartupFolders folders;
    folders_ = &folders;
    starttest::FreshProcessState();
    if (options_.realDrawing) {
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
    } else {
        plat::InstallPlatform(plat::Backend::Null);
    }
    std::string prefix = starttest::kShare.string();
    if (!options_.resourceFiles.empty()) {
        const fs::path shaped = folders.PrefixWithout({});
        for (const auto& [name, text] : options_.resourceFiles) {
            const fs::path file = shaped / "data" / "resources" / name;
            fs::remove(file);
            std::ofstream(file, std::ios::binary) << text;
        }
        prefix = shaped.string();
    }
    plat::Platform().dataPrefix = prefix + "/";
    // The program seeds its one generator from the clock at start-up.
    clock_ = &plat::InstallFakeClock(1000 + 7919 * options_.seed);
    clock_->SetLocalNow({2026, 3, 5, 9, 7, 3});
    if (options_.afterPlatform) options_.afterPlatform();

    std::string laid;
    if (!options_.continueFrom.empty()) {
        const auto kept = ParseKeptGame(options_.continueFrom);
        if (!kept) {
            laid = "no kept game is named " + options_.continueFrom;
        } else {
            options_.gameTypes = {kept->gameType};
            options_.lastLevel = kept->level;
            options_.lastLevelOf.clear();
            laid = LayKeptGame(options_.continueFrom, folders.PerUser() / "profiles", kPlayerName,
                               kept->gameType);
        }
    }
    const bool onTitle = ToTitle();
    for (int gameType : options_.gameTypes) {
        gameType_ = gameType;
        const auto started = std::chrono::steady_clock::now();
        report_ = RunReport{};
        report_.variant = VariantName(gameType);
        report_.seed = options_.seed;
        level_.reset();
        levelNo_.clear();
        lastState_ = -1;
        lastScreen_.reset();
        plan_.clear();
        wait_ = 0;
        placeNext_ = -1;
        done_ = stopping_ = false;
        if (!laid.empty()) {
            report_.lost = true;
            report_.failure = "the kept game was not laid: " + laid;
        } else if (!onTitle) {
            report_.lost = true;
            report_.failure = "the title screen was not reached";
        } else if (!options_.continueFrom.empty()) {
            report_.failure = Continue();
            report_.lost = !report_.failure.empty();
        } else if (StartVariantClock(gameType); !NewGame(gameType)) {
            report_.lost = true;
            report_.failure = "no new game of the mode could be begun";
        }
        if (!report_.lost) {
            screenSince_ = ticks_;
            while (!done_ && Step()) {
            }
            BackToTitle();
        }
        report_.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        reports.push_back(report_);
    }
    starttest::EndProgram();
    return reports;
}

void Player::SeedGenerator(int seed) {
    plat::SeedRnd(seed);
    if (options_.whenSet) options_.whenSet(RunOptions::kSetSeed, seed);
}

void Player::StartVariantClock(int gameType) {
    // Each variant starts from the same moment and the same generator state whichever
    // variants were played before it in this run: the game's animations and timers read
    // the clock itself, so normal played after relaxed went otherwise than normal alone.
    // The clock only moves on (each variant has 400,000 s of room, far above the most a
    // run can play), from the title, where nothing waits on it.
    const int slot = std::clamp(gameType, 0, 4);
    const int start = 1000 + 7919 * (options_.seed % 1000) + slot * kVariantClockRoomMs;
    if (clock_->MilliSecs() < start) {
        // Told before it is set: a recording notes it at the moment it was set from.
        if (options_.whenSet) options_.whenSet(RunOptions::kSetClock, start);
        clock_->Set(start);
    }
    SeedGenerator(LevelSeed(options_.seed, gameType, "new game"));
}

std::string Player::ScreenName(const std::shared_ptr<TScreen>& screen) {
    if (screen == TitleScreen) return "title";
    if (screen == ComicStripScreen) return "comic " + std::to_string(ComicStripScreen->ComicNumber);
    if (screen == MapScreen) return "map " + std::to_string(MapScreen->Chapter);
    if (screen == BonusGameScreen) return "bonus " + std::to_string(BonusGameScreen->GameNumber);
    if (screen == GameScreen) return "level screen";
    if (!screen) return "no screen";
    const TScreen& shown = *screen;
    return typeid(shown).name();
}

bool Player::Step() {
    ReleasePending();
    const auto screen = Game->CurrentTScreen;
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        screenSince_ = ticks_;
        windowRest_ = 0;
    }
    const bool fading = Game->GameFade && Game->GameFade->Active != 0;
    if (screen == GameScreen && gameplay && gameplay->farmplay) {
        OnLevelScreen();
    } else if (!fading && screen == ComicStripScreen) {
        // A comic: a click a little after each bubble or wait begins cuts it short, as a
        // player in a hurry does, until the comic ends.
        NoteMoneyAfter();
        if (done_) return false;
        if (++windowRest_ % 40 == 0 && !ComicStripScreen->Ended) Press(512, 400, 1);
    } else if (!fading && screen == MapScreen) {
        // The chapter map: "Continue" once it has had a moment, then the zoom.
        NoteMoneyAfter();
        if (done_) return false;
        if (++windowRest_ == 30) ClickButton(MapScreen->btnContinue);
    } else if (!fading && screen == BonusGameScreen && BonusGameScreen->BonusGame) {
        NoteMoneyAfter();
        if (done_) return false;
        OnBonusSale(*BonusGameScreen->BonusGame);
    } else if (!fading && screen == TrophyRoomScreen) {
        // The trophy room a won trophy leads to: its way on, once it has had a moment on
        // the screen.
        NoteMoneyAfter();
        if (done_) return false;
        if (++windowRest_ == 30) {
            const auto menu = std::dynamic_pointer_cast<TMenu>(screen->Menu);
            if (menu) {
                TButtonRef button = menu->FindButton(u"continue");
                if (!button) button = menu->FindButton(u"back");
                if (!button) button = menu->FindButton(u"backtiny");
                ClickButton(button);
            }
        }
        if (windowRest_ > 400) windowRest_ = 0;
    } else if (!fading && screen == TitleScreen && ticks_ - screenSince_ > 400) {
        // Back on the title: the campaign's end.
        if (level_) LevelEnds(false);
        if (!report_.lost && (report_.levels.empty() || !report_.levels.back().won)) {
            report_.lost = true;
            report_.failure = "the game went back to the title";
        }
        return false;
    }
    const int cap = screen == BonusGameScreen ? kSaleTickCap : kScreenTickCap;
    if (ticks_ - screenSince_ > cap && screen != GameScreen) {
        report_.lost = true;
        report_.failure = "stuck on a screen (" + ScreenName(screen) + ")";
        return false;
    }
    Frame();
    if (options_.whilePlaying && !done_ && Game->CurrentTScreen == GameScreen && Farm() &&
        Farm()->dizeState == TFarmplay::dizeStatePlaying && levelStartTick_ != 0 &&
        options_.whilePlaying((clock_->MilliSecs() - levelStartTick_) / 1000.0)) {
        done_ = true;
    }
    return !done_;
}

void Player::OnBonusSale(TBonusGame& sale) {
    if (sale_.sale != sale.GameNumber || report_.sales.empty()) {
        sale_ = SaleResult{};
        sale_.sale = sale.GameNumber;
        for (int units : sale.Supplies) sale_.units += units;
        for (int units : sale.Stock) sale_.units += units;
        report_.sales.push_back(sale_);
    }
    SaleResult& noted = report_.sales.back();
    noted.bestRound = std::max(noted.bestRound, sale.RoundScoreSum);
    noted.takings = sale.Takings;
    const auto button = [&sale]() -> TButtonRef {
        return sale.Menu ? sale.Menu->FindButton(sale.WindowButton) : nullptr;
    };
    switch (sale.state) {
        case TBonusGame::StateRoundStart:
        case TBonusGame::StateResult:
            // The window's button once it has landed and, after a round, counted up.
            if (sale.WindowAtRest && (sale.state == TBonusGame::StateRoundStart || sale.CountedUp))
                ClickButton(button());
            break;
        case TBonusGame::StatePlaying:
            // A quick seller: each buyer served a moment after it reaches the counter,
            // a press at a time.
            if (ticks_ - lastSalePress_ < 3) break;
            for (int p = 0; p < TBonusGame::kPlaces; ++p) {
                const TBonusBuyer& b = sale.Buyers[size_t(p)];
                if (!sale.PlaceTaken[size_t(p)] || b.state != TBonusBuyer::Waiting ||
                    b.counter < kSaleReactionTicks)
                    continue;
                float x = 0, y = 0;
                sale.BallCentre(p, x, y);
                Press(static_cast<int>(x), static_cast<int>(y), 1);
                lastSalePress_ = ticks_;
                break;
            }
            break;
        default:
            break;
    }
}

void Player::OnLevelScreen() {
    TFarmplay& farm = *Farm();
    if (Tutorial && Tutorial->Active && Tutorial->CurrentMessage &&
        (report_.tutorialSteps.empty() ||
         report_.tutorialSteps.back() != Tutorial->CurrentMessageIndex))
        report_.tutorialSteps.push_back(Tutorial->CurrentMessageIndex);
    const int state = farm.dizeState;
    const String levelNo = gameplay->ScreenList ? gameplay->ScreenList->GetCurrentLevelNo() : u"";
    if ((state == TFarmplay::dizeStateBeforeLevel || state == TFarmplay::dizeStatePlaying) &&
        levelNo != levelNo_ && gameplay->gameState == TGamePlay::GameStatePlaying) {
        levelNo_ = levelNo;
        LevelStarts();
        lastState_ = -1;
    }
    if (state != lastState_) {
        lastState_ = state;
        windowRest_ = 0;
        if (state == TFarmplay::dizeStatePlaying && level_ && levelStartTick_ == 0) {
            // The level's file is read by now: its clock and limit are the ones shown.
            levelStartTick_ = clock_->MilliSecs();
            // The game's one generator starts each level's play from the seed and the
            // level alone, so what happens in a level does not hang on every random draw
            // of the levels played before it in the same run (a better move at 2.1 would
            // otherwise reshuffle the whole later campaign), and a kept game continued
            // plays its level as the full run did.
            SeedGenerator(LevelSeed(options_.seed, gameType_, level_->level));
            level_->timed = hud::LevelHasClock();
            level_->limitSeconds = TPlayShell::Level().TimeLimit();
            level_->payment = TPlayShell::Level().PaymentScore();
            level_->workSeconds = 0;
            for (const auto& [code, count] : Wanted())
                level_->workSeconds += count * res::QuestUnitSeconds(code);
        } else if (state == TFarmplay::dizeStatePlaying && !level_ && levelStartTick_ == 0 &&
                   TGameProgress::RunningGameType() == 3) {
            // Free mode has no levels: its play starts as its start window closes.
            levelStartTick_ = clock_->MilliSecs();
        }
        if (state == TFarmplay::dizeStateAfterLevel) LevelEnds(true);
        if (state == TFarmplay::dizeStateFailedLevel) LevelEnds(false);
        if (done_) return;
    }
    const bool fading = Game->GameFade && Game->GameFade->Active != 0;
    switch (state) {
        case TFarmplay::dizeStateBeforeLevel:
        case TFarmplay::dizeStateAfterLevel:
        case TFarmplay::dizeStateShowingMessage:
        case TFarmplay::dizeStateCustomerListWindow:
            // A window: its button (Enter) once it has settled and been read.
            if (!fading && ++windowRest_ == 400 && !TutorialStartsLevel()) Key(13);
            if (windowRest_ > 1200) windowRest_ = 0;
            break;
        case TFarmplay::dizeStatePlaying:
        case TFarmplay::dizeStateShop:
        case TFarmplay::dizeStateMovingObjects:
        // The remove tool: choosing a field's crop, and its question.
        case TFarmplay::dizeStateDeleteItem:
        case TFarmplay::dizeStateAskDeleteItem:
            if (!fading) PlayTick();
            break;
        default:
            break;
    }
}

void Player::PrintLastLevel() const {
    if (!options_.verbose || report_.levels.empty()) return;
    fprintf(stderr, "%s", report_.LevelLine(report_.levels.back()).c_str());
}

void Player::NoteMoneyAfter() {
    const TGameProgress* progress = Progress();
    if (progress && !report_.levels.empty() && report_.levels.back().moneyAfter == 0) {
        report_.levels.back().moneyAfter = progress->Score;
        if (report_.levels.back().won) PrintLastLevel();
    }
    if (stopping_) done_ = true;
}

void Player::LevelStarts() {
    // The previous level's money after its payment.
    NoteMoneyAfter();
    if (done_) return;
    const TGameProgress* progress = Progress();
    if (!progress) return;
    LevelResult level;
    level.level =
        std::to_string(progress->CurrentChapter) + "." + std::to_string(progress->CurrentLevel);
    level.timed = hud::LevelHasClock();
    level.limitSeconds = TPlayShell::Level().TimeLimit();
    level.moneyBefore = progress->Score;
    level_ = level;
    const int here = progress->CurrentChapter * 10 + progress->CurrentLevel;
    std::string problem;
    if (!options_.continueFrom.empty() && report_.levels.empty() && here != options_.lastLevel)
        problem = "the kept game began at " + level.level + ", not at the level it is named for";
    else if (options_.atStartWindow)
        problem = options_.atStartWindow(gameType_, here, plat::ToUtf8(Game->ProfilePath));
    if (!problem.empty()) {
        report_.lost = true;
        report_.failure = problem;
        done_ = true;
        return;
    }
    levelStartTick_ = 0;
    featherWaitSince_ = 0;
    idleNotedAt_ = 0;
    lastChangeMs_ = 0;
    openAtChange_.clear();
    givenBack_ = 0;
    noRoomFor_.clear();
    noRoomSize_.clear();
    roomMade_.reset();
    roomClears_ = 0;
    movesTried_ = 0;
    broomTries_ = 0;
    broomTryAt_.reset();
    eggWaits_ = 0;
    unreachable_.clear();
    feathersAhead_.clear();
    eating_.clear();
    eatenGoods_.clear();
    missedFrom_.clear();
    steppedAside_ = false;
    stepsTried_.clear();
    clicked_ = nullptr;
    seedTries_ = 0;
    plan_.clear();
    wait_ = 0;
}

void Player::NoteServed(bool atEnd) {
    if (!level_ || levelStartTick_ == 0) return;
    const std::string open = OpenOrders();
    const int now = clock_->MilliSecs();
    if (lastChangeMs_ == 0) {
        openAtChange_ = open;
        lastChangeMs_ = now;
        return;
    }
    if (open == openAtChange_ && !atEnd) return;
    const double wait = (now - lastChangeMs_) / 1000.0;
    if (wait > level_->longestWait) {
        level_->longestWait = wait;
        level_->longestWaitFrom = (lastChangeMs_ - levelStartTick_) / 1000.0;
        level_->waitedFor = openAtChange_;
    }
    openAtChange_ = open;
    lastChangeMs_ = now;
}

void Player::LevelEnds(bool won) {
    if (!level_) return;
    NoteServed(true);
    LevelResult level = *level_;
    level_.reset();
    if (const TGameProgress* progress = Progress()) {
        level.level =
            std::to_string(progress->CurrentChapter) + "." + std::to_string(progress->CurrentLevel);
    }
    level.won = won;
    level.playSeconds = levelStartTick_ ? (clock_->MilliSecs() - levelStartTick_) / 1000.0 : 0;
    if (level.timed && level.limitSeconds > 0)
        level.timeLeftShare = static_cast<double>(TPlayShell::Level().GetTimeLeft()) /
                              static_cast<double>(level.limitSeconds);
    if (won && level.timed && Farm()) level.timeBonus = Farm()->CalculateTimeBonus();
    if (!won) {
        std::string reason = level.reason;
        for (const auto& [code, count] : Wanted()) {
            if (!Obtainable(code)) reason += "; nothing on the farm makes " + ProductName(code);
        }
        if (reason.empty())
            reason = level.timed ? "the time ran out" : "the level was not finished";
        level.reason = reason + " with " + OpenOrders() + " still wanted";
        level.moneyAfter = Progress() ? Progress()->Score : 0;
    }
    report_.levels.push_back(level);
    // And what lies between this level and the next (its windows, the map, a comic, the
    // bonus sale, the next level's file laid out) starts from the seed and this level.
    SeedGenerator(LevelSeed(options_.seed, gameType_, level.level + " done"));
    // A won level's line waits for the payment, which comes after the end window.
    if (!won) PrintLastLevel();
    if (!won) {
        report_.lost = true;
        done_ = true;
        return;
    }
    const TGameProgress* progress = Progress();
    const auto last = options_.lastLevelOf.find(gameType_);
    const int lastLevel = last != options_.lastLevelOf.end() ? last->second : options_.lastLevel;
    // After the campaign's last level the run goes on through its closing screens to the
    // title, as a player does: the comic after 8.5 unlocks extra, and the next variant
    // is begun from the title.
    if (progress && progress->CurrentChapter * 10 + progress->CurrentLevel >= lastLevel &&
        lastLevel < kLastLevel) {
        // The run ends where the next entry begins, once the payment has landed.
        stopping_ = true;
    }
}

void Player::PlayTick() {
    if (!level_) return;
    if (level_->timed == false && levelStartTick_ &&
        clock_->MilliSecs() - levelStartTick_ > kRelaxedCapMs) {
        level_->reason = "the player gave up after " + std::to_string(kRelaxedCapMs / 1000) + " s";
        LevelEnds(false);
        return;
    }
    if (ticks_ % 600 == 0) TraceState();
    if (ticks_ % 20 == 0) {
        NoteServed(false);
        NotePeacockMeals();
        NoteIdleOnPeacocks();
    }
    // At work since the last decision: an action under way. A walk alone is not work (a
    // walk given up where it began leaves her where she stood); where she stands counts.
    if (!HeroineIdle() && Farm()->player->playerState != TPlayer::playerStateRunning) busy_ = true;
    if (placeNext_ >= 0) {
        PlaceTick();
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (PressHeld()) return;
    if (!plan_.empty()) {
        Action next = std::move(plan_.front());
        plan_.pop_front();
        next.act();
        wait_ = next.wait;
        return;
    }
    if (FollowTutorial()) return;
    ahead_ = false;
    Decide();
}

static bool Tracing() {
    static const bool on = std::getenv("BWD_BOT_TRACE") != nullptr;
    return on;
}

void Player::Trace(int x, int y, int button) const {
    const TFarmplay* farm = Farm();
    if (!Tracing() || !farm || !farm->map || !level_) return;
    const auto under = farm->map->GetObjectAtScreenPos(x + 1, y + 1, -1, -1, -1);
    fprintf(stderr, "    %s t=%.1f press %d at %d,%d on %d%s\n", level_->level.c_str(),
            levelStartTick_ ? (clock_->MilliSecs() - levelStartTick_) / 1000.0 : 0.0, button, x, y,
            under ? under->objType : 0, ahead_ ? " ahead" : "");
}

void Player::TraceState() const {
    const TFarmplay* farm = Farm();
    if (!Tracing() || !farm || !farm->container || !level_) return;
    std::string bar;
    for (const auto& item : farm->container->items)
        if (item) bar += " " + ProductName(item->contents2) + "/" + std::to_string(item->itemState);
    std::string queue;
    if (farm->player && farm->player->queue)
        for (const auto& item : farm->player->queue->items)
            queue +=
                " " +
                std::to_string(item && item->objectReference ? item->objectReference->objType : 0) +
                "@" + std::to_string(item ? item->sx : 0) + "," +
                std::to_string(item ? item->sy : 0);
    if (farm->player)
        queue += " she " + std::to_string(static_cast<int>(farm->player->sx)) + "," +
                 std::to_string(static_cast<int>(farm->player->sy)) + " path " +
                 std::to_string(farm->player->walkPathNext);
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (object->objType == TMapObject::objTypeFeather)
            queue += " feather@" + std::to_string(static_cast<int>(object->mx)) + "," +
                     std::to_string(static_cast<int>(object->my)) +
                     (AimAt(object) ? "" : " unaimable");
        if (const auto* cow = dynamic_cast<const TCow*>(object.get()))
            queue += " cow " + std::to_string(cow->animalState) + " wheat " +
                     std::to_string(cow->supplyWheat) + "+" + std::to_string(cow->currentlyEaten) +
                     " cans " + std::to_string(object->finishedSupply) +
                     (AimAt(object) ? "" : " unaimable");
        if (const auto* hen = dynamic_cast<const TChicken*>(object.get()))
            queue += " hen " + std::to_string(hen->animalState) + " corn " +
                     std::to_string(hen->supplyCorn) + "+" + std::to_string(hen->currentlyEaten) +
                     " eggs " + std::to_string(object->finishedSupply) +
                     (AimAt(object) ? "" : " unaimable");
        if (const auto* soil = dynamic_cast<const TSoil*>(object.get())) {
            // A growing crop shows how far it is and its water: a field that stops growing
            // for want of water or under a rodent tells itself apart.
            queue += " field " + ProductName(TSoil::ProductOfPlant(soil->plant));
            if (soil->growth && soil->growth->GetRatio() >= 1.0f) {
                queue += "!";
            } else if (soil->growth && soil->plant != TSoil::plantNone) {
                queue +=
                    " " + std::to_string(static_cast<int>(soil->growth->GetRatio() * 100)) + "%";
                if (soil->waterLevel)
                    queue +=
                        "w" + std::to_string(static_cast<int>(soil->waterLevel->GetRatio() * 100));
                if (soil->Rodent()) queue += "r";
            }
        }
        if (const auto* peacock = dynamic_cast<const TPeacock*>(object.get()))
            queue += " peacock " + std::to_string(peacock->animalState) + "@" +
                     std::to_string(static_cast<int>(object->sx)) + "," +
                     std::to_string(static_cast<int>(object->sy)) + " goal " +
                     std::to_string(static_cast<int>(peacock->goalx)) + "," +
                     std::to_string(static_cast<int>(peacock->goaly)) + " path " +
                     std::to_string(peacock->walkPathNext) +
                     (farm->map->IsCrash(peacock->FootX(), peacock->FootY()) ? " feet in the mask"
                                                                             : "") +
                     (AimAt(object) ? "" : " unaimable");
        for (const MakerKind& kind : kMakerKinds) {
            if (object->objType != kind.objType) continue;
            auto& maker = static_cast<TMaker&>(*object);
            queue += std::string(" ") + kind.name + " " + std::to_string(maker.makerState) +
                     " powder " + std::to_string(maker.PowderEmpty() == 1 ? 0 : 1) + " has";
            for (const auto& [input, stock] : kind.inputs(maker))
                queue += " " + ProductName(input) + std::to_string(*stock);
            queue += " done " + std::to_string(object->finishedSupply) +
                     (AimAt(object) ? "" : " unaimable");
        }
    }
    if (farm->player && farm->player->walkPath && farm->player->walkPathObj &&
        farm->player->walkPathNext >= 0) {
        const auto& link =
            (*farm->player->walkPath)[static_cast<size_t>(farm->player->walkPathNext)];
        queue += " anchor " + std::to_string(farm->player->walkPathObj->sx + link->Value()->x) +
                 "," + std::to_string(farm->player->walkPathObj->sy + link->Value()->y) + " obj " +
                 std::to_string(farm->player->walkPathObj->objType) + " feetdy " +
                 std::to_string(farm->player->collisionModifyY);
    }
    for (const auto& [object, until] : unreachable_)
        if (clock_->MilliSecs() < until) queue += " unreachable " + std::to_string(object->objType);
    // Feet in the walk mask leave her no walk at all.
    if (farm->player) {
        const float feetY = farm->player->sy + farm->player->collisionModifyY;
        if (farm->map->IsCrash(farm->player->sx, feetY)) {
            const auto under = farm->map->GetObjectAtScreenPos(static_cast<int>(farm->player->sx),
                                                               static_cast<int>(feetY), -1, -1, -1);
            queue += " feet in the mask on " + std::to_string(under ? under->objType : 0);
            if (under)
                queue += "@" + std::to_string(static_cast<int>(under->mx)) + "," +
                         std::to_string(static_cast<int>(under->my));
        }
    }
    std::string planks;
    for (const auto& [code, count] : OnPlanks())
        planks += " " + std::to_string(count) + " " + ProductName(code);
    queue += " planks" + (planks.empty() ? std::string(" none") : planks);
    fprintf(stderr,
            "    %s t=%.1f farm %d free %d idle %d state %d queue%s settled %d plan %zu money %d "
            "bar%s wanted "
            "%s\n",
            level_->level.c_str(),
            levelStartTick_ ? (clock_->MilliSecs() - levelStartTick_) / 1000.0 : 0.0,
            farm->dizeState, farm->container->GetFreeItem(), HeroineIdle(),
            farm->player ? farm->player->playerState : -1, queue.c_str(), BarSettled(),
            plan_.size(), Progress() ? Progress()->Score : 0, bar.c_str(), OpenOrders().c_str());
}

void Player::Decide() {
    TFarmplay* farm = Farm();
    if (!farm || farm->dizeState != TFarmplay::dizeStatePlaying) return;
    if (!HeroineIdle() || !BarSettled()) {
        // The clicks ahead are not the idle decisions whose refusals tell an object out
        // of her reach.
        const TMapObject* clicked = clicked_;
        ahead_ = true;
        ClickAhead();
        clicked_ = clicked;
        return;
    }
    if (StepAside()) return;
    clicked_ = nullptr;
    Choose();
    // A decision that clicked, taken where she stood idle before the last one.
    if (releaseButton_ != 0 || !plan_.empty()) ++idleClicks_;
}

std::map<int, int> Player::WantedNow(bool& forBarn) const {
    TContainer& bar = *Farm()->container;
    const std::map<int, int> ordered = Wanted();
    std::map<int, int> wanted = ordered;
    AddMakerInputs(wanted);
    // What the bar already carries counts against the orders; the barn is worth a walk
    // for a good that is ordered.
    forBarn = false;
    for (const auto& item : bar.items) {
        if (item && item->contents2 != TItem::contents2Empty) {
            const auto it = ordered.find(item->contents2);
            if (it != ordered.end() && it->second > 0) forBarn = true;
            --wanted[item->contents2];
        }
    }
    if (bar.GetFreeItem() == -1 && !bar.HasBoxWithContents(10) && !bar.HasBoxWithContents(12))
        forBarn = forBarn || bar.HasBoxWithContents(0);
    return wanted;
}

void Player::Choose() {
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    bool forBarn = false;
    std::map<int, int> wanted = WantedNow(forBarn);
    const auto fields = Fields();
    // 1. A ripe crop that is wanted on the planks or as an input, into an empty crate.
    const bool emptyCrate = bar.GetEmptyBox() != -1;
    if (emptyCrate) {
        const std::map<int, int> ordered = Wanted();
        std::map<int, int> needs = ordered;
        AddMakerInputs(needs);
        const Outlook now = LookAhead(bar, *farm->player);
        const auto ripe = RipeWanted(ForHarvest(ordered, needs, OnPlanks(), now), now);
        if (HarvestBeforePeacock(ripe)) return;
        for (const auto& field : ripe)
            if (ClickObject(field)) return;
    }
    // The bar holds all that every order still asks for: the barn ends the level. Water
    // for a field came first, and the level's last wool waited 14 s in the bar while she
    // fetched the bucket for a crop nobody wanted (expert 2.4).
    if (forBarn && BarCompletesOrders()) {
        if (auto barn = FindObject(TMapObject::objTypeBarn); barn && ClickObject(barn)) return;
    }
    if (BuyMissing(wanted)) return;
    // The rest of every order is the feather a watered peacock is about to shed: she
    // waits for it beside the peacock. She walked to the well for a field nobody needed
    // while it fell, and fetched it from across the farm (relaxed 2.5, seeds 1 and 2).
    if (AwaitLastFeathers()) return;
    // Water, then the animals: their products, their care, their purchase.
    if (ChaseRodents()) return;
    if (ServePowder(wanted, bar.HasBoxWithContents(12) != 0, bar.GetFreeItem() != -1, nullptr))
        return;
    // A maker of what the planks ask for, idle for want of an input in the bar, is fed
    // before any watering: the planks' three ice creams were made one after another, and
    // the first waited 15 s with its milk in the bar while she fetched water for a field
    // (extra 8.3, seed 3).
    if (FeedMakers(wanted, true)) return;
    if (Water(wanted)) return;
    // A good the planks' customers ask for goes to them before it feeds an animal or a
    // maker whose product nobody on the planks wants: the customers in line wait until
    // the planks are served, and their pies, milk and eggs had taken the planks' wheat,
    // strawberries and corn for the rest of the level.
    if (forBarn && PlanksFirst()) {
        if (auto barn = FindObject(TMapObject::objTypeBarn); barn && ClickObject(barn)) return;
    }
    if (FeedMakers(wanted)) return;
    if (ServeAnimals(wanted)) return;
    if (ServeMakers(wanted)) return;
    if (MakeRoomForPair()) return;
    // 2. Goods in the bar go to the barn when nothing more can be picked up, but not a
    // lone good whose big one is wanted while the bar has room for its pair: the barn
    // takes every good in the bar, and the cauldron's first good was sold as surplus.
    if (forBarn && !KeepForCauldron()) {
        if (auto barn = FindObject(TMapObject::objTypeBarn); barn && ClickObject(barn)) return;
    }
    // 3. Crates for the harvest.
    if (!emptyCrate && bar.GetFreeItem() != -1) {
        if (auto crates = FindObject(TMapObject::objTypeCrates); crates && ClickObject(crates))
            return;
    }
    // 4. Sow what is wanted and not growing.
    if (PlanSowingWanted(wanted, fields)) return;
    // No field free or to be dug for a wanted crop: one whose crop nothing wants is
    // cleared with the remove tool. A harvest makes no room (the field grows the same crop
    // again until its lives are spent), and flowers cut for room were cut again and again
    // while the wheat of the planks grew on two fields.
    if (CropShort(wanted, fields) && !EmptyField(fields)) {
        std::map<int, int> needs = Wanted();
        AddMakerInputs(needs);
        if (const auto field = ClearableField(needs, LookAhead(bar, *farm->player)))
            PlanClearField(field);
        return;
    }
    SpareForPeacock(wanted, fields, {});
}

namespace {
// Whether a good the planks do not ask for itself goes into one they ask for: its big one,
// or a product made of it (wheat into milk into an ice cream).
bool MadeForPlanks(int code, const std::map<int, int>& planks) {
    static const std::map<int, std::vector<int>> kMadeInto = {
        {TItem::contents2Wheat, {TItem::contents2MilkCan, TItem::contents2Pie}},
        {TItem::contents2Strawberry, {TItem::contents2Pie, TItem::contents2IceCream}},
        {TItem::contents2MilkCan, {TItem::contents2Pie, TItem::contents2IceCream}},
        {TItem::contents2Eggs, {TItem::contents2Pie}},
        {TItem::contents2Corn, {TItem::contents2Eggs}},
        {TItem::contents2Wool, {TItem::contents2Sweater}},
        {TItem::contents2Flower, {TItem::contents2Sweater}}};
    if (CountOf(planks, code + 100) > 0) return true;
    const auto into = kMadeInto.find(code);
    if (into == kMadeInto.end()) return false;
    for (int product : into->second)
        if (CountOf(planks, product) > 0 || MadeForPlanks(product, planks)) return true;
    return false;
}
}  // namespace

std::map<int, int> Player::OpenBeyondBar() const {
    std::map<int, int> open = Wanted();
    for (const auto& item : Farm()->container->items)
        if (item && item->itemState == TItem::itemStateInContainer) --open[item->contents2];
    return open;
}

bool Player::BarCompletesOrders() const {
    const std::map<int, int> open = OpenBeyondBar();
    return std::none_of(open.begin(), open.end(), [](const auto& line) { return line.second > 0; });
}

void Player::NoteIdleOnPeacocks() {
    const int64_t now = clock_->MilliSecs();
    const int64_t since = idleNotedAt_;
    idleNotedAt_ = now;
    if (!level_ || levelStartTick_ == 0 || since == 0 || !HeroineIdle() || !BarSettled()) return;
    const std::map<int, int> open = OpenBeyondBar();
    // Idle while an order wants a crop a peacock ate here: it grows again from the seed.
    bool onPeacocks = std::any_of(eatenGoods_.begin(), eatenGoods_.end(),
                                  [&](int code) { return CountOf(open, code) > 0; });
    // Idle while an order wants a feather none lies shed for: a feather lying on the farm
    // is hers to fetch, and an idle heroine beside it is the player's stall.
    if (!onPeacocks && CountOf(open, TItem::contents2Feather) > 0) {
        onPeacocks = true;
        for (const auto& object : Farm()->map->StoreSnapshot()) {
            if (object->objType == TMapObject::objTypeFeather && !GivenUp(object.get()))
                onPeacocks = false;
        }
    }
    if (onPeacocks) level_->idleOnPeacocks += static_cast<double>(now - since) / 1000.0;
}

bool Player::AwaitLastFeathers() {
    TFarmplay* farm = Farm();
    std::map<int, int> open = OpenBeyondBar();
    const bool onlyFeathers = std::all_of(open.begin(), open.end(), [](const auto& line) {
        return line.first == TItem::contents2Feather || line.second <= 0;
    });
    int coming = 0;
    TMapObjectRef lying;
    int lyingCount = 0;
    if (onlyFeathers && open[TItem::contents2Feather] > 0) {
        for (const auto& object : farm->map->StoreSnapshot()) {
            if (object->objType == TMapObject::objTypeFeather && !GivenUp(object.get()) &&
                AimAt(object)) {
                ++lyingCount;
                if (!lying) lying = object;
            }
            const auto* peacock = dynamic_cast<const TPeacock*>(object.get());
            if (peacock && (peacock->animalState == TAnimal::animalStateWaitingForWater ||
                            peacock->animalState == TPeacock::animalStateShedFeather))
                ++coming;
        }
    }
    // A peacock's shedding takes two seconds after the water's flight: a longer wait is
    // not worth more than the rest of the farm.
    const int64_t now = clock_->MilliSecs();
    if (coming == 0 || lyingCount + coming < open[TItem::contents2Feather] ||
        (featherWaitSince_ != 0 && now - featherWaitSince_ > 4000)) {
        if (coming == 0) featherWaitSince_ = 0;
        return false;
    }
    if (lying && farm->container->GetFreeItem() != -1) {
        if (const auto aim = AimAt(lying)) {
            PlanPointAndClick(aim->first, aim->second);
            clicked_ = lying.get();
            return true;
        }
    }
    if (featherWaitSince_ == 0) featherWaitSince_ = now;
    return true;
}

bool Player::PlanksFirst() const {
    const std::map<int, int> planks = OnPlanks();
    const auto asked = [&](int code) {
        const auto it = planks.find(code);
        return it != planks.end() && it->second > 0;
    };
    const auto forPlanks = [&](int code) { return MadeForPlanks(code, planks); };
    // Only a good that an animal or a maker would take first: the rest goes to the barn
    // in its turn, after more is picked up.
    const std::map<int, int> ordered = Wanted();
    std::map<int, int> needs = ordered;
    AddMakerInputs(needs);
    const auto taken = [&](int code) {
        const auto it = ordered.find(code);
        return needs[code] > (it == ordered.end() ? 0 : it->second);
    };
    for (const auto& item : Farm()->container->items) {
        if (item && item->itemState == TItem::itemStateInContainer && asked(item->contents2) &&
            taken(item->contents2) && !forPlanks(item->contents2))
            return true;
    }
    return false;
}

bool Player::KeepForCauldron() const {
    if (!FindObject(TMapObject::objTypeCaldron)) return false;
    TContainer& bar = *Farm()->container;
    // A full bar keeps nothing, unless a good is still on its way (into a maker, most
    // often): the place it leaves is the pair's. Read while the strawberry flew into the
    // ice-cream maker, the full bar sent the kept ice cream to the barn (expert 7.1, seed
    // 3: the big ice cream waited 185 s).
    const bool moving = std::any_of(bar.items.begin(), bar.items.end(), [](const auto& item) {
        return item && item->itemState == TItem::itemStateFlying;
    });
    if (bar.GetFreeItem() == -1 && bar.GetEmptyBox() == -1 && !moving) return false;
    return !LoneGoodsForCauldron().empty();
}

std::set<int> Player::LoneGoodsForCauldron() const {
    // A big good already brewed and carried is no reason to keep one for the next: with
    // the planks' big feather in the bar she kept its spare feather and stood idle 80 s.
    const std::map<int, int> ordered = Wanted();
    const std::map<int, int> inBar = InBar();
    std::set<int> lone;
    for (const auto& [code, count] : inBar)
        if (count == 1 && CountOf(ordered, code + 100) - CountOf(inBar, code + 100) > 0)
            lone.insert(code);
    return lone;
}

bool Player::MakeRoomForPair() {
    // The bar full of spare goods beside a lone good kept for the cauldron: the barn would
    // take the kept one with them (expert 7.1, seed 3: spare wheat and strawberries filled
    // the bar, the kept ice cream was sold three times and the big one waited 185 s). A
    // spare good goes into the stock of an idle maker or a hungry cow instead.
    TFarmplay* farm = Farm();
    TContainer& bar = *farm->container;
    if (!FindObject(TMapObject::objTypeCaldron) || bar.GetFreeItem() != -1 ||
        bar.GetEmptyBox() != -1)
        return false;
    const std::set<int> kept = LoneGoodsForCauldron();
    if (kept.empty()) return false;
    const std::map<int, int> ordered = Wanted();
    for (const auto& item : bar.items) {
        // Spare only: a good an order asks for goes to the barn in its turn (the planks'
        // wheat went into a cow at normal 8.1, seed 2, and the planks waited 66 s for more).
        if (!item || item->itemState != TItem::itemStateInContainer ||
            kept.count(item->contents2) || CountOf(ordered, item->contents2) > 0)
            continue;
        const int good = item->contents2;
        for (const auto& object : farm->map->StoreSnapshot()) {
            if (const auto* cow = dynamic_cast<const TCow*>(object.get())) {
                if (good == TItem::contents2Wheat && cow->supplyWheat < TAnimal::cowEatReq &&
                    ClickObject(object))
                    return true;
                continue;
            }
            for (const MakerKind& kind : kMakerKinds) {
                if (object->objType != kind.objType ||
                    static_cast<TMaker&>(*object).makerState != TMaker::makerStateIdle)
                    continue;
                for (const auto& [input, stock] : kind.inputs(*object))
                    if (input == good && *stock == 0 && ClickObject(object)) return true;
            }
        }
    }
    return false;
}

bool Player::RoomWhileKept(int product) const {
    // While the bar keeps a lone good for the cauldron, its other places go only to a good
    // that the planks ask for, an animal eats, a maker lacks now, or the pair itself: the
    // sweater maker's spare flowers filled the bar, and the barn took the kept sweater with
    // them again and again; the sweaters and wool of the customers in line did the same
    // to the kept pie.
    if (!KeepForCauldron()) return true;
    if (product == TItem::contents2Wheat || product == TItem::contents2Corn) return true;
    const std::map<int, int> planks = OnPlanks();
    if (const auto it = planks.find(product); it != planks.end() && it->second > 0) return true;
    const std::map<int, int> inBar = InBar();
    if (const auto it = inBar.find(product); it != inBar.end() && it->second == 1) return true;
    for (const MakerKind& kind : kMakerKinds)
        for (const auto& object : Farm()->map->StoreSnapshot())
            if (object->objType == kind.objType)
                for (const auto& [input, stock] : kind.inputs(*object))
                    if (input == product && *stock <= 0) return true;
    return false;
}

std::vector<std::shared_ptr<TSoil>> Player::RipeWanted(const std::map<int, int>& wanted,
                                                       const Outlook& outlook) const {
    std::map<int, int> left = wanted;
    std::vector<std::shared_ptr<TSoil>> out;
    // A crop wanted only for the cauldron's big good is picked two at a time: a lone one
    // waits in the bar for its pair, and a full bar goes to the barn, which takes it too.
    std::map<int, int> ripe, inBar = InBar();
    for (const auto& field : Fields())
        if (field->plant != TSoil::plantNone && field->growth &&
            field->growth->GetRatio() >= 1.0f && !field->Rodent())
            ++ripe[TSoil::ProductOfPlant(field->plant)];
    const std::map<int, int> ordered = Wanted();
    const bool caldron = FindObject(TMapObject::objTypeCaldron) != nullptr;
    const auto forBigOnly = [&](int code) {
        const auto big = ordered.find(code + 100);
        const auto want = wanted.find(code);
        if (!caldron || big == ordered.end() || big->second - inBar[code + 100] <= 0 ||
            want == wanted.end())
            return false;
        return want->second <= TCaldron::caldronReq * (big->second - inBar[code + 100]) &&
               inBar[code] % 2 == 0 && ripe[code] < 2;
    };
    const bool keeping = KeepForCauldron();
    for (const auto& field : Fields()) {
        if (field->plant == TSoil::plantNone || !field->growth ||
            field->growth->GetRatio() < 1.0f || field->Rodent() ||
            outlook.queued.count(field.get()) || GivenUp(field.get()) ||
            forBigOnly(TSoil::ProductOfPlant(field->plant)) ||
            (keeping && !RoomWhileKept(TSoil::ProductOfPlant(field->plant))))
            continue;
        int& owed = left[TSoil::ProductOfPlant(field->plant)];
        if (owed <= 0) continue;
        --owed;
        out.push_back(field);
    }
    // What the planks ask for first, then what goes into their products, then the rest;
    // by the fields' order within each. Picked in the fields' order alone, the planks'
    // wheat, and the cows' wheat for their milk, grew ripe behind the strawberries and corn
    // of the first rows for 150 s (normal 8.5, seed 1).
    const std::map<int, int> planks = OnPlanks();
    const auto rank = [&](const std::shared_ptr<TSoil>& field) {
        const int code = TSoil::ProductOfPlant(field->plant);
        if (CountOf(planks, code) > 0) return 0;
        return MadeForPlanks(code, planks) ? 1 : 2;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return out;
}

bool Player::PlanPickUpAhead(std::map<int, int>& wanted, const Outlook& outlook) {
    TFarmplay* farm = Farm();
    // A feather clicked ahead in vain is left to the idle decisions, which tell a walk
    // that was refused from one place from an object out of reach: given up at each look
    // ahead, it stayed given up for good, and she stood idle beside it with the planks'
    // last feather wanted. Once more ahead, before anything else, only where she now
    // stands beside it: a detour refused on the way sets her down at the feather's walk
    // point without picking it up, and from there she turned to the next tasks while the
    // planks' last feather lay at her feet for 24 s (expert 2.4).
    if (wanted[TItem::contents2Feather] > 0) {
        const TPlayer& heroine = *farm->player;
        for (auto& [before, tries] : feathersAhead_) {
            const TMapObjectRef feather = before.lock();
            if (!feather || tries >= 2 || outlook.queued.count(feather.get()) ||
                GivenUp(feather.get()))
                continue;
            const float near =
                std::hypot(feather->harvestX - heroine.sx,
                           feather->harvestY - heroine.sy - TPlayer::collisionModifyY);
            if (near > kBesideFeather) continue;
            if (const auto aim = AimAt(feather)) {
                ++tries;
                PlanPointAndClick(aim->first, aim->second);
                return true;
            }
        }
    }
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (outlook.queued.count(object.get()) || GivenUp(object.get())) continue;
        if (object->objType == TMapObject::objTypeFeather) {
            if (wanted[TItem::contents2Feather] <= 0) continue;
            const bool triedBefore =
                std::any_of(feathersAhead_.begin(), feathersAhead_.end(),
                            [&](const auto& tried) { return tried.first.lock() == object; });
            if (triedBefore) continue;
            if (const auto aim = AimAt(object)) {
                feathersAhead_.emplace_back(object, 1);
                PlanPointAndClick(aim->first, aim->second);
                return true;
            }
            continue;
        }
        int product = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        if (const auto* animal = dynamic_cast<const TAnimal*>(object.get())) {
            if (object->objType == TMapObject::objTypeSheep) product = TItem::contents2Wool;
            if (object->objType == TMapObject::objTypeCow) product = TItem::contents2MilkCan;
            left = animal->FSX, top = animal->FSY, right = animal->FSW, bottom = animal->FSH;
            if (product == TItem::contents2Wool && wanted[product] > 0 &&
                object->finishedSupply <= 0 &&
                animal->animalState == TAnimal::animalStateReadyForShave &&
                RoomWhileKept(product) && ClickObject(object))
                return true;
        } else if (const auto* maker = dynamic_cast<const TMaker*>(object.get())) {
            for (const MakerKind& kind : kMakerKinds)
                if (kind.objType == object->objType) product = kind.product;
            left = maker->FSX, top = maker->FSY, right = maker->FSW, bottom = maker->FSH;
        }
        if (product == 0 || wanted[product] <= 0 || object->finishedSupply <= 0) continue;
        if (PlanCollect(left, top, right, bottom, *object)) return true;
    }
    return false;
}

std::map<int, int> Player::ForHarvest(const std::map<int, int>& ordered,
                                      const std::map<int, int>& needs,
                                      const std::map<int, int>& planks, const Outlook& outlook) {
    std::map<int, int> harvest;
    const auto of = CountOf;
    for (const auto& [code, count] : needs)
        harvest[code] = of(planks, code) + count - of(ordered, code) - of(outlook.counted, code);
    return harvest;
}

std::map<int, int> Player::ForPickUp() const {
    const TFarmplay* farm = Farm();
    const std::map<int, int> ordered = Wanted();
    std::map<int, int> needs = ordered;
    AddMakerInputs(needs);
    return ForHarvest(ordered, needs, OnPlanks(), LookAhead(*farm->container, *farm->player));
}

void Player::ClickAhead() {
    TFarmplay* farm = Farm();
    if (!farm->player || !farm->container || farm->player->queue->items.empty()) return;
    const TPlayer& heroine = *farm->player;
    // Nothing in the hand: a click now goes to her queue.
    if (heroine.isShowingDigPointer || heroine.isShowingPlantPointer ||
        heroine.isShowingSpellPointer || heroine.isShowingDeletePointer)
        return;
    const Outlook outlook = LookAhead(*farm->container, heroine);
    // One task ahead of the one she heads for at most: a later click is chosen on a
    // fresher farm (a sheep grown woolly meanwhile goes before more crops).
    if (!outlook.certain || outlook.ahead > 1) return;
    if (options_.humanPace && heroine.queue->items.size() >= size_t(kHumanQueue)) return;
    const std::map<int, int> ordered = Wanted();
    std::map<int, int> needs = ordered;
    AddMakerInputs(needs);
    // While eggs are wanted the hen's care is the idle decisions' alone: corn goes into her
    // bowl as it comes, and at the nest she waits for the hen to walk off before she
    // reaches in, where a task clicked ahead would take her away from the nest first. So
    // nothing is clicked ahead on her way to the nest, and while the hen has something for
    // her now (corn for her bowl in the bar, or eggs in her nest) only the sowing is. Else
    // the farm is clicked ahead as in any level: held for the whole of such a level, the
    // clicks ahead left the planks' ripe oranges and strawberries waiting 150 s for her
    // queue to run out, and the melons of three orders growing on one field for 130 s
    // beside an empty one.
    bool eggs = false;
    if (needs[TItem::contents2Eggs] > 0) {
        if (eggWaits_ > 0) return;
        if (const auto coop = FindObject(TMapObject::objTypeChicken)) {
            const auto& hen = static_cast<const TChicken&>(*coop);
            eggs = coop->finishedSupply > 0 ||
                   (hen.supplyCorn < TAnimal::chickenEatReq && InBar()[TItem::contents2Corn] > 0);
        }
    }
    std::map<int, int> wanted = needs;
    for (const auto& [code, count] : outlook.counted) wanted[code] -= count;
    const std::map<int, int> planks = OnPlanks();
    std::map<int, int> harvest = ForHarvest(ordered, needs, planks, outlook);
    const auto ripe = RipeWanted(harvest, outlook);
    const bool bucket = outlook.Count(Place::Bucket) > 0;
    const auto fields = Fields();
    // Powder for a maker that has run out, which stands still until it comes.
    if (!eggs && !outlook.queued.count(FindObject(TMapObject::objTypeMagicPowder).get()) &&
        ServePowder(needs, outlook.Count(Place::Powder) > 0, outlook.Count(Place::Empty) > 0,
                    &outlook.queued))
        return;
    // A rodent sitting on a field of a wanted crop: the broom from its stand now, and the
    // field swept once she is idle with it. Swept only by the idle decisions, a rodent sat
    // 27 s on the hen's corn while she worked through her clicks ahead and ate it, and the
    // level's last egg waited 52 s for corn sown again (normal 5.5, seed 2).
    if (!eggs && outlook.Count(Place::Empty) > 0 && outlook.Count(Place::Broom) == 0 &&
        !farm->container->HasBoxWithContents(11)) {
        const auto stand = FindObject(TMapObject::objTypeBroom);
        const bool rodentOnWanted =
            std::any_of(fields.begin(), fields.end(), [&](const auto& field) {
                const auto rodent = field->Rodent();
                return rodent && rodent->rodentState == TRodent::rodentStateIdle &&
                       !field->broomAnim && field->plant != TSoil::plantNone &&
                       needs[TSoil::ProductOfPlant(field->plant)] > 0;
            });
        if (stand && rodentOnWanted && !GivenUp(stand.get()) &&
            !outlook.queued.count(stand.get()) && ClickObject(stand))
            return;
    }
    // A ripe wanted field a peacock walks to, before the peacock eats its harvest.
    if (!eggs && !bucket && outlook.Count(Place::Crate) > 0 && HarvestBeforePeacock(ripe)) return;
    // 1. Products that wait for her first, since their animal or maker starts the next
    // one only then: feathers lying about, a product on an animal's or a maker's plank,
    // a woolly sheep to shear, each into an empty place.
    if (!eggs && outlook.Count(Place::Empty) > 0 && PlanPickUpAhead(harvest, outlook)) return;
    // 2. A ripe wanted crop into a crate that will be empty (a bucket in the bar would
    // water the field instead).
    if (!eggs && !bucket && outlook.Count(Place::Crate) > 0 && !ripe.empty()) {
        ClickObject(ripe.front());
        return;
    }
    const Product* need = CropShort(wanted, fields);
    const bool digging = std::any_of(fields.begin(), fields.end(),
                                     [](const auto& field) { return field->DigActive(); });
    // 3. Crates for the ripe crops that no crate waits for, while the bar has room
    // beside its goods and tools.
    const int crates = outlook.Count(Place::Crate);
    if (!eggs && !bucket && crates < static_cast<int>(ripe.size()) &&
        outlook.Count(Place::Empty) > 0) {
        if (auto stack = FindObject(TMapObject::objTypeCrates); stack && ClickObject(stack)) return;
    }
    // 4. The goods to the barn once no more can be picked up on the way, when every one
    // is ordered and none is wanted for an animal or a maker.
    // After an animal's product she decides at the farm as it then stands: a thirsty
    // peacock or a woolly sheep goes before the walk to the barn with one good.
    const bool full = outlook.Count(Place::Crate) + outlook.Count(Place::Empty) == 0;
    if (!eggs && outlook.CarriesGoods() && outlook.last &&
        (full || outlook.last->objType == TMapObject::objTypeSoil) &&
        (ripe.empty() || bucket || full)) {
        bool forBarn = true;
        for (const Place& place : outlook.places) {
            if (place.kind != Place::Good) continue;
            const auto it = ordered.find(place.product), onPlank = planks.find(place.product);
            const int asked = it == ordered.end() ? 0 : it->second;
            if (onPlank == planks.end() || onPlank->second <= 0 || needs[place.product] > asked)
                forBarn = false;
        }
        if (forBarn) {
            if (auto barn = FindObject(TMapObject::objTypeBarn); barn && ClickObject(barn)) return;
        }
    }
    // 5. A seed into an empty field for the crop most short of fields, from the bag; a
    // field dug for it when none is empty or being dug, or one made free.
    if (need) {
        const TGameProgress* progress = Progress();
        if (!progress) return;
        // An empty bag is bought now, while she is still at work: the shop holds the farm
        // still, so the visit costs her no time, and the field no longer waits until her
        // queue runs out (at 4.4 the first strawberry waited about 120 s for its seeds).
        if (progress->numCrops[static_cast<size_t>(need->plant)] <= 0) {
            PlanBuySeeds(*need);
            return;
        }
        if (const auto empty = EmptyField(fields)) {
            PlanSowing(empty, *need);
            return;
        }
        if (digging) return;
        if (fields.size() < 3 + std::size(kFieldPlaces) && PlanDigField()) return;
        // Every field taken: one whose crop nothing wants is cleared now, so that the
        // sowing does not wait for her queue to run out (at 7.4 the pies' strawberries
        // were sown only after 170 s, every field ripe with flowers, corn and melons
        // nobody asked for).
        if (const auto field = ClearableField(needs, outlook)) PlanClearField(field);
        return;
    }
    if (!digging) SpareForPeacock(wanted, fields, outlook.queued);
}

std::shared_ptr<TSoil> Player::EmptyField(const std::vector<std::shared_ptr<TSoil>>& fields) const {
    for (const auto& field : fields) {
        const bool sowing = Sowing(*field);
        const bool forRoom = roomMade_ && roomMade_->Covers(static_cast<int>(field->mx),
                                                            static_cast<int>(field->my));
        if (field->plant == TSoil::plantNone && !field->DigActive() && !sowing &&
            !field->Rodent() && !forRoom)
            return field;
    }
    return nullptr;
}

const Product* Player::CropShort(const std::map<int, int>& wanted,
                                 const std::vector<std::shared_ptr<TSoil>>& fields) {
    std::map<int, int> growing;
    for (const auto& field : fields)
        if (field->plant != TSoil::plantNone) ++growing[TSoil::ProductOfPlant(field->plant)];
    const Product* need = nullptr;
    int needScore = 0;
    bool needNowhere = false;
    for (const auto& [code, count] : wanted) {
        const Product* crop = CropOfProduct(code);
        if (!crop || count <= 0) continue;
        // Fields a crop should have: one per unit still wanted, up to kMostFieldsPerCrop.
        // A wanted crop that grows nowhere goes first: the cows' wheat for a long line of
        // milk orders took every field, and the hen's one portion of corn, which the pies
        // waited for, never came.
        const int short_ = std::min(count, kMostFieldsPerCrop) - growing[code];
        const bool nowhere = growing[code] == 0;
        if (short_ <= 0 || (needNowhere && !nowhere)) continue;
        if ((nowhere && !needNowhere) || short_ > needScore) {
            needScore = short_;
            need = crop;
            needNowhere = nowhere;
        }
    }
    return need;
}

bool Player::PlanSowingWanted(const std::map<int, int>& wanted,
                              const std::vector<std::shared_ptr<TSoil>>& fields) {
    const Product* need = CropShort(wanted, fields);
    if (!need) return false;
    if (const auto empty = EmptyField(fields)) return PlanSowing(empty, *need);
    return fields.size() < 3 + std::size(kFieldPlaces) && PlanDigField();
}

std::shared_ptr<TSoil> Player::PeacockMeal(const TPeacock& peacock) const {
    const TFarmplay* farm = Farm();
    if (!farm || !farm->map) return nullptr;
    // Its goal is the foot point it eats at, and it eats the field under its feet.
    float x = peacock.goalx, y = peacock.goaly;
    if (peacock.animalState == TPeacock::animalStateEat) {
        x = peacock.FootX();
        y = peacock.FootY();
    } else if (peacock.animalState != TPeacock::animalStateWalkToPlant) {
        return nullptr;
    }
    auto field = std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtScreenPos(
        static_cast<int>(x), static_cast<int>(y), TMapObject::objTypeSoil, -1, -1));
    return field && field->plant != TSoil::plantNone ? field : nullptr;
}

std::vector<std::shared_ptr<TSoil>> Player::PeacocksMeals() const {
    std::vector<std::shared_ptr<TSoil>> meals;
    for (const auto& object : Peacocks())
        if (auto field = PeacockMeal(static_cast<const TPeacock&>(*object))) meals.push_back(field);
    return meals;
}

std::vector<TMapObjectRef> Player::Peacocks() const {
    std::vector<TMapObjectRef> peacocks;
    const TFarmplay* farm = Farm();
    if (!farm || !farm->map) return peacocks;
    for (const auto& object : farm->map->StoreSnapshot())
        if (object->objType == TMapObject::objTypePeacock &&
            dynamic_cast<const TPeacock*>(object.get()))
            peacocks.push_back(object);
    return peacocks;
}

bool Player::Spared(const TSoil& field, int want,
                    const std::vector<std::shared_ptr<TSoil>>& fields) {
    const auto others = std::count_if(fields.begin(), fields.end(), [&](const auto& other) {
        return other.get() != &field && other->plant == field.plant;
    });
    return others >= std::min(want, kMostFieldsPerCrop);
}

void Player::NotePeacockMeals() {
    if (!level_ || levelStartTick_ == 0) return;
    std::map<int, int> needs = Wanted();
    AddMakerInputs(needs);
    const auto fields = Fields();
    for (const auto& object : Peacocks()) {
        const auto& peacock = static_cast<const TPeacock&>(*object);
        if (peacock.animalState != TPeacock::animalStateEat) {
            eating_.erase(object.get());
            continue;
        }
        if (!eating_.insert(object.get()).second) continue;
        const auto field = PeacockMeal(peacock);
        const int want = field ? CountOf(needs, TSoil::ProductOfPlant(field->plant)) : 0;
        if (want <= 0) continue;
        eatenGoods_.insert(TSoil::ProductOfPlant(field->plant));
        ++level_->wantedEaten;
        if (!Spared(*field, want, fields)) ++level_->wantedEatenUnspared;
    }
}

bool Player::HarvestBeforePeacock(const std::vector<std::shared_ptr<TSoil>>& ripe) {
    // A peacock that arrives at a field where a click of hers waits walks on to another,
    // and one that eats it takes the harvest: the field starts again from the seed.
    for (const auto& field : PeacocksMeals())
        if (std::find(ripe.begin(), ripe.end(), field) != ripe.end() && ClickObject(field)) {
            if (Tracing()) fprintf(stderr, "    %s peacock: harvest\n", level_->level.c_str());
            return true;
        }
    return false;
}

bool Player::SpareForPeacock(const std::map<int, int>& wanted,
                             const std::vector<std::shared_ptr<TSoil>>& fields,
                             const std::set<const TMapObject*>& queued) {
    // A growing field takes a click only with the bucket in the bar, so nothing keeps a
    // peacock off it: with the crop's one field eaten the orders waited for its whole
    // growth again (normal 3.5, seed 1: the only corn eaten about 70 % grown, 88 s
    // played against 53 and 58, two fields empty all level). A careful player who sees
    // the peacock set off for it sows the crop once more where a field lies empty.
    for (const auto& field : PeacocksMeals()) {
        if (queued.count(field.get())) continue;
        const int code = TSoil::ProductOfPlant(field->plant);
        const int want = CountOf(wanted, code);
        const Product* crop = CropOfProduct(code);
        if (want <= 0 || !crop) continue;
        if (Spared(*field, want, fields)) continue;
        const auto empty = EmptyField(fields);
        if (Tracing() && empty)
            fprintf(stderr, "    %s peacock: spare %s\n", level_->level.c_str(), crop->name);
        return empty && PlanSowing(empty, *crop);
    }
    return false;
}

}  // namespace play

using play::Player;

const char* VariantName(int gameType) {
    switch (gameType) {
        case 0:
            return "relaxed";
        case 1:
            return "normal";
        case 2:
            return "expert";
        case 4:
            return "extra";
        default:
            return "free";
    }
}

std::string RunReport::LevelLine(const LevelResult& level) const {
    std::ostringstream out;
    char share[32] = "-";
    if (level.timed) snprintf(share, sizeof share, "%.0f %%", level.timeLeftShare * 100);
    out << "  " << variant << " " << level.level << ": " << (level.won ? "won" : "LOST")
        << ", time left " << share << " of " << level.limitSeconds << " s, work "
        << level.workSeconds << " s, played " << static_cast<int>(level.playSeconds) << " s, bonus "
        << level.timeBonus << " of payment " << level.payment << ", money " << level.moneyBefore
        << " -> " << level.moneyAfter;
    if (!level.bought.empty()) {
        out << ", bought";
        for (const auto& b : level.bought) out << " " << b;
    }
    // The game's chance: wanted crops the peacocks ate.
    if (level.wantedEaten > 0)
        out << "; peacocks ate " << level.wantedEaten << " wanted, " << level.wantedEatenUnspared
            << " unspared";
    // The game's chance again: the time she stood idle for a feather no peacock had shed.
    if (level.idleOnPeacocks >= 1)
        out << "; idle on peacocks " << static_cast<int>(level.idleOnPeacocks) << " s";
    // Where the player waited longest: what a stall of the player shows first.
    if (level.longestWait >= 1 && !level.waitedFor.empty())
        out << "; waited " << static_cast<int>(level.longestWait) << " s from "
            << static_cast<int>(level.longestWaitFrom) << " s for " << level.waitedFor;
    if (!level.won) out << " (" << level.reason << ")";
    out << "\n";
    return out.str();
}

std::string RunReport::Text() const {
    std::ostringstream out;
    out << variant << " (seed " << seed << "):\n";
    for (const auto& level : levels) out << LevelLine(level);
    for (const auto& sale : sales) {
        out << "  bonus sale " << sale.sale << ": " << sale.units << " units, takings "
            << sale.takings << ", best round " << sale.bestRound << "\n";
    }
    if (lost && !failure.empty()) out << "  stopped: " << failure << "\n";
    return out.str();
}

double RunReport::LeastMargin() const {
    double least = 1;
    for (const auto& level : levels)
        if (level.won && level.timed) least = std::min(least, level.timeLeftShare);
    return least;
}

std::vector<RunReport> PlayCampaigns(const RunOptions& options) {
    return Player(options).Run();
}

RunReport PlayCampaign(const RunOptions& options, int gameType) {
    RunOptions one = options;
    one.gameTypes = {gameType};
    return PlayCampaigns(one).front();
}

}  // namespace bot
