// The program body: installs the platform and runs the game.
#include "platform/services.h"

int main() {
    plat::InstallPlatform(plat::Backend::Real);
    plat::ShutdownPlatform();
    return 0;
}
