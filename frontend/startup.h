// The program's top level: the long-lived objects, the start-up sequence up to the
// loading screen, the loading screen's one loading frame that ends on the title
// screen, the shutdown and the text-reload key.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/program.h"
#include "framework/screen.h"
#include "frontend/composed_backdrop.h"
#include "frontend/title_screen.h"
#include "platform/graphics/image.h"
#include "platform/particles/particle_templates.h"
#include "studio/startup_globals.h"

// The hooks RunProgram takes for this game.
ProgramHooks GameProgramHooks();

// The objects the program body makes before the start-up: banks, picture slots, the
// loading screen, the screens and the config store.
void CreateGlobals();
// The start-up sequence; ends with the loading screen current.
int GameInits();
// Registers the loading screen's pictures and makes the loading screen current.
int LoadData();
int PreLoadImages();
// The custom drawing of the loading screen: title sky, hills and a cloud, the bar on top.
int LoadingScreenDraw();
// Ends the program; saveProfile 0 after a fatal error. Every step runs even when an
// earlier one failed, and a second call does nothing.
void Shutdown(int saveProfile);
// Left Control + Left Shift + F5: the text tables made anew.
int DebugStuff();

// The first screen: its one Draw loads every sound and picture behind the bar and
// hands over to the title screen without a fade.
class TLoadScreen : public TScreen {
public:
    int Load() override { return 0; }
    int Start() override { return 0; }
    int Logic() override { return 0; }
    int Draw() override;
    // The loading frames' backdrop as one picture, made by ComposeBackdrop from the
    // pictures it was drawn with: true when drawn, false while there is none for the
    // pictures there are now.
    bool DrawComposedBackdrop();
    // Reads the backdrop just drawn back into one picture, once the sky is in and only
    // from a frame the screen shows.
    void ComposeBackdrop();
    bool HasComposedBackdrop() const { return backdrop_.Composed(); }

private:
    TComposedBackdrop backdrop_;
};
extern std::shared_ptr<TLoadScreen> LoadScreen;

// Whether the current player's progress record holds play that is not saved yet: the
// record's own flag unless a test installs another. Unset: never.
extern std::function<bool()> HasUnsavedGameplay;

// Reads the effects library into ParticleEffects (studio/startup_globals.h).
int LoadParticleEffectsLibrary();

// The screens the campaign list can switch to, installed in the list's hook.
void InstallCampaignScreens();
