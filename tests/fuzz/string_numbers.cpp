// The runtime's text-to-number functions on any text a data file can hold (numbers in
// settings, tables and descriptions arrive as text), and the way back: a number written
// as text reads back as the same number.
#include <cmath>
#include <cstring>

#include "platform/core/string_util.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

template <typename F>
bool SameNumber(F a, F b) {
    if (std::isnan(a)) return std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // tells 0 from -0
}

void CheckText(const String& text) {
    const int32_t i = plat::StringToInt(text);
    FUZZ_CHECK(plat::StringToInt(plat::IntToString(i)) == i);

    const float f = plat::StringToFloat(text);
    FUZZ_CHECK(SameNumber(plat::StringToFloat(plat::FloatToString(f)), f));
    const double d = plat::StringToDouble(text);
    FUZZ_CHECK(SameNumber(plat::StringToDouble(plat::DoubleToString(d)), d));

    // A number text is the same whatever blanks stand before it.
    const String padded = plat::S(" \t") + text;
    FUZZ_CHECK(plat::StringToInt(padded) == i);
    FUZZ_CHECK(SameNumber(plat::StringToFloat(padded), f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    CheckText(plat::FromLatin1(raw));
    CheckText(plat::FromUtf8(raw));

    // The bits themselves as numbers, at every precision the formatter offers.
    if (size >= sizeof(double) + 1) {
        double d;
        std::memcpy(&d, data, sizeof d);
        float f;
        std::memcpy(&f, data, sizeof f);
        FUZZ_CHECK(SameNumber(plat::StringToDouble(plat::DoubleToString(d)), d));
        FUZZ_CHECK(SameNumber(plat::StringToFloat(plat::FloatToString(f)), f));
        const int digits = data[sizeof d] % 20 - 1;  // -1..18: out of range is clamped
        const String text = plat::FormatSignificant(d, digits);
        FUZZ_CHECK(!text.empty() && text.size() < 400);
        if (std::isfinite(d) && digits >= 17) FUZZ_CHECK(plat::StringToDouble(text) == d);
    }
    return 0;
}
