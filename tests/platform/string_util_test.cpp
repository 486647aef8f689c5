/*
 * Pins the exact results of the string helpers at their edges: positions out of range, empty
 * arguments, numbers followed by other text, and values too large for their type. Most tests are
 * tables or single calls on literals and share no state. Number formatting is checked twice,
 * against fixed texts and against the C library, and floats are also sent to text and back.
 */
#include "platform/core/string_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using plat::S;

// Positions count from 1 and a negative count means "to the end". A start before 1 uses up part of
// the count: start -2 with count 4 covers positions -2 to 1, so only "a" is left. The extreme ints
// would overflow if start and count were simply added as ints.
TEST(StringUtilTest, MidClampsLikeTheRuntime) {
    const String s = S("abcdef");
    struct Case {
        int start, count;
        const char* want;
    } cases[] = {
        {1, 3, "abc"},
        {3, -1, "cdef"},
        {6, 5, "f"},
        {7, 1, ""},
        {0, 3, "ab"},
        {-2, 4, "a"},
        {-5, 3, ""},
        {2, 0, ""},
        {-100, -1, "abcdef"},
        {std::numeric_limits<int>::min(), 5, ""},
        {1, std::numeric_limits<int>::max(), "abcdef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::Mid(s, c.start, c.count), S(c.want)) << c.start << "," << c.count;
}

// Instr counts from 1 and returns 0 for no match; Find counts from 0 and returns -1. In "a=b=c"
// the first "=" is therefore 2 for Instr, while "b=c" is at 2 for Find. An Instr start below 1
// acts as 1.
TEST(StringUtilTest, LeftRightInstrFind) {
    const String s = S("a=b=c");
    EXPECT_EQ(plat::Left(s, 2), S("a="));
    EXPECT_EQ(plat::Left(s, -1), S(""));
    EXPECT_EQ(plat::Left(s, 99), s);
    EXPECT_EQ(plat::Right(s, 2), S("=c"));
    EXPECT_EQ(plat::Right(s, 99), s);
    EXPECT_EQ(plat::Right(s, 0), S(""));
    EXPECT_EQ(plat::Instr(s, S("=")), 2);
    EXPECT_EQ(plat::Instr(s, S("="), 3), 4);
    EXPECT_EQ(plat::Instr(s, S("="), -7), 2);
    EXPECT_EQ(plat::Instr(s, S("="), 5), 0);
    EXPECT_EQ(plat::Instr(s, S("="), 999), 0);
    EXPECT_EQ(plat::Instr(s, S("")), 0);
    EXPECT_EQ(plat::Instr(s, S("B")), 0);  // case matters
    EXPECT_EQ(plat::Find(s, S("b=c")), 2);
    EXPECT_EQ(plat::Find(s, S("x")), -1);
    EXPECT_TRUE(plat::Contains(s, S("=c")));
    EXPECT_TRUE(plat::StartsWith(s, S("a=")));
    EXPECT_TRUE(plat::EndsWith(s, S("=c")));
}

TEST(StringUtilTest, CaseMappingIsAsciiAndLatin1Only) {
    // The division sign F7 sits among the lower-case letters but is none: taking off 0x20 would
    // turn it into the multiplication sign D7. The capital of U+00FF lies outside Latin-1, so it
    // stays.
    EXPECT_EQ(plat::Upper(u"Jos\u00e9 z\u00f7\u00ff\u0101"), u"JOS\u00c9 Z\u00f7\u00ff\u0101");
    EXPECT_EQ(plat::Lower(u"DATA/Gfx\u00c9\u00d7.PNG"), u"data/gfx\u00e9\u00d7.png");
}

TEST(StringUtilTest, TrimReplaceSplitJoin) {
    EXPECT_EQ(plat::Trim(S(" \t a b \r\n")), S("a b"));
    EXPECT_EQ(plat::Trim(S("   ")), S(""));
    // Matches are taken from the left without overlap: the first two letters become b and the
    // third is left over.
    EXPECT_EQ(plat::Replace(S("aaa"), S("aa"), S("b")), S("ba"));
    // Replaced text is not searched again, so each pair of spaces shrinks to one and no further.
    EXPECT_EQ(plat::Replace(S("  x  "), S("  "), S(" ")), S(" x "));
    EXPECT_EQ(plat::Replace(S("abc"), S(""), S("z")), S("abc"));
    // Three separators give four parts, empty ones included, so Join can rebuild the text. An
    // empty text or an empty separator still gives one part.
    auto parts = plat::Split(S("a,,b,"), S(","));
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[1], S(""));
    EXPECT_EQ(parts[3], S(""));
    EXPECT_EQ(plat::Split(S(""), S(",")).size(), 1u);
    EXPECT_EQ(plat::Split(S("ab"), S("")).size(), 1u);
    EXPECT_EQ(plat::Join(parts, S("+")), S("a++b+"));
}

TEST(StringUtilTest, TextToIntegerReadsDecimalHexAndBinary) {
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {
        {"42", 42},
        {"  -17xyz", -17},
        {"+5", 5},
        {"$FF", 255},
        {"$1aG", 26},
        {"-$10", -16},
        {"%1011", 11},
        {"%102", 2},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"$", 0},
        {"\t 12 34", 12},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<int32_t>::min()},  // wraps like a 32-bit int
        {"$FFFFFFFF", -1},
        {"99999999999999999999", 1661992959},
    };
    // A sign may stand before the $ or % prefix, and reading stops at the first character that is
    // no digit of the base: "%102" reads only 10, which is 2. Too many digits keep the low 32
    // bits, so twenty nines give 1661992959.
    for (const auto& c : cases) EXPECT_EQ(plat::StringToInt(S(c.text)), c.want) << c.text;
}

TEST(StringUtilTest, TextToFloatTakesTheLongestNumericBeginning) {
    EXPECT_FLOAT_EQ(plat::StringToFloat(S(" 1.5 xoffset=3")), 1.5f);
    EXPECT_FLOAT_EQ(plat::StringToFloat(S("-2.5e2")), -250.0f);
    EXPECT_FLOAT_EQ(plat::StringToFloat(S("+.25")), 0.25f);
    EXPECT_EQ(plat::StringToFloat(S("abc")), 0.0f);
    EXPECT_EQ(plat::StringToFloat(S("")), 0.0f);
    // Only one sign is accepted, so no number begins here.
    EXPECT_EQ(plat::StringToFloat(S("+-1")), 0.0f);
    EXPECT_EQ(plat::StringToFloat(S("1e99")), std::numeric_limits<float>::infinity());
    EXPECT_EQ(plat::StringToFloat(S("-1e99")), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(plat::StringToFloat(S("1e-99")), 0.0f);
    EXPECT_EQ(plat::StringToDouble(S("0.1")), 0.1);
    EXPECT_EQ(plat::StringToDouble(S("12abc")), 12.0);
}

TEST(StringUtilTest, NumbersToText) {
    EXPECT_EQ(plat::IntToString(0), S("0"));
    EXPECT_EQ(plat::IntToString(-2147483648LL), S("-2147483648"));
    // Matches C's "%#.9g" / "%#.17g" in the C locale.
    struct Case {
        double v;
        int digits;
        const char* want;
    } cases[] = {
        {1.5, 9, "1.50000000"},
        {0.0, 9, "0.00000000"},
        {100.0, 3, "100."},
        {1234.0, 3, "1.23e+03"},
        {0.0001, 3, "0.000100"},
        {0.00001, 3, "1.00e-05"},
        {1234567.891, 17, "1234567.8910000001"},
        {1e17, 17, "1.0000000000000000e+17"},
        {-2.5, 1, "-2."},
        {5.0, 1, "5."},
        {9.99, 2, "10."},
    };
    // Scientific form is used when the decimal exponent is below -4 or not less than the digit
    // count: 1234 with 3 digits has exponent 3 and switches, 0.0001 has -4 and does not. Rounding
    // comes first, so 9.99 with 2 digits becomes "10.".
    for (const auto& c : cases) {
        EXPECT_EQ(plat::FormatSignificant(c.v, c.digits), S(c.want)) << c.v;
        char buf[64];
        // The C library checks the table itself. snprintf follows the process locale, so this
        // agrees only where the decimal point is a dot.
        std::snprintf(buf, sizeof buf, "%#.*g", c.digits, c.v);
        EXPECT_EQ(plat::ToUtf8(plat::FormatSignificant(c.v, c.digits)), buf);
    }
    // Nine significant digits are enough to get any float back exactly, and seventeen do the same
    // for a double.
    EXPECT_EQ(plat::FloatToString(0.1f), S("0.100000001"));
    EXPECT_EQ(plat::DoubleToString(0.1), S("0.10000000000000001"));
    EXPECT_EQ(plat::FloatToString(std::numeric_limits<float>::infinity()), S("inf"));
    EXPECT_EQ(plat::FloatToString(-std::numeric_limits<float>::infinity()), S("-inf"));
    EXPECT_EQ(plat::FloatToString(std::nanf("")), S("nan"));
    // Text of a float reads back as the same float.
    for (float f : {1.9f, 3.14159f, -0.001f, 123456.789f, 1e-10f, 3e30f})
        EXPECT_EQ(plat::StringToFloat(plat::FloatToString(f)), f);
}

}  // namespace
