/*
 * Formats a labelled value and its maximum as zero-padded numbers and draws them as text.
 */
#include "framework/tracking_var.h"

#include "framework/string_helpers.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

int TTrackingVar::Init() {
    Current = 0;
    maximum = 0;
    displayLimit = 999;
    // The limit only sets the padding width: 999 gives three digits, so 7 of 42 shows as 007/042.
    displayLimitChars = static_cast<int>(plat::IntToString(displayLimit).size());
    return 0;
}

String TTrackingVar::GetDisplay() {
    return Label + ccPadWithZeros(plat::IntToString(Current), displayLimitChars) + u"/" +
           ccPadWithZeros(plat::IntToString(maximum), displayLimitChars);
}

int TTrackingVar::Display(int x, int y) {
    plat::DrawText(GetDisplay(), static_cast<float>(x), static_cast<float>(y));
    return 0;
}
