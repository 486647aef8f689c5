// Float to integer toward zero, as every conversion of the game truncates, with the
// values beyond the 32-bit integers saturating (and NaN giving 0) instead of being
// undefined: such values only come from damaged input.
#pragma once

#include <cmath>
#include <cstdint>

inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}
