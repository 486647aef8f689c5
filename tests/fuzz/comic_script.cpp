// A story comic's script as the comic screen reads it: the reader takes the bytes, and
// a script it accepts holds only what its limits allow; it is then played headless on
// the fake clock for a bounded number of ticks, with clicks where the input's bits say
// and on every tick once they run out, and it must play to its end. (The check that the
// names exist is left out: the fuzzer's names never do, and the screen plays a missing
// picture or sound as nothing; a missing voice is the game's fatal error, its error
// path here, which ends the play.)
#include "framework/errors.h"
#include "framework/globals.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/comic_strip_screen.h"
#include "platform/system/fake_clock.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckLimits(const ComicScript& script) {
    FUZZ_CHECK(script.commands.size() <= size_t(kComicMaxLines));
    FUZZ_CHECK(script.figures.size() <= size_t(kComicMaxFigures));
    for (const ComicCommand& c : script.commands) {
        FUZZ_CHECK(c.ticks >= 0 && c.ticks <= kComicMaxTicks);
        for (int v : {c.x, c.y, c.x2, c.y2}) FUZZ_CHECK(v >= kComicMinCoord && v <= kComicMaxCoord);
        FUZZ_CHECK(c.name.size() <= size_t(kComicMaxName) || c.op == ComicOp::Talk);
        FUZZ_CHECK(c.figure.size() <= size_t(kComicMaxName));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    fuzz::UseGameObject();
    static const bool ready = [] {
        kmouse = std::make_shared<QMMouse>();
        Delta = 1.0f;
        ccGraphicalErrors = 0;  // a fatal error throws, as once the game runs
        return true;
    }();
    (void)ready;
    String error;
    std::optional<ComicScript> script = ParseComicScript({data, size}, error);
    if (!script) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    CheckLimits(*script);
    // The clicks: one bit of the input a tick, from its last bytes backwards.
    const size_t commands = script->commands.size();
    auto screen = std::make_shared<TComicStripScreen>();
    screen->UseScript(std::move(*script));
    size_t bit = 0;
    // With a click on every tick each command ends within a few ticks.
    const size_t bound = 4 * commands + 8 * size + 64;
    const bool played = fuzz::ReaderMayFail([&] {
        for (size_t tick = 0; tick < bound && !screen->Ended; ++tick) {
            const bool click = bit / 8 < size ? (data[size - 1 - bit / 8] >> (bit % 8)) & 1 : true;
            ++bit;
            kmouse->MBL = click ? 1 : 0;
            screen->Logic();
            if (tick % 64 == 0) screen->Draw();
        }
    });
    if (played) FUZZ_CHECK(screen->Ended == 1);
    kmouse->MBL = 0;
    return 0;
}
