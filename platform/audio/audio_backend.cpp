#include "platform/audio/audio.h"
#include "platform/services.h"

namespace plat {
std::unique_ptr<Audio> CreateAudio(Backend) { return std::make_unique<Audio>(); }
}  // namespace plat
