#include "platform/services.h"

#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/io/stream.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

namespace plat {

namespace {
std::unique_ptr<Services>& Registry() {
    static std::unique_ptr<Services> registry;
    return registry;
}
}  // namespace

Services::Services() = default;

Services::~Services() {
    // Audio and display go first: they may still use the clock or system services.
    audio.reset();
    input.reset();
    graphics.reset();
    system.reset();
    clock.reset();
    streams.reset();
}

Services& Platform() {
    auto& r = Registry();
    if (!r) {
        // A layer used before installation gets the silent back ends rather than a
        // crash; the program body installs the real ones first thing.
        InstallPlatform(Backend::Null);
    }
    return *r;
}

void InstallPlatform(Backend kind) {
    auto s = std::make_unique<Services>();
    s->dataPrefix = DefaultDataPrefix();
    s->streams = std::make_unique<StreamFactories>();
    s->clock = CreateClock(kind);
    s->system = CreateSystemServices(kind);
    s->graphics = CreateGraphics(kind);
    s->input = CreateInput(kind);
    s->audio = CreateAudio(kind);
    Registry() = std::move(s);
}

bool PlatformInstalled() {
    return Registry() != nullptr;
}

void ShutdownPlatform() {
    Registry().reset();
}

}  // namespace plat
