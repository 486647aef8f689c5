// Folders and fonts the start-up sets up for the whole run.
#pragma once

#include <memory>

#include "platform/core/string.h"
#include "platform/graphics/image.h"
#include "platform/particles/particle_templates.h"

namespace plat {
class ImageFont;
}  // namespace plat

// Game.DataPrefix + "data/levels/" and + "data/resources/".
extern String LevelsPath;
extern String ResourcesPath;

// The archive's TrueType font at sizes 20 and 25.
extern std::shared_ptr<plat::ImageFont> FontCalibri20;
extern std::shared_ptr<plat::ImageFont> FontCalibri25;
// Left empty by the start-up: text drawn in it uses the drawing layer's default font
// until an owner sets one.
extern std::shared_ptr<plat::ImageFont> FontCalibri16;

class TImageBank;

// A picture under the upper-cased name in the bank (images when none is given), its
// handle at its centre when midHandle is not 0, else at its top-left corner.
int AddToImageBank(const plat::ImagePtr& picture, const String& name, int midHandle,
                   const std::shared_ptr<TImageBank>& bank = nullptr);

// The effects library and its six effect templates, read at start-up; the farm's
// flights, the rewards and the screens copy their effects from it.
extern plat::ParticleTemplates ParticleEffects;
