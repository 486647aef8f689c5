// The game's sound on OpenAL Soft's wave-file writer: what the player would hear.
#include <chrono>
#include <thread>

#include "framework/channels.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "platform/audio/audio.h"
#include "platform/services.h"
#include "tests/framework_media/media_test_support.h"
#include "tests/platform_audio/audio_test_support.h"

using namespace mediatest;
namespace fs = std::filesystem;

namespace {}  // namespace
