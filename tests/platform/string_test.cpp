/*
 * Pins how text converts between UTF-16 strings and UTF-8 or Latin-1 bytes, including what
 * malformed input turns into.
 */
#include "platform/core/string.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTest, Utf8RoundTripCountsUtf16Units) {
    const std::string utf8 = "Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x84";  // José € 🐄
    String s = plat::FromUtf8(utf8);
    EXPECT_EQ(s.size(), 9u);  // the cow is a surrogate pair: two units
    EXPECT_EQ(s[3], u'\u00E9');
    EXPECT_EQ(plat::ToUtf8(s), utf8);
}

TEST(StringTest, MalformedUtf8BecomesReplacement) {
    EXPECT_EQ(plat::FromUtf8("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(plat::FromUtf8("\xC3"), u"\uFFFD");
    // A high surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8; the x after
    // it survives.
    EXPECT_EQ(plat::ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(StringTest, Latin1KeepsLowEightBits) {
    EXPECT_EQ(plat::FromLatin1("\xE9"), u"\u00E9");
    EXPECT_EQ(plat::ToLatin1(u"\u0141A"), std::string("\x41" "A"));
}

}  // namespace
