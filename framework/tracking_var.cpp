#include "framework/tracking_var.h"

#include "framework/string_helpers.h"
#include "platform/core/string_util.h"

int TTrackingVar::Init() {
    Current = 0;
    maximum = 0;
    displayLimit = 999;
    displayLimitChars = static_cast<int>(plat::IntToString(displayLimit).size());
    return 0;
}

String TTrackingVar::GetDisplay() {
    return Label + ccPadWithZeros(plat::IntToString(Current), displayLimitChars) + u"/" +
           ccPadWithZeros(plat::IntToString(maximum), displayLimitChars);
}

int TTrackingVar::Display(int x, int y) {
    // Drawn through the display service's text once it is wired in.
    (void)x;
    (void)y;
    return 0;
}
