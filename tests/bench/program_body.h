// The program body's start-up and end in a benchmark's own process: the start-up
// sequence up to the title screen on the given drawing back end (audio and system
// services do nothing), with the data prefix at the generated data folder, and the end
// that drops what it made. The caller holds a starttest::StartupFolders for the
// per-user folders.
#pragma once

#include "framework/game.h"
#include "frontend/startup.h"
#include "platform/audio/audio.h"
#include "platform/services.h"
#include "platform/system/system_services.h"
#include "tests/startup/startup_fixture.h"

namespace bench {

inline void StartProgramBody(plat::Backend drawing) {
    starttest::FreshProcessState();
    plat::InstallPlatform(drawing);
    plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
    plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
    plat::Platform().dataPrefix = starttest::kShare.string() + "/";
    CreateGlobals();
    GameInits();
}

inline void EndProgramBody() {
    Shutdown(1);
    starttest::ForgetRun();
    plat::ShutdownPlatform();
}

}  // namespace bench
