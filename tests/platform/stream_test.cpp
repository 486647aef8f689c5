/*
 * Checks that streams over disk files and memory banks give the same bytes, lines and errors, and
 * that a URL's prefixes pick the right stream. Number tests write one fixed set of values, compare
 * the raw bytes with a constant, then read them back in the same order. Comparing raw bytes
 * matters because a writer and a reader sharing one mistake would still agree with each other.
 * File tests close the writer before they look at the file, and the factory test adds its own
 * factories to the installed platform's chain.
 */
#include "platform/io/stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "io_test_support.h"
#include "platform/core/errors.h"
#include "platform/io/bank.h"
#include "platform/services.h"

namespace {

using plat::S;

using iotest::FileBytes;

// Copies the bytes into a new bank, so the string may be a temporary. A plain literal passed here
// ends at its first NUL, so data holding zero bytes needs a std::string built with a length.
plat::Ref<plat::Stream> BankOver(const std::string& bytes) {
    auto bank = plat::New<plat::Bank>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return plat::OpenBankStream(bank);
}

// The order and widths here must match kNumbers and ReadNumbers: 1 + 2 + 4 + 4 + 4 + 8 + 8 = 31
// bytes. Change all three together.
void WriteNumbers(plat::Stream& s) {
    s.WriteByte(0x1FE);  // low 8 bits
    s.WriteShort(-2);
    s.WriteInt(0x12345678);
    s.WriteInt(-1);
    s.WriteFloat(1.5f);
    s.WriteDouble(-2.0);
    // Eight different bytes, so any swap within the 64-bit value shows up in the comparison.
    s.WriteLong(0x0102030405060708LL);
}

// The exact bytes WriteNumbers puts: little-endian, IEEE 754.
const std::string kNumbers = std::string(
    "\xFE"
    "\xFE\xFF"
    "\x78\x56\x34\x12"
    "\xFF\xFF\xFF\xFF"
    "\x00\x00\xC0\x3F"
    "\x00\x00\x00\x00\x00\x00\x00\xC0"
    "\x08\x07\x06\x05\x04\x03\x02\x01",
    1 + 2 + 4 + 4 + 4 + 8 + 8);

// Bytes and shorts come back unsigned, so the -2 written as a short reads as 0xFFFE (65534), while
// ReadInt keeps the sign of -1. The final Eof shows that exactly the written bytes were consumed.
void ReadNumbers(plat::Stream& s) {
    EXPECT_EQ(s.ReadByte(), 0xFE);
    EXPECT_EQ(s.ReadShort(), 0xFFFE);
    EXPECT_EQ(s.ReadInt(), 0x12345678);
    EXPECT_EQ(s.ReadInt(), -1);
    EXPECT_EQ(s.ReadFloat(), 1.5f);
    EXPECT_EQ(s.ReadDouble(), -2.0);
    EXPECT_EQ(s.ReadLong(), 0x0102030405060708LL);
    EXPECT_TRUE(s.Eof());
}

using StreamTest = iotest::IoTest;

TEST_F(StreamTest, LittleEndianRoundTripsAreByteExact) {
    // No prefix must mean little-endian too, and the last spelling shows that the case of a prefix
    // does not matter.
    for (const char* prefix : {"", "littleendian::", "LittleEndian::"}) {
        const String url = plat::S(prefix) + P("numbers.bin");
        auto out = plat::WriteStream(url);
        ASSERT_TRUE(out) << prefix;
        WriteNumbers(*out);
        EXPECT_TRUE(out->Close());
        EXPECT_EQ(FileBytes(dir_ / "numbers.bin"), kNumbers) << prefix;
        auto in = plat::ReadStream(url);
        ASSERT_TRUE(in);
        EXPECT_EQ(in->Size(), static_cast<int64_t>(kNumbers.size()));
        ReadNumbers(*in);
    }
    // The same through a memory bank.
    auto bank = plat::New<plat::Bank>();
    auto s = plat::OpenBankStream(bank);
    WriteNumbers(*s);
    EXPECT_EQ(std::string(bank->Bytes().begin(), bank->Bytes().end()), kNumbers);
    // The writer now stands at the end of the bank, so reading back takes a second stream, which
    // starts at position 0.
    auto r = plat::OpenBankStream(bank);
    ReadNumbers(*r);
}

TEST_F(StreamTest, FloatBitsSurviveUnchanged) {
    auto bank = plat::New<plat::Bank>();
    auto s = plat::OpenBankStream(bank);
    const float values[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (float f : values) s->WriteFloat(f);
    auto r = plat::OpenBankStream(bank);
    for (float f : values) {
        const float back = r->ReadFloat();
        // Compares bits, not values: -0.0f == 0.0f holds, so EXPECT_EQ would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);
    }
    // NaN never equals itself, so only its kind is checked. The reader has used up the first four
    // floats (16 bytes) and now finds the fifth, written after it was opened.
    s->WriteFloat(std::nanf(""));
    EXPECT_TRUE(std::isnan(r->ReadFloat()));
}

TEST_F(StreamTest, ReadPastTheEndRaisesTheStreamReadError) {
    auto s = BankOver("\x01\x02\x03");
    // Three bytes are there and four are needed. The next checks start on a new stream, so nothing
    // here depends on the position after a failed read.
    EXPECT_THROW(s->ReadInt(), plat::StreamReadError);
    s = BankOver("\x01\x02\x03");
    EXPECT_EQ(s->ReadShort(), 0x0201);
    EXPECT_EQ(s->ReadByte(), 3);
    EXPECT_TRUE(s->Eof());
    EXPECT_THROW(s->ReadByte(), plat::StreamReadError);
    char buf[8];
    s = BankOver("abc");
    EXPECT_THROW(s->ReadBytes(buf, 4), plat::StreamReadError);
    // A length from a broken file fails at the end without a huge allocation.
    s = BankOver("abc");
    // Asks for 2^40 characters of a three-byte stream. The shift needs a 64-bit size_t.
    EXPECT_THROW(s->ReadString(size_t(1) << 40), plat::StreamReadError);
    s = BankOver("abc");
    EXPECT_EQ(s->ReadString(3), S("abc"));
    EXPECT_EQ(s->ReadString(0), S(""));
    // A truncated file on disk behaves the same; the error is a run-time error.
    systest::WriteFile(dir_ / "short.bin", std::string("\x01\x00", 2));
    auto f = plat::ReadStream(P("short.bin"));
    ASSERT_TRUE(f);
    EXPECT_THROW(f->ReadInt(), plat::RuntimeError);
}

TEST_F(StreamTest, EightBitLinesEndAtLfNulOrTheEndAndDropCr) {
    // In memory and from a file on disk (which reads its lines its own way).
    const std::string bytes("ab\r\ncd\0e\rf\n\nJos\xE9\r", 18);
    systest::WriteFile(dir_ / "lines.txt", bytes);
    for (auto s : {BankOver(bytes), plat::ReadStream(P("lines.txt"))}) {
        ASSERT_TRUE(s);
        // CR LF ends "ab", NUL ends "cd", the CR inside "e\rf" is dropped without ending the line,
        // and the second of two LFs gives the empty line.
        const char* want[] = {"ab", "cd", "ef", ""};
        for (const char* line : want) {
            EXPECT_FALSE(s->Eof());
            EXPECT_EQ(s->ReadLine(), S(line));
        }
        EXPECT_EQ(s->ReadLine(), u"Jos\u00e9");  // the last line needs no line end
        EXPECT_TRUE(s->Eof());
        EXPECT_EQ(s->ReadLine(), S(""));  // at the end: empty, no error
        // The 18 bytes are 17 written characters plus the literal's own closing NUL, so the
        // position counts that NUL as well. The empty read at the end moved nothing.
        EXPECT_EQ(s->Pos(), 18);
    }

    auto bank = plat::New<plat::Bank>();
    auto w = plat::OpenBankStream(bank);
    w->WriteLine(u"\u00e9\u0141");  // low 8 bits of each character
    w->WriteLine(S(""));
    w->WriteText(S("x"));
    // WriteLine adds CR LF even to an empty text, WriteText adds nothing. U+0141 loses its high
    // byte and becomes 0x41.
    EXPECT_EQ(std::string(bank->Bytes().begin(), bank->Bytes().end()), "\xE9\x41\r\n\r\nx");
}

TEST_F(StreamTest, Utf8TextStreamsWriteCrLfWithoutMarkAndReadToLf) {
    auto out = plat::WriteStream(S("utf8::") + P("settings.ini"));
    ASSERT_TRUE(out);
    out->WriteLine(plat::FromUtf8("NAME=Jos\xC3\xA9"));
    out->WriteLine(plat::FromUtf8("\xE2\x82\xAC=1"));
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(FileBytes(dir_ / "settings.ini"), "NAME=Jos\xC3\xA9\r\n\xE2\x82\xAC=1\r\n");

    systest::WriteFile(dir_ / "edited.ini",
                       "\xEF\xBB\xBF"
                       "A=\xC3\xA9\r\nB\rC\nlast");
    auto in = plat::ReadStream(S("UTF8::") + P("edited.ini"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), u"A=\u00e9");  // an editor's mark is not part of the text
    // As in the 8-bit form, a lone CR disappears and does not split the line.
    EXPECT_EQ(in->ReadLine(), S("BC"));
    EXPECT_EQ(in->ReadLine(), S("last"));
    EXPECT_TRUE(in->Eof());
}

TEST_F(StreamTest, WholeTextFollowsTheByteOrderMark) {
    struct Case {
        const char* name;
        std::string bytes;
        String want;
    } cases[] = {
        {"UTF-16 BE", std::string("\xFE\xFF\x00J\x00\xE9\x20\xAC", 8), u"J\u00e9\u20ac"},
        {"UTF-16 LE", std::string("\xFF\xFEJ\x00\xE9\x00\xAC\x20!", 9), u"J\u00e9\u20ac"},
        {"UTF-8", "\xEF\xBB\xBFJ\xC3\xA9\xE2\x82\xAC", u"J\u00e9\u20ac"},
        {"Latin-1", "J\xE9\xC3\xA9", u"J\u00e9\u00c3\u00a9"},
        {"empty", "", u""},
        {"a lone FE", "\xFE", u"\u00fe"},
    };
    // Without a mark each byte is one character, even where the bytes would be valid UTF-8: C3 A9
    // gives two characters, not one. The odd ninth byte of the UTF-16 LE case is dropped, and FE
    // without FF is no mark but plain Latin-1.
    for (const auto& c : cases) {
        EXPECT_EQ(plat::DecodeText(
                      std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size())),
                  c.want)
            << c.name;
        // Each case also goes through a real file, which LoadText must decode just as DecodeText
        // does.
        systest::WriteFile(dir_ / "text.txt", c.bytes);
        auto text = plat::LoadText(P("text.txt"));
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, c.want) << c.name;
    }
    // A missing file gives no text at all, unlike the empty file above, which gives an empty one.
    EXPECT_FALSE(plat::LoadText(P("missing.txt")));
}

// A factory that answers one protocol and records what it was asked.
class TagFactory : public plat::StreamFactory {
public:
    TagFactory(std::string protocol, std::string tag) : protocol_(protocol), tag_(tag) {}
    plat::Ref<plat::Stream> CreateStream(const plat::StreamFactories&, const String& protocol,
                                         const String& path, plat::OpenMode mode) override {
        // Recorded before the decision, so refused requests show up too and the test can tell
        // "asked and declined" from "never asked".
        asked += plat::ToUtf8(protocol) + "|" + plat::ToUtf8(path) + ";";
        // A null result hands the request on to the next factory in the chain.
        if (plat::ToUtf8(protocol) != protocol_ || mode != plat::OpenMode::Read) return nullptr;
        return BankOver(tag_);
    }
    std::string asked;

private:
    std::string protocol_, tag_;
};

TEST_F(StreamTest, FactoriesAreAskedNewestFirstWithTheProtocolLowerCased) {
    auto& chain = *plat::Platform().streams;
    auto older = std::make_shared<TagFactory>("mem", "older");
    auto newer = std::make_shared<TagFactory>("mem", "newer");
    auto other = std::make_shared<TagFactory>("zip", "zip");
    chain.Register(older);
    chain.Register(newer);
    chain.Register(other);

    // Asked in reverse order of registration: the zip factory declines, the newer mem factory
    // answers, and the search stops there. The protocol arrives in lower case, while the path
    // keeps its capitals.
    auto s = plat::ReadStream(S("MEM::Some/Path"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadString(5), S("newer"));
    EXPECT_EQ(other->asked, "mem|Some/Path;");  // asked first, passed it on
    EXPECT_EQ(newer->asked, "mem|Some/Path;");
    EXPECT_EQ(older->asked, "");  // never reached

    // A request for writing passes every custom factory and ends in failure.
    EXPECT_FALSE(plat::WriteStream(S("mem::x")));
    // The older factory had no entries before, so this one shows that the write request went past
    // both newer factories.
    EXPECT_EQ(older->asked, "mem|x;");
    // An unknown protocol fails cleanly; so does an empty name.
    EXPECT_FALSE(plat::ReadStream(S("nosuch::") + P("numbers.bin")));
    EXPECT_FALSE(plat::ReadStream(S("")));
    EXPECT_FALSE(plat::ReadStream(S("::")));
}

TEST_F(StreamTest, PrefixesNest) {
    systest::WriteFile(dir_ / "nested.txt", "\xC3\xA9\r\n");
    // The outer prefix decodes what the inner stream delivers: C3 A9 becomes one character. Had
    // utf8 been lost on the way, the line would hold two.
    auto s = plat::ReadStream(S("utf8::littleendian::") + P("nested.txt"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadLine(), u"\u00e9");
}

TEST_F(StreamTest, FileOpenModes) {
    EXPECT_FALSE(plat::ReadStream(P("missing.bin")));
    // ReadWrite needs an existing file and does not create one.
    EXPECT_FALSE(plat::OpenFile(P("missing.bin"), plat::OpenMode::ReadWrite));
    EXPECT_FALSE(plat::ReadStream(plat::FromUtf8(dir_.path())));  // a folder is no file
    EXPECT_FALSE(plat::WriteStream(P("no/such/folder/x.bin")));

    systest::WriteFile(dir_ / "f.txt", "old contents");
    auto w = plat::WriteStream(P("f.txt"));  // cuts the file
    w->WriteText(S("abc"));
    EXPECT_FALSE(w->Read(nullptr, 0));
    w->Close();
    EXPECT_EQ(FileBytes(dir_ / "f.txt"), "abc");

    auto a = plat::OpenFile(P("f.txt"), plat::OpenMode::Append);
    a->Seek(0);  // appending writes at the end all the same
    a->WriteText(S("de"));
    a->Close();
    EXPECT_EQ(FileBytes(dir_ / "f.txt"), "abcde");

    auto rw = plat::OpenFile(P("f.txt"), plat::OpenMode::ReadWrite);
    EXPECT_EQ(rw->ReadByte(), 'a');
    rw->WriteText(S("X"));  // in place, after the byte read
    rw->Seek(rw->Size());
    rw->WriteLine(S("!"));
    // The X replaced b, giving "aXcde" (5 bytes), and "!" with CR LF adds 3 more.
    EXPECT_EQ(rw->Pos(), 8);
    rw->Seek(0);
    EXPECT_EQ(rw->ReadLine(), S("aXcde!"));
    EXPECT_TRUE(rw->Eof());
    rw->Close();
    EXPECT_EQ(rw->Read(nullptr, 0), 0u);  // closed: nothing moves
    EXPECT_TRUE(rw->Eof());
    EXPECT_THROW(rw->WriteInt(1), plat::StreamWriteError);

    auto r = plat::ReadStream(P("f.txt"));
    EXPECT_THROW(r->WriteByte(1), plat::StreamWriteError);  // read-only
}

TEST_F(StreamTest, BankStreamsKeepTheirOwnPositions) {
    auto bank = plat::New<plat::Bank>(4);
    bank->PokeByte(0, 'a');
    bank->PokeByte(9, 'z');  // out of range: nothing
    EXPECT_EQ(bank->PeekByte(9), 0);
    auto one = plat::OpenBankStream(bank);
    auto two = plat::OpenBankStream(bank);
    EXPECT_EQ(one->ReadByte(), 'a');
    EXPECT_EQ(one->Pos(), 1);
    EXPECT_EQ(two->Pos(), 0);
    two->Seek(3);
    // Starting at 3 in a bank of 4 bytes, x takes the last byte and y extends the bank to 5. The
    // other stream sees the new size at once, since both share the bank and differ only in
    // position.
    two->WriteText(S("xy"));  // grows the bank
    EXPECT_EQ(bank->Size(), 5u);
    EXPECT_EQ(one->Size(), 5);
    EXPECT_EQ(one->Seek(1000), 5);  // clamped to the bank
    EXPECT_TRUE(one->Eof());
    // Seek returns the position it ended at, so a negative target reports 0.
    EXPECT_EQ(one->Seek(-3), 0);
    one.reset();
    two->Close();
    // One byte is asked for with a null buffer, so a closed stream must return before it touches
    // the buffer.
    EXPECT_EQ(two->Read(nullptr, 1), 0u);
    EXPECT_FALSE(plat::OpenBankStream(nullptr));
}

}  // namespace
