// The program body: installs the platform's real back ends and runs the game.
#include "framework/program.h"
#include "frontend/startup.h"
#include "platform/services.h"

int main() {
    plat::InstallPlatform(plat::Backend::Real);
    const int code = RunProgram(GameProgramHooks());
    plat::ShutdownPlatform();
    return code;
}
