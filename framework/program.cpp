/*
 * Takes the game from process set-up to its exit code. RunProgram sets the global input and screen
 * values, then lets the start-up hook build the shared Game object, which the loop uses without a
 * null check. Each pass of the loop runs the logic before the drawing, and a logic result of -1
 * leads to the normal shutdown. Errors thrown by start-up, loop or shutdown reach the handlers at
 * the end, which either return a code directly or report the error and shut down.
 */
#include "framework/program.h"

#include <exception>
#include <string>

#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/window_helpers.h"
#include "platform/graphics/graphics.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"

TColor TextColor = [] {
    TColor c;
    c.R = 55;
    c.G = 0;
    c.B = 0;
    c.Alpha = 1.0f;
    return c;
}();

String GeneralErrorText(const plat::ThrownObject& error) {
    if (dynamic_cast<const plat::RuntimeError*>(&error) && DebugInt != 0) {
        // Searching from position 0 matches only at the very start: with DebugInt 12, "Bad file"
        // becomes "(12) Bad file", and a text that already begins "(12) " is returned unchanged.
        const String crumb = u"(" + plat::FromUtf8(std::to_string(DebugInt)) + u") ";
        // A message that already leads with the breadcrumb (the settings file's save
        // failure does) gets it once.
        if (error.ToString().rfind(crumb, 0) == 0) return error.ToString();
        return crumb + error.ToString();
    }
    return error.ToString();
}

void HandleGeneralError(const plat::ThrownObject& error) {
    plat::EndGraphics();
    plat::ShowMouse();
    const String text = GeneralErrorText(error);
    plat::ShowMessageBox(kApplicationTitle, text);
    ccErrorLog(text);
}

void MinimalGameInits() {
    Game = std::make_shared<TGame>();
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    Game->MusicVolume = 25;
    Game->SoundVolume = 60;
    Game->SpeechVolume = 80;
    Game->IgnoreDebugKey = 1;
    Game->IgnoreFrameworkKeys = 1;
    Game->FadeMouse = 1;
    Game->FixedRateLogic->JitterCorrection = 0;
    Game->MusicFadeIn = 0;
    Game->PauseOnLossOfFullScreenFocus = 1;
    ccGraphicalErrors = 0;
    Game->SetFlipSync();
    Game->GraphicsCreate();
    plat::HideMouse();
    // The screen must belong to a shared_ptr before Start, because CoreStart calls
    // shared_from_this on it.
    auto first = std::make_shared<TScreen>();
    first->Load();
    first->Start();
    Game->CurrentTScreen = first;
    ccFlushAll();
}

void MinimalShutdown(int) {
    plat::ShowMouse();
    plat::EndGraphicsForGood();
    Game.reset();
}

namespace {

// Carries the text of an exception from outside the platform layer into the common fatal path. It
// is no RuntimeError, so its text gets no DebugInt prefix.
class ForeignError : public plat::ThrownObject {
public:
    explicit ForeignError(String text) : text_(std::move(text)) {}
    String ToString() const override { return text_; }

private:
    String text_;
};

// Set by the body's first run: the process's state is prepared once.
bool programHasRun = false;

}  // namespace

void ForgetProgramRun() {
    programHasRun = false;
}

int RunProgram(const ProgramHooks& hooks) {
    if (programHasRun) return 0;
    // Set before any work is done, so a run that fails also counts as the one run.
    programHasRun = true;
    const auto gameInits = hooks.gameInits ? hooks.gameInits : MinimalGameInits;
    const auto shutdown = hooks.shutdown ? hooks.shutdown : MinimalShutdown;

    ResetInputTables();
    FRAMEWORK_PAUSE_KEY = 80;
    if (hooks.createGlobals) hooks.createGlobals();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    // Halves of the width and height above; the four values have to change together.
    ScreenWidth2 = 512;
    ScreenHeight2 = 384;
    ccCreateMutex(kApplicationTitle);
    plat::SeedRnd(plat::MilliSecs());

    // After a fatal error: report it, then the shutdown without the profile save.
    auto fatal = [&](const plat::ThrownObject& error) {
        try {
            HandleGeneralError(error);
            shutdown(0);
        } catch (const ProgramEnd& end) {
            return end.code;
        } catch (...) {
            // The report is out; nothing is left to tell about a second failure.
        }
        return 1;
    };

    try {
        gameInits();
        Game->FixedRateLogic->Init();
        Game->NoTimingTicks = 3;
        for (;;) {
            if (hooks.debugStuff) hooks.debugStuff();
            if (Game->MainLogicLoop() == -1) {
                // This call is still inside the try: an error thrown here is reported and the hook
                // is then called a second time, with 0, so it has to cope with a half-finished
                // shutdown.
                shutdown(1);
                return 0;
            }
            Game->ScreenDraw();
        }
    } catch (const ProgramEnd& end) {
        // A ProgramEnd yields its own code with no report and no further call of the shutdown
        // hook.
        return end.code;
    } catch (const SecondCopyRunning&) {
        // Another copy holds the per-user folder: its markers are not ours to write.
        return 1;
    } catch (const plat::ThrownObject& error) {
        return fatal(error);
    } catch (const std::exception& error) {
        return fatal(ForeignError(plat::FromUtf8(error.what())));
    } catch (...) {
        return fatal(ForeignError(u"Unknown error"));
    }
}
