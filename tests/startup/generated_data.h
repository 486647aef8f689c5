// The null back ends over the generated data folder, with a game object that knows
// its picture folder: what the picture code needs, headless.
#pragma once

#include <memory>
#include <string>

#include "framework/errors.h"
#include "framework/game.h"
#include "platform/services.h"

namespace starttest {

inline const std::string kPrefix = BWD_BINARY_DIR "/share/bramblewick-deza/";

inline void InstallGeneratedData() {
    plat::InstallPlatform(plat::Backend::Null);
    plat::Platform().dataPrefix = kPrefix;
    ccGraphicalErrors = 0;
    Game = std::make_shared<TGame>();
    Game->ImagePath = plat::FromUtf8(kPrefix + "data/graphics/");
}

inline void ForgetGeneratedData() {
    Game.reset();
    ccGraphicalErrors = 1;
    plat::ShutdownPlatform();
}

}  // namespace starttest
