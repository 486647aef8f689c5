// Text as the loaders read it: 8-bit lines to the end of a stream, UTF-8 lines through
// a "utf8::" text stream, and whole texts by byte-order mark. Each reading is compared
// with the rule it follows, worked out here byte by byte.
#include <string>
#include <vector>

#include "platform/io/bank.h"
#include "platform/io/stream.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

plat::Ref<plat::Stream> OverBytes(const uint8_t* data, size_t size) {
    return plat::OpenBankStream(
        std::make_shared<plat::Bank>(std::vector<uint8_t>(data, data + size)));
}

std::vector<String> ReadLinesToEnd(plat::Stream& s) {
    std::vector<String> lines;
    // Every read takes at least one byte, so the loop ends; the bound is a safeguard.
    for (size_t guard = 0; !s.Eof(); ++guard) {
        FUZZ_CHECK(guard <= static_cast<size_t>(s.Size()));
        lines.push_back(s.ReadLine());
    }
    return lines;
}

// 8-bit: a line ends at LF, at NUL or at the end; CR bytes are dropped.
void CheckEightBitLines(const uint8_t* data, size_t size) {
    std::vector<String> expected;
    String line;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        if (b == '\n' || b == 0) {
            expected.push_back(line);
            line.clear();
        } else if (b != '\r') {
            line += static_cast<char16_t>(b);
        }
    }
    if (size > 0 && data[size - 1] != '\n' && data[size - 1] != 0) expected.push_back(line);
    plat::Ref<plat::Stream> s = OverBytes(data, size);
    FUZZ_CHECK(ReadLinesToEnd(*s) == expected);
}

// UTF-8: a line ends at LF or at the end, CR bytes dropped, a mark at the very front
// dropped, the bytes decoded as UTF-8.
void CheckUtf8Lines(const uint8_t* data, size_t size) {
    std::vector<String> expected;
    std::string bytes;
    bool first = true;
    auto finish = [&] {
        if (first && bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
        expected.push_back(plat::FromUtf8(bytes));
        bytes.clear();
        first = false;
    };
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            finish();
        } else if (data[i] != '\r') {
            bytes += static_cast<char>(data[i]);
        }
    }
    if (size > 0 && data[size - 1] != '\n') finish();
    plat::Ref<plat::Stream> s = plat::MakeUtf8TextStream(OverBytes(data, size));
    const std::vector<String> lines = ReadLinesToEnd(*s);
    FUZZ_CHECK(lines == expected);
    for (const String& l : lines)
        for (char16_t c : l) FUZZ_CHECK(c != u'\n' && c != u'\r');
}

// Well-formed UTF-16: every surrogate in a pair.
bool WellFormed(const String& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

void CheckUtf8Conversions(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    // Decoding gives well-formed text that survives a round trip.
    const String decoded = plat::FromUtf8(raw);
    FUZZ_CHECK(decoded.size() <= size);
    FUZZ_CHECK(WellFormed(decoded));
    FUZZ_CHECK(plat::FromUtf8(plat::ToUtf8(decoded)) == decoded);
    if (decoded.find(u'\uFFFD') == String::npos) FUZZ_CHECK(plat::ToUtf8(decoded) == raw);

    // Any UTF-16 text encodes, lone surrogates as U+FFFD, and decodes back.
    String units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    String repaired = units;
    for (size_t i = 0; i < repaired.size(); ++i) {
        const char16_t c = repaired[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < repaired.size() && repaired[i + 1] >= 0xDC00 &&
            repaired[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            repaired[i] = u'\uFFFD';
        }
    }
    FUZZ_CHECK(plat::FromUtf8(plat::ToUtf8(units)) == repaired);

    // Latin-1 is one byte per character both ways.
    const String latin = plat::FromLatin1(raw);
    FUZZ_CHECK(latin.size() == size);
    FUZZ_CHECK(plat::ToLatin1(latin) == raw);
}

void CheckWholeText(const uint8_t* data, size_t size) {
    const String text = plat::DecodeText({data, size});
    if (size >= 2 &&
        ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE))) {
        FUZZ_CHECK(text.size() == (size - 2) / 2);
        const bool big = data[0] == 0xFE;
        for (size_t i = 0; i < text.size(); ++i) {
            const uint8_t hi = data[2 + 2 * i + (big ? 0 : 1)];
            const uint8_t lo = data[2 + 2 * i + (big ? 1 : 0)];
            FUZZ_CHECK(text[i] == ((hi << 8) | lo));
        }
    } else if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        FUZZ_CHECK(text == plat::FromUtf8({reinterpret_cast<const char*>(data) + 3, size - 3}));
    } else {
        FUZZ_CHECK(text == plat::FromLatin1({reinterpret_cast<const char*>(data), size}));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    CheckEightBitLines(data, size);
    CheckUtf8Lines(data, size);
    CheckUtf8Conversions(data, size);
    CheckWholeText(data, size);
    return 0;
}
