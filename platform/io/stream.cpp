/*
 * Turns raw byte streams into numbers, strings and text lines, and opens streams by name through a
 * chain of prefix factories. The typed readers and writers go through ReadBytes and WriteBytes,
 * which throw on a short transfer, so a truncated file cannot yield a half-read number. A name
 * holding "::" is split into a protocol and a rest; the built-in prefixes open that rest through
 * the same chain, so the innermost plain name reaches OpenFile. Wrappers own the stream beneath
 * them and forward Close to it, which lets a save stream commit from under a UTF-8 layer.
 */
#include "platform/io/stream.h"

#include <cstring>

#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/services.h"

namespace plat {

// ---- Exact binary I/O ----------------------------------------------------------

void Stream::ReadBytes(void* buf, size_t n) {
    // A zero-byte request skips Read altogether, so a null buffer or a stream already at its end
    // raises nothing.
    if (n != 0 && Read(buf, n) != n) throw StreamReadError();
}

void Stream::WriteBytes(const void* buf, size_t n) {
    if (n != 0 && Write(buf, n) != n) throw StreamWriteError();
}

namespace {

// Assembles the number from single bytes, so the result does not depend on the machine's own byte
// order: 34 12 read as uint16_t gives 0x1234.
template <typename U>
U ReadLittle(Stream& s) {
    uint8_t b[sizeof(U)];
    s.ReadBytes(b, sizeof b);
    U v = 0;
    // Each byte is widened to U before the shift; an int shifted by 32 or more, as the upper half
    // of a 64-bit value needs, would be undefined.
    for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
    return v;
}

template <typename U>
void WriteLittle(Stream& s, U v) {
    uint8_t b[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    s.WriteBytes(b, sizeof b);
}

// Copies the bit pattern instead of converting the value or casting a pointer, which would break
// the aliasing rules. 1.0f becomes 0x3F800000 and is stored as 00 00 80 3F.
template <typename To, typename From>
To Bits(From v) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

}  // namespace

uint8_t Stream::ReadByte() {
    return ReadLittle<uint8_t>(*this);
}
uint16_t Stream::ReadShort() {
    return ReadLittle<uint16_t>(*this);
}
int32_t Stream::ReadInt() {
    return static_cast<int32_t>(ReadLittle<uint32_t>(*this));
}
int64_t Stream::ReadLong() {
    return static_cast<int64_t>(ReadLittle<uint64_t>(*this));
}
float Stream::ReadFloat() {
    return Bits<float>(ReadLittle<uint32_t>(*this));
}
double Stream::ReadDouble() {
    return Bits<double>(ReadLittle<uint64_t>(*this));
}

void Stream::WriteByte(int v) {
    WriteLittle<uint8_t>(*this, static_cast<uint8_t>(v));
}
// The sign is lost on the way back: WriteShort(-1) stores FF FF, and ReadShort returns 65535.
void Stream::WriteShort(int v) {
    WriteLittle<uint16_t>(*this, static_cast<uint16_t>(v));
}
void Stream::WriteInt(int32_t v) {
    WriteLittle<uint32_t>(*this, static_cast<uint32_t>(v));
}
void Stream::WriteLong(int64_t v) {
    WriteLittle<uint64_t>(*this, static_cast<uint64_t>(v));
}
void Stream::WriteFloat(float v) {
    WriteLittle<uint32_t>(*this, Bits<uint32_t>(v));
}
void Stream::WriteDouble(double v) {
    WriteLittle<uint64_t>(*this, Bits<uint64_t>(v));
}

String Stream::ReadString(size_t n) {
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < n) {
        const size_t want = std::min(sizeof chunk, n - bytes.size());
        const size_t got = Read(chunk, want);
        bytes.append(chunk, got);
        // Any short read counts as the end here, and the characters already gathered are dropped
        // with the exception.
        if (got != want) throw StreamReadError();
    }
    return FromLatin1(bytes);
}

std::vector<uint8_t> Stream::ReadRest() {
    std::vector<uint8_t> out;
    uint8_t chunk[65536];
    for (;;) {
        // Only a read of zero bytes ends the loop; a short one is kept and followed by another, so
        // a stream may deliver its data in pieces of any size.
        const size_t got = Read(chunk, sizeof chunk);
        out.insert(out.end(), chunk, chunk + got);
        if (got == 0) break;
    }
    return out;
}

// ---- 8-bit lines -------------------------------------------------------------------

String Stream::ReadLine() {
    String line;
    uint8_t b;
    while (Read(&b, 1) == 1) {
        if (b == '\n' || b == 0) break;
        if (b != '\r') line += static_cast<char16_t>(b);
    }
    return line;
}

void Stream::WriteText(const String& text) {
    const std::string bytes = ToLatin1(text);
    WriteBytes(bytes.data(), bytes.size());
}

void Stream::WriteLine(const String& line) {
    WriteText(line);
    WriteBytes("\r\n", 2);
}

// ---- Whole text ------------------------------------------------------------------

String DecodeText(std::span<const uint8_t> b) {
    const size_t n = b.size();
    // The marks are tested before the Latin-1 fallback, which accepts any bytes. The bytes FE FF
    // 00 41 decode to "A"; surrogate pairs pass through as two units.
    if (n >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))) {
        const bool big = b[0] == 0xFE;
        String out;
        out.reserve((n - 2) / 2);
        for (size_t i = 2; i + 1 < n; i += 2)
            out += static_cast<char16_t>(big ? (b[i] << 8) | b[i + 1] : (b[i + 1] << 8) | b[i]);
        return out;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        return FromUtf8(std::string_view(reinterpret_cast<const char*>(b.data()) + 3, n - 3));
    }
    return FromLatin1(std::string_view(reinterpret_cast<const char*>(b.data()), n));
}

// ---- UTF-8 text streams ------------------------------------------------------------

namespace {

// Only the line and text methods change the encoding. ReadString is not virtual and still yields
// one character per byte on this stream.
class Utf8TextStream : public Stream {
public:
    explicit Utf8TextStream(Ref<Stream> inner) : inner_(std::move(inner)) {}
    size_t Read(void* buf, size_t n) override { return inner_->Read(buf, n); }
    size_t Write(const void* buf, size_t n) override { return inner_->Write(buf, n); }
    bool Eof() override { return inner_->Eof(); }
    int64_t Pos() override { return inner_->Pos(); }
    int64_t Seek(int64_t pos) override { return inner_->Seek(pos); }
    int64_t Size() override { return inner_->Size(); }
    bool Flush() override { return inner_->Flush(); }
    bool Close() override { return inner_->Close(); }

    String ReadLine() override {
        // The position must be taken before the first byte is read; afterwards it could no longer
        // show that this is the file's first line.
        const bool atStart = inner_->Pos() == 0;
        std::string bytes;
        uint8_t b;
        // Unlike the 8-bit form, a NUL byte does not end the line. The whole line is gathered
        // before decoding, so no multi-byte character is split.
        while (inner_->Read(&b, 1) == 1 && b != '\n') {
            if (b != '\r') bytes += static_cast<char>(b);
        }
        // A mark that an editor put at the front of the file is not part of the text.
        if (atStart && bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
        return FromUtf8(bytes);
    }
    void WriteText(const String& text) override {
        const std::string bytes = ToUtf8(text);
        WriteBytes(bytes.data(), bytes.size());
    }
    void WriteLine(const String& line) override {
        WriteText(line);
        WriteBytes("\r\n", 2);
    }

private:
    Ref<Stream> inner_;
};

// "utf8::" and "littleendian::": both open the rest of the name through the chain,
// so prefixes nest.
class PrefixFactory : public StreamFactory {
public:
    PrefixFactory(const char* protocol, bool text) : protocol_(S(protocol)), text_(text) {}
    Ref<Stream> CreateStream(const StreamFactories& chain, const String& protocol,
                             const String& path, OpenMode mode) override {
        // The protocol arrives lower-cased, so the constructor must be given a lower-case name or
        // it would never match.
        if (protocol != protocol_) return nullptr;
        Ref<Stream> inner = chain.Open(path, mode);
        if (!inner || !text_) return inner;
        return MakeUtf8TextStream(std::move(inner));
    }

private:
    String protocol_;
    bool text_;
};

}  // namespace

Ref<Stream> MakeUtf8TextStream(Ref<Stream> inner) {
    if (!inner) return nullptr;
    return std::make_shared<Utf8TextStream>(std::move(inner));
}

// ---- The factory chain -----------------------------------------------------------

StreamFactories::StreamFactories() {
    chain_.push_back(std::make_shared<PrefixFactory>("littleendian", false));
    chain_.push_back(std::make_shared<PrefixFactory>("utf8", true));
}

void StreamFactories::Register(Ref<StreamFactory> factory) {
    if (factory) chain_.push_back(std::move(factory));
}

// "UTF8::a.txt" gives sep 4, protocol "utf8" and path "a.txt". A name with "::" in it is never
// tried as a plain file, even when no factory answers.
Ref<Stream> StreamFactories::Open(const String& url, OpenMode mode) const {
    const int sep = Find(url, S("::"));
    if (sep < 0) return OpenFile(url, mode);
    const String protocol = Lower(url.substr(0, static_cast<size_t>(sep)));
    const String path = url.substr(static_cast<size_t>(sep) + 2);
    // Walks from the newest factory to the oldest, so a registered one can take over a built-in
    // prefix.
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        if (Ref<Stream> s = (*it)->CreateStream(*this, protocol, path, mode)) return s;
    }
    return nullptr;
}

Ref<Stream> OpenStream(const String& url, OpenMode mode) {
    return Platform().streams->Open(url, mode);
}

// The byte-order mark alone picks the decoding. "utf8::" passes raw reads through unchanged, so it
// has no influence here.
std::optional<String> LoadText(const String& url) {
    auto bytes = LoadBytes(url);
    if (!bytes) return std::nullopt;
    return DecodeText(*bytes);
}

std::optional<std::vector<uint8_t>> LoadBytes(const String& url) {
    Ref<Stream> s = ReadStream(url);
    if (!s) return std::nullopt;
    std::vector<uint8_t> bytes = s->ReadRest();
    s->Close();
    return bytes;
}

}  // namespace plat
