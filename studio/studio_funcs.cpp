#include "studio/studio_funcs.h"

#include <cstdint>

#include "framework/game.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

int TimeClock = 0;
int TimeClockStopValue = 0;

namespace {
// The maker's web host; its pages take their arguments as query keys.
const String kMakerWebHost = u"https://www.tallowmeregames.example/";

String LastTwoDigits(int value) {
    return plat::Right(u"00" + plat::IntToString(value), 2);
}
}  // namespace

String zqGetMoneyString(int amount) {
    const int64_t wide = amount;
    const String digits = plat::IntToString(wide < 0 ? -wide : wide);
    String grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += u',';
        grouped += digits[i];
    }
    return (wide < 0 ? u"-$" : u"$") + grouped;
}

String zqTimeGetString(int ms) {
    const int seconds = ms / 10 / 100;
    const int minutes = seconds / 60;
    return LastTwoDigits(minutes) + u":" + LastTwoDigits(seconds - 60 * minutes);
}

int zqTimeStopClock() {
    TimeClockStopValue = plat::MilliSecs();
    return 0;
}

int zqOpenInstallationUrl(int flag) {
    if (flag == 0) return 0;
    if (Game && Game->FullScreen != 0) plat::EndGraphics();
    plat::OpenUrl(kMakerWebHost + u"getstarted.php?id=QB");
    return 0;
}
