#include "tests/soak/soak.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <typeinfo>

#include "campaign/customer_list_window.h"
#include "campaign/dize_shop.h"
#include "campaign/game_gui.h"
#include "campaign/game_menu.h"
#include "campaign/game_play.h"
#include "campaign/level_complete_window.h"
#include "campaign/level_failed_window.h"
#include "campaign/level_messages.h"
#include "campaign/level_start_window.h"
#include "campaign/message_window.h"
#include "campaign/spell_book.h"
#include "campaign/tutorial.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/magic_admin.h"
#include "dize/play_shell.h"
#include "dize/side_quest.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/widgets/list_box.h"
#include "frontend/game_screen.h"
#include "frontend/options_window.h"
#include "frontend/startup.h"
#include "frontend/tips_window.h"
#include "frontend/title_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/input/input.h"
#include "platform/io/save.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "studio/qb_player_manager.h"
#include "tests/bot/game_files.h"
#include "tests/startup/startup_fixture.h"
#include "tests/support/wave_audio.h"

namespace soak {

namespace fs = std::filesystem;

const std::vector<Entry>& Entries() {
    using R = Entry::Reach;
    static const std::vector<Entry> entries{
        {"first-start", "", R::Title, 0},
        {"title", "normal-6.4", R::Title, 0},
        {"level-relaxed", "relaxed-2.1", R::Continue, 0},
        {"level-normal", "normal-6.4", R::Continue, 0},
        {"level-expert", "expert-8.5", R::Continue, 0},
        {"level-tutorial", "", R::NewGame, 1},
        {"level-free", "expert-8.5", R::NewGame, 3},
        // The jump prompt of F10 held on Continue, into entries across the campaign.
        {"warp-early", "normal-6.4", R::Warp, 2},
        {"warp-middle", "expert-8.5", R::Warp, 20},
        {"warp-late", "expert-8.5", R::Warp, 44},
        // A bonus sale, whose way on leads through a chapter's map and comic.
        {"warp-bonus", "expert-8.5", R::Warp, 16},
    };
    return entries;
}

const Entry* FindEntry(const std::string& name) {
    for (const Entry& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

namespace {

constexpr const char* kPlayer = "Bot";
// Processor time one tick may take before it counts as a hang.
constexpr auto kTickLimit = std::chrono::milliseconds(1000);
// The same for the start-up's loading frame, which loads every sound and picture.
constexpr auto kStartLimit = std::chrono::milliseconds(20000);
// Ticks a fade (every screen change runs one) may last: far longer than any the game
// runs (a second or two), far shorter than a player waits.
constexpr int kFadeTickLimit = 60 * 200;
// Ticks a screen (or level window) stays before it counts as reached and is pictured:
// long enough for its opening motion to end.
constexpr int kSettledTicks = 250;
// What a recording whose game ended loses at its end, in milliseconds.
constexpr uint32_t kTrimMs = 3000;
// Ticks a frame lasts on a display (5 ms each, a frame at 60 Hz).
constexpr int kTicksPerDrawnFrame = 3;
// Ticks after a start within which the title must be up.
constexpr int kStartTickLimit = 3000;
// The notice of a start that rebuilt the settings file after an unclean end.
constexpr const char* kSettingsRestored = "Default ini file restored!";

// The screens by name: the first whose test holds names the current screen. A screen
// added to the game gets its line here.
struct NamedScreen {
    const char* name;
    std::function<bool(const TScreen*)> is;
};
const std::vector<NamedScreen>& ScreenNames() {
    static const std::vector<NamedScreen> names{
        {"title", [](const TScreen* s) { return s == TitleScreen.get(); }},
        {"level", [](const TScreen* s) { return s == GameScreen.get(); }},
        {"trophy-room", [](const TScreen* s) { return s == TrophyRoomScreen.get(); }},
        {"comic", [](const TScreen* s) { return s == ComicStripScreen.get(); }},
        {"map", [](const TScreen* s) { return s == MapScreen.get(); }},
        {"bonus", [](const TScreen* s) { return s == BonusGameScreen.get(); }},
        {"ranking", [](const TScreen* s) { return s == CompetitionScreen.get(); }},
        {"loading", [](const TScreen* s) { return s == LoadingScreen.get(); }},
    };
    return names;
}

// The per-user folder of a start-up folder (starttest::StartupFolders::PerUser).
fs::path PerUser(const fs::path& root) {
    return root / "home" / "Corvantis Games" / "Bramblewick Deza" / "CorvantisGames";
}

std::string ScreenName(const TScreen* screen) {
    if (!screen) return "none";
    for (const auto& n : ScreenNames())
        if (n.is(screen)) return n.name;
    return typeid(*screen).name();
}

TMenuRef AsMenu(const std::shared_ptr<TScreenMenu>& menu) {
    return std::dynamic_pointer_cast<TMenu>(menu);
}

// What a start of KillAndContinue does in place of the monkey.
struct Plan {
    Kill kill;
    // false: the run that is killed; true: the fresh start that continues the game.
    bool resume;
    // The killed run's end of a pipe: one byte once it waits for its kill.
    int ready = -1;
};

// One stretch of play in this process, from a start to the game's end or the budget's.
class Start {
public:
    Start(const Entry& entry, const Options& opts, int start, int budget, const fs::path& root,
          const Plan* plan = nullptr)
        : entry_(entry), opts_(opts), start_(start), budget_(budget), root_(root), plan_(plan) {
        rng_.seed(uint32_t(opts.seed) * 2654435761u + uint32_t(start) * 40503u);
    }

    // Writes the outcome lines to `out`; the exit code says whether the game ended.
    int Run(std::ostream& out) {
        try {
            Setup();
            if (!failure_.empty()) return Report(out, false);
            if (plan_) {
                if (plan_->resume)
                    Resume(out);
                else
                    BeKilled(out);
                return Report(out, false);
            }
            if (start_ == 0 && !Reach()) return Report(out, false);
            if (start_ == 0 && opts_.tour) Tour();
            while (failure_.empty() && ticks_ < budget_ && !ended_) {
                Monkey();
                Frame();
            }
        } catch (const ProgramEnd&) {
            Fail("the program ended on its fatal error path" + Told());
        } catch (const plat::ThrownObject& e) {
            Fail("uncaught game error: " + plat::ToUtf8(e.ToString()));
        } catch (const std::exception& e) {
            Fail(std::string("uncaught exception: ") + e.what());
        }
        return Report(out, ended_);
    }

private:
    // --- Start-up, as the scripted player and the replay start the program.
    void Setup() {
        starttest::FreshProcessState();
        const bool drawn = !opts_.shots.empty();
        if (drawn) {
            bwdtest::UseWaveFileAudio(root_);
            plat::InstallPlatform(plat::Backend::Real);
            plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        } else {
            plat::InstallPlatform(plat::Backend::Null);
        }
        plat::Platform().dataPrefix = starttest::kShare.string() + "/";
        // The first start's clock is the replay's, so that its recorded input plays back.
        clock_ = &plat::InstallFakeClock(uint32_t(1000 + 7919 * opts_.seed + 104729 * start_));
        clock_->SetLocalNow({2026, 3, 5, 9, 7, 3});
        if (start_ == 0 && *entry_.kept) {
            const auto game = bot::ParseKeptGame(entry_.kept);
            const std::string laid =
                game ? bot::LayKeptGame((bot::KeptGamesFolder() / entry_.kept).string(),
                                        PerUser(root_) / "profiles", kPlayer, game->gameType)
                     : "no kept game";
            if (!laid.empty()) return Fail("the kept game was not laid: " + laid);
        }
        if (start_ == 0 && !opts_.events.empty()) {
            events_.open(opts_.events);
            plat::Platform().inputTrace = [this](int kind, int data, int x, int y) {
                events_ << plat::MilliSecs() << ' ' << kind << ' ' << data << ' ' << x << ' ' << y
                        << '\n';
            };
        }
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        // A restart loads the saved profile on its way to the title: it must say nothing.
        for (int i = 0; i < kStartTickLimit && !OnTitle() && failure_.empty() && !ended_; ++i)
            Frame();
        if (failure_.empty() && !OnTitle()) Fail("the title did not come up after a start");
        if (failure_.empty() && !Told().empty()) Fail("the start said something" + Told());
    }

    // --- The loop.
    plat::Input& In() { return *plat::Platform().input; }
    void Push(plat::EventId id, int data, int x = 0, int y = 0) {
        if (trace_)
            std::cerr << "soak: tick " << ticks_ << " push " << int(id) << ' ' << data << ' ' << x
                      << ' ' << y << "\n";
        In().PushEvent(plat::Event{id, data, x, y});
    }
    // The processor time the game's thread has used: a tick's share of it does not grow
    // with the load of a busy machine, as its wall time does, nor with the number of
    // cores, as the whole process's does (the start-up decodes its files on a worker a
    // core). A worker that never finishes stops the main thread's wait, which the test's
    // own time limit catches.
    static std::chrono::nanoseconds ProcessorTime() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    void Frame() {
        const auto began = ProcessorTime();
        const int fullScreenBefore = Game ? Game->FullScreen : 0;
        const TScreen* before = Game ? Game->CurrentTScreen.get() : nullptr;
        clock_->Advance(5);
        const int r = Game->MainLogicLoop();
        if (r == -1) {
            endMs_ = plat::MilliSecs();
            // The game ends as the program ends it: the profile saved, everything shut.
            starttest::EndProgram();
            ended_ = true;
            return;
        }
        // On a display the program draws a frame about every 16 ms, after three or four
        // ticks; without one every tick draws (on the null back end, for next to nothing).
        if (opts_.shots.empty() || ticks_ % kTicksPerDrawnFrame == 0) Game->ScreenDraw();
        ++ticks_;
        const auto took = ProcessorTime() - began;
        // The loading screen loads the whole catalogue in its one frame, a screen that
        // becomes current loads its pictures in the tick that starts it, and a switch
        // between window and full screen opens the display anew and uploads every
        // picture again.
        const bool loads =
            !title_ || Game->CurrentTScreen.get() != before || Game->FullScreen != fullScreenBefore;
        if (took > (loads ? kStartLimit : kTickLimit))
            Fail("hang: a tick took " +
                 std::to_string(
                     std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
                 " ms");
        title_ = title_ || OnTitle();
        Check();
    }
    bool OnTitle() const { return Game && Game->CurrentTScreen == TitleScreen; }
    static bool Fading() { return Game && Game->GameFade && Game->GameFade->Active != 0; }
    bool FramesUntil(const std::function<bool()>& done, int n) {
        for (int i = 0; i < n && !done() && failure_.empty() && !ended_; ++i) Frame();
        return failure_.empty() && !ended_ && done();
    }

    // --- What must hold after every tick.
    void Check() {
        const TScreen* screen = Game->CurrentTScreen.get();
        const std::string name = ScreenName(screen) + WindowName();
        // A screen counts as reached after standing still, out of any fade, for a while
        // (a screen is mostly entered under the fade that brings it).
        if (Fading()) {
            if (++fadeTicks_ > kFadeTickLimit) Fail("hang: a screen change never completed");
            settled_ = 0;
        } else {
            fadeTicks_ = 0;
            if (name == lastName_) {
                if (++settled_ == kSettledTicks) Seen(name);
            } else {
                settled_ = 0;
            }
        }
        if (trace_ && name != lastName_)
            std::cerr << "soak: tick " << ticks_ << " -> " << name << " (paused " << Game->Paused
                      << ")\n";
        lastName_ = name;
        for (const auto& m : Messages())
            if (m == "Corrupt Save Game" || m == "Error loading save game")
                return Fail("the game said \"" + m + "\"");
        if (screen != GameScreen.get() || !gameplay || !gameplay->farmplay) return;
        const TFarmplay& farm = *gameplay->farmplay;
        if (farm.dizeState < 0 || farm.dizeState > TFarmplay::dizeStateAskDeleteItem)
            return Fail("dizeState " + std::to_string(farm.dizeState));
        if (farm.container) {
            int held = 0;
            for (const auto& item : farm.container->items) held += item ? 1 : 0;
            if (held > TContainer::kSlots)
                return Fail("the carry bar holds " + std::to_string(held));
        }
        if (farm.magic && !(farm.magic->spellPoints >= 0.0f && farm.magic->spellPoints <= 1.0f))
            return Fail("spell points " + std::to_string(farm.magic->spellPoints));
        if (Tutorial) {
            // Steps count from 1 to the script's length; one past it is the tutorial's
            // end, and a game without the tutorial stands at kNoTutorial (or one past).
            const int step = Tutorial->CurrentMessageIndex;
            const int steps = Tutorial->Messages ? int(Tutorial->Messages->Count()) : 0;
            const bool none = step == TTutorial::kNoTutorial || step == TTutorial::kNoTutorial + 1;
            if (!none && (step < 0 || step > std::max(steps, TTutorial::SKIP_MESSAGE_INDEX) + 1))
                return Fail("tutorial step " + std::to_string(step));
        }
        // The side quest's states run from waiting for a letter (0) to a new rank (6).
        if (farm.sideQuest && (farm.sideQuest->questState < 0 || farm.sideQuest->questState > 6))
            return Fail("side-quest state " + std::to_string(farm.sideQuest->questState));
        // A level window open only in the play state it owns.
        struct Owned {
            TPlayShell::Window window;
            int state;
            const char* name;
        };
        static const Owned owned[] = {
            {TPlayShell::Window::Shop, TFarmplay::dizeStateShop, "shop"},
            {TPlayShell::Window::Spellbook, TFarmplay::dizeStateSpellbook, "spell book"},
            {TPlayShell::Window::RoundStart, TFarmplay::dizeStateBeforeLevel, "level start"},
            {TPlayShell::Window::RoundEnd, TFarmplay::dizeStateAfterLevel, "level complete"},
            {TPlayShell::Window::RoundFailed, TFarmplay::dizeStateFailedLevel, "level failed"},
            {TPlayShell::Window::CustomerList, TFarmplay::dizeStateCustomerListWindow,
             "customer list"},
        };
        // A hint's window owns the message state, or lies over the spell book it came with.
        if (LevelMessages && LevelMessages->MessageWindow && LevelMessages->MessageWindow->Active &&
            farm.dizeState != TFarmplay::dizeStateShowingMessage &&
            farm.dizeState != TFarmplay::dizeStateSpellbook)
            return Fail("the message window is open in dizeState " +
                        std::to_string(farm.dizeState));
        // A hint opened over a level window holds the state and hands it back.
        const TMessageWindow* hint =
            LevelMessages && LevelMessages->MessageWindow && LevelMessages->MessageWindow->Active
                ? LevelMessages->MessageWindow.get()
                : nullptr;
        const int owner = hint && farm.dizeState == TFarmplay::dizeStateShowingMessage
                              ? hint->ReplacedState
                              : farm.dizeState;
        for (const Owned& o : owned) {
            TPlayWindow* w = TPlayShell::WindowOf(o.window);
            if (w && w->Active() && owner != o.state)
                return Fail(std::string("the ") + o.name + " window is open in dizeState " +
                            std::to_string(farm.dizeState));
        }
    }
    // The open level window or mode (or the title's dialog), for naming the pictures and
    // the screens reached.
    std::string WindowName() const {
        const bool options = OptionsWindow && OptionsWindow->Active;
        if (Game->CurrentTScreen == TitleScreen) return TitleView(options);
        if (Game->CurrentTScreen != GameScreen || !gameplay || !gameplay->farmplay) return "";
        const bool paused = gameGUI && gameGUI->gameMenu && gameGUI->gameMenu->Active;
        static const char* const states[] = {"",         "-move",     "-shop",     "-start",
                                             "-spells",  "-ask-move", "-complete", "-failed",
                                             "-message", "-orders",   "-delete",   "-ask-delete"};
        static const char* const modes[] = {"-relaxed", "-normal", "-expert", "-free", "-extra"};
        const int mode = TGameProgress::RunningGameType();
        const std::string m = mode >= 0 && mode < 5 ? modes[mode] : "-?";
        const int s = gameplay->farmplay->dizeState;
        if (options) return m + "-options";
        if (TipsWindow && TipsWindow->Active) return m + "-tips";
        if (paused) return m + "-pause";
        return m + (s >= 0 && s < 12 ? states[s] : "-?");
    }
    static std::string TitleView(bool options) {
        const TTitleScreen& t = *TitleScreen;
        if (options) return "-options";
        if (t.PlayerManager && t.PlayerManager->Active) return "-chooser";
        if (t.WarpZoneInput) return "-jump";
        if (t.showEnterName) return "-name";
        if (t.showAskGameType) return "-modes";
        if (t.showAskNewGame) return "-ask-new";
        return "";
    }
    void Seen(const std::string& name) {
        if (!seen_.insert(name).second) return;
        if (opts_.verbose) std::cerr << "soak: tick " << ticks_ << ": " << name << "\n";
        if (opts_.shots.empty()) return;
        const plat::PixmapPtr frame = plat::GrabPixmap(0, 0, 1024, 768);
        if (!frame) return;
        fs::create_directories(opts_.shots);
        plat::SavePixmapPNG(plat::ConvertPixmap(frame, plat::PF_RGB888),
                            plat::FromUtf8((opts_.shots / (name + ".png")).string()), 6);
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        if (auto* system = plat::RecordedSystem())
            for (const auto& m : system->Messages()) out.push_back(plat::ToUtf8(m.text));
        return out;
    }
    // A start after a kill may say one thing: that the settings file was rebuilt, the
    // game's own recovery when the run before it had changed its settings (choosing the
    // player does) and did not end through its shutdown.
    bool MaySay(const std::string& m) const {
        return plan_ && plan_->resume && m == kSettingsRestored;
    }
    std::string Told() {
        std::string told;
        for (const auto& m : Messages())
            if (!MaySay(m)) told += (told.empty() ? ": \"" : "\", \"") + m;
        return told.empty() ? "" : told + "\"";
    }
    void Fail(const std::string& why) {
        if (!failure_.empty()) return;
        const std::string where = Game ? ScreenName(Game->CurrentTScreen.get()) + WindowName() : "";
        failure_ = "seed " + std::to_string(opts_.seed) + ", start " + std::to_string(start_) +
                   ", tick " + std::to_string(ticks_) + " on " + where + ": " + why;
    }
    int Report(std::ostream& out, bool ended) {
        out << "ticks " << ticks_ << "\n";
        for (const auto& s : seen_) out << "screen " << s << "\n";
        if (!failure_.empty()) out << "failure " << failure_ << "\n";
        out.flush();
        if (events_.is_open()) {
            events_.close();
            if (ended) TrimEvents();
        }
        return ended ? 10 : 0;
    }

    // A recording whose game ended loses its last seconds, the input that ended it: its
    // playback runs on past them, in a game that goes on.
    void TrimEvents() {
        std::ifstream in(opts_.events);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        const uint32_t end = endMs_;
        std::ofstream out(opts_.events, std::ios::trunc);
        for (const std::string& line : lines)
            if (std::stoul(line) + kTrimMs < end) out << line << '\n';
    }

    // --- The game's own flows to the entry's screen.
    void ClickAt(int x, int y) {
        plat::MoveMouse(x, y);
        Push(plat::EventId::MouseMove, 0, x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Frame();
        Push(plat::EventId::MouseUp, 1, x, y);
        Frame();
        Frame();
    }
    bool ClickButton(const TButtonRef& b) {
        if (!b || b->Disabled) return false;
        ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
        return true;
    }
    void Key(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    void Type(const std::string& text) {
        for (char c : text) Push(plat::EventId::KeyChar, c);
        Frame();
    }
    bool MenuDown() {
        return FramesUntil(
                   [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; },
                   3000) &&
               FramesUntil([] { return false; }, 20) == false && failure_.empty();
    }
    bool ChoosePlayer() {
        if (!TitleScreen->PlayerManager || !TitleScreen->PlayerManager->Active) return true;
        FramesUntil([] { return false; }, 30);
        const auto chooser = TitleScreen->PlayerManager;
        const TListBox& list = *chooser->ListBox;
        const auto at =
            std::find(list.Strings.begin(), list.Strings.end(), plat::FromUtf8(kPlayer));
        if (at == list.Strings.end() || !list.Box) return false;
        const float band = float(list.LineHeight) * list.Scale;
        ClickAt(
            int(list.Box->X + 20),
            int(list.Box->Y + (float(at - list.Strings.begin() - list.TopIndex) + 0.5f) * band));
        ClickButton(chooser->Menu->FindButton(u"OK"));
        return FramesUntil([] { return !TitleScreen->PlayerManager; }, 300);
    }
    bool Reach() {
        if (!*entry_.kept) {
            // A first start asks for a name.
            Type(kPlayer);
            Key(13);
            FramesUntil([] { return false; }, 5);
            Key(13);
            FramesUntil([] { return false; }, 5);
        } else if (!ChoosePlayer()) {
            Fail("the kept player could not be chosen");
            return false;
        }
        if (entry_.reach == Entry::Reach::Title) return true;
        if (!MenuDown()) {
            Fail("the title's menu did not come down");
            return false;
        }
        switch (entry_.reach) {
            case Entry::Reach::Continue:
                ClickButton(TitleScreen->btnContinue);
                break;
            case Entry::Reach::Warp: {
                // F10 held while Continue is clicked opens the jump prompt.
                Push(plat::EventId::KeyDown, 121);
                ClickButton(TitleScreen->btnContinue);
                Push(plat::EventId::KeyUp, 121);
                if (!FramesUntil([] { return TitleScreen->WarpZoneInput != nullptr; }, 100)) {
                    Fail("F10 on Continue opened no jump prompt");
                    return false;
                }
                FramesUntil([] { return false; }, 30);
                Type(std::to_string(entry_.arg));
                Key(13);
                break;
            }
            case Entry::Reach::NewGame: {
                const TButtonRef modes[] = {TitleScreen->btnRelaxed, TitleScreen->btnNormal,
                                            TitleScreen->btnExpert, TitleScreen->btnFreemode};
                const auto menu = AsMenu(TitleScreen->Menu);
                for (int attempt = 0; attempt < 12 && OnTitle() && !Fading(); ++attempt) {
                    if (TitleScreen->showAskNewGame) {
                        ClickButton(TitleScreen->btnYes);
                    } else if (TitleScreen->showAskGameType) {
                        if (!ClickButton(modes[entry_.arg])) {
                            Fail("the mode of the entry cannot be begun");
                            return false;
                        }
                    } else if (menu) {
                        ClickButton(menu->FindButton(u"play"));
                    }
                    FramesUntil([] { return false; }, 120);
                }
                break;
            }
            case Entry::Reach::Title:
                break;
        }
        if (!FramesUntil([this] { return !OnTitle() && !Fading(); }, 3000)) {
            Fail("the entry's screen was not reached" + Told());
            return false;
        }
        return true;
    }

    // --- The drawn pass's round of the level's windows and the screens its pause menu
    // leads to, before the monkey: each stands still long enough to be pictured.
    // Until the screen (or window) on show has stood still; false when the run is over.
    // (What an action opens may take a few ticks to show.)
    bool Settle() {
        FramesUntil([] { return false; }, 40);
        return FramesUntil([this] { return settled_ >= kSettledTicks; }, 3000);
    }
    bool Pick(const TMenuRef& menu, const char16_t* name) {
        return menu && ClickButton(menu->FindButton(name)) && Settle();
    }
    // Escape until `done` holds, three times at most (a hint over a window takes the
    // first); false when it does not.
    bool EscapeUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3 && !done(); ++i) {
            Key(27);
            if (!Settle()) return false;
        }
        return done();
    }
    static bool Paused() { return gameGUI && gameGUI->gameMenu && gameGUI->gameMenu->Active; }
    static bool Playing() {
        return !Paused() && gameplay && gameplay->farmplay &&
               gameplay->farmplay->dizeState == TFarmplay::dizeStatePlaying;
    }
    bool PauseMenuPick(const char16_t* name) {
        if (!Paused() && !EscapeUntil(Paused)) return false;
        return Pick(gameGUI->gameMenu->Buttons(), name);
    }
    void Tour() {
        if (Game->CurrentTScreen != GameScreen || !gameGUI || !Settle()) return;
        // Out of the level's start window into play.
        if (gameplay && gameplay->farmplay &&
            gameplay->farmplay->dizeState == TFarmplay::dizeStateBeforeLevel) {
            Key(13);
            if (!Settle()) return;
        }
        for (const char16_t* window : {u"shop", u"spellbook"})
            if (!Pick(gameGUI->MainMenu, window) || !EscapeUntil(Playing)) return;
        // The pause menu's pop-ups, each closed by its own button (the tool bar takes
        // Escape first, closing the menu beneath), then the screens the menu leads to,
        // left by Escape back to the level.
        if (!PauseMenuPick(u"tips") || !TipsWindow || !ClickButton(TipsWindow->btnClose) ||
            !Settle())
            return;
        if (!PauseMenuPick(u"smalloptions") || !OptionsWindow || !Pick(OptionsWindow->Menu, u"OK"))
            return;
        for (const char16_t* screen : {u"trophyroom", u"competition"}) {
            if (!PauseMenuPick(screen)) return;
            if (!EscapeUntil([] { return Game->CurrentTScreen == GameScreen && !Fading(); }))
                return;
        }
    }

    // --- KillAndContinue's two runs.
    // The level and the money of the running game, as "level-TAG" and "money-TAG" lines.
    void Where(std::ostream& out, const char* tag) {
        const TGameProgress* progress = TGameProgress::Running();
        if (!progress) return;
        out << "level-" << tag << ' ' << progress->CurrentChapter << '.' << progress->CurrentLevel
            << "\nmoney-" << tag << ' ' << progress->Score << "\n";
        out.flush();
    }
    // Whether a save's temporary file whose name holds `part` is in the profile folder.
    bool Saving(const std::string& part) const {
        std::error_code error;
        for (const auto& e : fs::directory_iterator(PerUser(root_) / "profiles", error))
            if (e.path().filename().string().find(part) != std::string::npos) return true;
        return false;
    }
    // Tells the parent and waits for its SIGKILL.
    [[noreturn]] void AwaitKill() {
        const char byte = 'k';
        if (write(plan_->ready, &byte, 1) != 1) std::_Exit(3);
        for (;;) pause();
    }
    void BeKilled(std::ostream& out) {
        if (plan_->kill != Kill::MidPlay) {
            // The start window's save writes the player file, copies the game file to its
            // ".bak" and writes the game file. Once the level is loaded, the player file
            // (206 bytes, one piece) is cut when written whole but not yet in its place,
            // the game file in its bytes.
            const bool player = plan_->kill == Kill::InPlayerFile;
            plat::Platform().saveFault = [this, player, &out](plat::SaveStep step,
                                                              uint64_t written) {
                const TGameProgress* progress = TGameProgress::Running();
                const bool due =
                    player ? step == plat::SaveStep::Written
                           : step == plat::SaveStep::Write && written >= plat::kSaveFaultPiece;
                if (due && progress && progress->CurrentChapter > 0 &&
                    Saving(player ? ".dat.tmp-" : ".sav.tmp-")) {
                    // What is being saved: the level's start.
                    Where(out, "saved");
                    AwaitKill();
                }
                return false;
            };
        }
        if (!Reach()) return;
        if (plan_->kill != Kill::MidPlay) return Fail("the level's start made no save to cut");
        // Its start window has saved the level's start.
        Where(out, "saved");
        // The start window closed, a few seconds of play with clicks on the farm.
        Key(13);
        for (int i = 0; i < 1200 && failure_.empty() && !ended_; ++i) {
            if (i % 60 == 0) {
                const auto [x, y] = FarmSpot();
                ClickAt(x, y);
            }
            Frame();
        }
        if (failure_.empty() && !ended_) AwaitKill();
        if (ended_) Fail("the game ended before its kill");
    }
    void Resume(std::ostream& out) {
        if (!ChoosePlayer()) return Fail("the kept player could not be chosen");
        if (!MenuDown()) return Fail("the title's menu did not come down");
        if (!ClickButton(TitleScreen->btnContinue)) return Fail("the title offers no Continue");
        if (!FramesUntil([this] { return !OnTitle() && !Fading(); }, 3000))
            return Fail("Continue did not leave the title" + Told());
        // Until the level's screen (with its window) counts as reached and is pictured.
        const bool reached = FramesUntil(
            [this] {
                return std::any_of(seen_.begin(), seen_.end(),
                                   [](const std::string& s) { return s.starts_with("level"); });
            },
            3000);
        if (!failure_.empty()) return;
        if (!reached) return Fail("the continued level never stood still");
        if (Game->CurrentTScreen != GameScreen)
            return Fail("Continue led to " + ScreenName(Game->CurrentTScreen.get()));
        if (!Told().empty()) return Fail("the continued game said something" + Told());
        Where(out, "after");
        for (const auto& m : Messages()) out << "said " << m << "\n";
    }

    // --- The monkey: at most one action a tick, most ticks none.
    int Roll(int n) { return int(rng_() % uint32_t(n)); }
    std::vector<TButtonRef> Buttons() const {
        std::vector<TButtonRef> out;
        auto add = [&](const TMenuRef& menu) {
            if (menu)
                for (const TButtonRef& b : *menu)
                    if (b && !b->Disabled) out.push_back(b);
        };
        add(AsMenu(Game->CurrentTScreen->Menu));
        if (Game->CurrentTScreen == TitleScreen) {
            const auto& t = *TitleScreen;
            for (const TButtonRef& b :
                 {t.btnContinue, t.btnChangePlayer, t.btnYes, t.btnNo, t.btnRelaxed, t.btnNormal,
                  t.btnExpert, t.btnFreemode, t.btnExtra, t.btnClose})
                if (b && !b->Disabled) out.push_back(b);
            if (t.PlayerManager) add(t.PlayerManager->Menu);
        }
        if (Game->CurrentTScreen == GameScreen && gameGUI) {
            add(gameGUI->MainMenu);
            add(gameGUI->cropsMenu);
            if (gameGUI->gameMenu && gameGUI->gameMenu->Active) add(gameGUI->gameMenu->Buttons());
        }
        return out;
    }
    void FarmClick(int button) {
        const auto [x, y] = FarmSpot();
        Press(x, y, button);
    }
    // A point of the field, on one of the farm's objects every other time.
    std::pair<int, int> FarmSpot() {
        const TFarmplay* farm = gameplay ? gameplay->farmplay.get() : nullptr;
        int x = TFarmplay::kFieldLeft + Roll(TFarmplay::kFieldRight - TFarmplay::kFieldLeft);
        int y = TFarmplay::kFieldTop + Roll(TFarmplay::kFieldBottom - TFarmplay::kFieldTop);
        if (farm && farm->map && Roll(2)) {
            const auto objects = farm->map->StoreSnapshot();
            if (!objects.empty()) {
                const auto& o = objects[size_t(Roll(int(objects.size())))];
                auto& f = const_cast<TFarmplay&>(*farm);
                x = int(f.MapToScreenX(o->mx)) + Roll(40) - 10;
                y = int(f.MapToScreenY(o->my)) + Roll(40) - 10;
            }
        }
        return {x, y};
    }
    void Press(int x, int y, int button) {
        x = std::clamp(x, 0, 1023);
        y = std::clamp(y, 0, 767);
        plat::MoveMouse(x, y);
        Push(plat::EventId::MouseMove, 0, x, y);
        Push(plat::EventId::MouseDown, button, x, y);
        release_ = {1 + Roll(3), button, x, y};
    }
    void Monkey() {
        if (release_.in > 0 && --release_.in == 0)
            Push(plat::EventId::MouseUp, release_.button, release_.x, release_.y);
        if (resumeIn_ > 0 && --resumeIn_ == 0) Push(plat::EventId::AppResume, 0);
        if (f10UpIn_ > 0 && --f10UpIn_ == 0) Push(plat::EventId::KeyUp, 121);
        if (release_.in > 0 || Roll(6) != 0) return;
        const int pick = Roll(1000);
        const bool onLevel = Game->CurrentTScreen == GameScreen;
        if (pick < 420) {
            const auto buttons = Buttons();
            if (!buttons.empty()) {
                const TButtonRef& b = buttons[size_t(Roll(int(buttons.size())))];
                Press(int(b->x) + Roll(std::max(1, b->w)), int(b->y) + Roll(std::max(1, b->h)), 1);
            } else {
                Press(Roll(1024), Roll(768), 1);
            }
        } else if (pick < 640) {
            if (onLevel)
                FarmClick(1);
            else
                Press(Roll(1024), Roll(768), 1);
        } else if (pick < 700) {
            if (onLevel && Roll(2))
                FarmClick(2);
            else
                Press(Roll(1024), Roll(768), 2);
        } else if (pick < 740) {
            // Escape on the title leaves the game: seldom there, so that play goes on.
            if (onLevel || Game->CurrentTScreen != TitleScreen || Roll(10) == 0) Key(27);
        } else if (pick < 790) {
            Key(13);
        } else if (pick < 820) {
            Key(32);
        } else if (pick < 900) {
            // Letters: typed into a name or a cheat word, or pressed as a key.
            const int letter = Roll(26);
            Push(plat::EventId::KeyDown, 'A' + letter);
            Push(plat::EventId::KeyChar, 'a' + letter);
            Push(plat::EventId::KeyUp, 'A' + letter);
            if (Roll(8) == 0) Key(8);
        } else if (pick < 960) {
            // The hot keys: pause, music, full screen, the volume, the boss key, the tool
            // bar's digits and the function keys.
            static const int hot[] = {80,  77,  70,  187, 189, 66,  '1', '2', '3', '4',
                                      '5', 112, 113, 114, 115, 116, 117, 118, 119, 120};
            Key(hot[Roll(int(std::size(hot)))]);
        } else if (pick < 970) {
            Push(plat::EventId::KeyDown, 121);
            f10UpIn_ = 1 + Roll(60);
        } else if (pick < 980) {
            Push(plat::EventId::KeyDown, 164);
            Push(plat::EventId::KeyDown, 13);
            Push(plat::EventId::KeyUp, 13);
            Push(plat::EventId::KeyUp, 164);
        } else if (pick < 990) {
            if (resumeIn_ == 0) {
                Push(plat::EventId::AppSuspend, 0);
                resumeIn_ = 1 + Roll(200);
            }
        } else if (pick < 995) {
            Push(plat::EventId::MouseWheel, Roll(2) ? 1 : -1, Roll(1024), Roll(768));
        } else if (!opts_.noQuit && Roll(4) == 0) {
            // The window's close request.
            Push(plat::EventId::AppTerminate, 0);
        }
    }

    const Entry& entry_;
    const Options& opts_;
    int start_;
    int budget_;
    fs::path root_;
    const Plan* plan_;
    std::mt19937 rng_;
    plat::FakeClock* clock_ = nullptr;
    std::ofstream events_;
    int ticks_ = 0;
    bool ended_ = false;
    bool title_ = false;
    uint32_t endMs_ = 0;
    // BWD_SOAK_TRACE set: every change of screen or level window to the error stream.
    bool trace_ = std::getenv("BWD_SOAK_TRACE") != nullptr;
    std::string failure_;
    std::set<std::string> seen_;
    std::string lastName_;
    int settled_ = 0;
    int fadeTicks_ = 0;
    struct Release {
        int in = 0, button = 0, x = 0, y = 0;
    } release_;
    int resumeIn_ = 0;
    int f10UpIn_ = 0;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Result Run(const Entry& entry, const Options& opts) {
    Result result;
    starttest::StartupFolders folders;
    const fs::path root = folders.Root();
    std::set<std::string> screens;
    std::cerr << "soak: " << entry.name << " seed " << opts.seed << "\n";
    for (int start = 0; result.ticks < opts.ticks && result.failure.empty(); ++start) {
        const fs::path outcome = root / ("start-" + std::to_string(start) + ".txt");
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = fork();
        if (pid == 0) {
            std::ofstream out(outcome);
            Start run(entry, opts, start, opts.ticks - result.ticks, root);
            const int code = run.Run(out);
            std::_Exit(code);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ++result.starts;
        std::istringstream lines(ReadAll(outcome));
        std::string line;
        int used = 0;
        while (std::getline(lines, line)) {
            if (line.starts_with("ticks ")) used = std::stoi(line.substr(6));
            if (line.starts_with("screen ")) screens.insert(line.substr(7));
            if (line.starts_with("failure ")) result.failure = line.substr(8);
        }
        result.ticks += std::max(used, 1);
        if (!result.failure.empty()) break;
        if (WIFSIGNALED(status)) {
            result.failure = "seed " + std::to_string(opts.seed) + ", start " +
                             std::to_string(start) + ": killed by signal " +
                             std::to_string(WTERMSIG(status)) + " near tick " +
                             std::to_string(used);
        } else if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 10)) {
            result.failure = "seed " + std::to_string(opts.seed) + ", start " +
                             std::to_string(start) + ": exit status " +
                             std::to_string(WEXITSTATUS(status));
        } else if (WEXITSTATUS(status) == 0) {
            break;  // the budget is spent
        }
        if (opts.verbose) std::cerr << "soak: the game ended; started again\n";
    }
    result.screens.assign(screens.begin(), screens.end());
    return result;
}

namespace {

// The value of the outcome's line "KEY value", empty when it has none.
std::string OutcomeValue(const std::string& outcome, const std::string& key) {
    std::istringstream lines(outcome);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(key + " ")) return line.substr(key.size() + 1);
    return "";
}

int OutcomeNumber(const std::string& outcome, const std::string& key) {
    const std::string v = OutcomeValue(outcome, key);
    return v.empty() ? -1 : std::stoi(v);
}

}  // namespace

Resumed KillAndContinue(const Entry& entry, Kill kill, const Options& opts) {
    Resumed r;
    if (entry.reach != Entry::Reach::Continue) {
        r.failure = std::string(entry.name) + " does not continue a kept game";
        return r;
    }
    starttest::StartupFolders folders;
    const fs::path root = folders.Root();
    int ready[2];
    if (pipe(ready) != 0) {
        r.failure = "no pipe";
        return r;
    }
    const fs::path killedOutcome = root / "killed.txt";
    std::cout.flush();
    std::cerr.flush();
    const Plan killed{kill, false, ready[1]};
    // Only the continued game is drawn: the killed run's pictures would be overwritten.
    Options headless = opts;
    headless.shots.clear();
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        std::ofstream out(killedOutcome);
        Start run(entry, headless, 0, opts.ticks, root, &killed);
        std::_Exit(run.Run(out));
    }
    close(ready[1]);
    // On a busy machine the start and the level's loading take their time.
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    const bool signalled = poll(&wait, 1, 300000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string outcome = ReadAll(killedOutcome);
    r.failure = OutcomeValue(outcome, "failure");
    r.levelSaved = OutcomeValue(outcome, "level-saved");
    r.moneySaved = OutcomeNumber(outcome, "money-saved");
    if (r.failure.empty() && !signalled) r.failure = "the killed run never came to its kill";
    if (r.failure.empty() && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        r.failure = "the killed run ended otherwise, status " + std::to_string(status);
    if (!r.failure.empty()) return r;
    const auto leftover = [&root] {
        std::error_code error;
        for (const auto& e : fs::directory_iterator(PerUser(root) / "profiles", error))
            if (e.path().filename().string().find(".tmp-") != std::string::npos)
                return e.path().filename().string();
        return std::string();
    };
    r.leftover = leftover();

    const fs::path resumedOutcome = root / "resumed.txt";
    std::cout.flush();
    std::cerr.flush();
    const Plan resumed{kill, true, -1};
    pid = fork();
    if (pid == 0) {
        std::ofstream out(resumedOutcome);
        Start run(entry, opts, 1, opts.ticks, root, &resumed);
        std::_Exit(run.Run(out));
    }
    waitpid(pid, &status, 0);
    const std::string after = ReadAll(resumedOutcome);
    r.failure = OutcomeValue(after, "failure");
    r.levelAfter = OutcomeValue(after, "level-after");
    r.moneyAfter = OutcomeNumber(after, "money-after");
    std::istringstream lines(after);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("screen ")) r.screens.push_back(line.substr(7));
        if (line.starts_with("said ")) r.said.push_back(line.substr(5));
    }
    if (r.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        r.failure = "the continued game ended with status " + std::to_string(status);
    r.leftoverAfter = leftover();
    return r;
}

}  // namespace soak
