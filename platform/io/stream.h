// Streams: the runtime's byte streams, their text forms and the protocol-prefix chain.
//
// Every multi-byte number is read and written little-endian, whatever the stream; the
// "littleendian::" prefix therefore only names the plain binary form. Reads that need
// more bytes than are left raise StreamReadError (loaders rely on it to stop at a
// truncated file); writes that do not go through whole raise StreamWriteError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/string.h"

namespace plat {

// How a stream is opened.
enum class OpenMode {
    Read,       // an existing file, from its start
    Write,      // created, or cut to zero length
    Append,     // created when missing; every write goes to the end
    ReadWrite,  // an existing file, read and written in place
    Save,       // written to a temporary file that Close puts in place atomically
};

class Stream {
public:
    virtual ~Stream() = default;

    // Raw transfer of up to n bytes; returns how many moved (fewer at the end of the
    // stream, on an error or after Close).
    virtual size_t Read(void* buf, size_t n) = 0;
    virtual size_t Write(const void* buf, size_t n) = 0;
    // True when no byte is left to read.
    virtual bool Eof() = 0;
    virtual int64_t Pos() = 0;
    // Moves to an absolute position (clamped at 0); returns the new position, or -1.
    virtual int64_t Seek(int64_t pos) = 0;
    virtual int64_t Size() = 0;
    virtual bool Flush() { return true; }
    // Ends the stream; true when everything written has reached its place. Closing
    // twice is harmless.
    virtual bool Close() = 0;

    // Lines. The plain form is 8-bit: one byte per character; a line ends at LF, at a
    // NUL byte or at the end of the stream; CR bytes are dropped wherever they stand.
    // Writing puts the low 8 bits of each character and then CR LF. UTF-8 text streams
    // ("utf8::") override these.
    virtual String ReadLine();
    virtual void WriteLine(const String& line);
    // The text without a line end (8-bit: the low 8 bits of each character).
    virtual void WriteText(const String& text);

    // Exactly n bytes, else StreamReadError / StreamWriteError.
    void ReadBytes(void* buf, size_t n);
    void WriteBytes(const void* buf, size_t n);

    uint8_t ReadByte();
    uint16_t ReadShort();  // the runtime's short is unsigned
    int32_t ReadInt();
    int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    void WriteByte(int v);   // low 8 bits
    void WriteShort(int v);  // low 16 bits
    void WriteInt(int32_t v);
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);

    // n bytes as 8-bit characters (exactly n, else StreamReadError; a huge n from a
    // broken file fails at the stream's end without allocating n up front).
    String ReadString(size_t n);
    // Every remaining byte.
    std::vector<uint8_t> ReadRest();
};

// Whole-text decoding by byte-order mark: FE FF UTF-16 big-endian, FF FE UTF-16
// little-endian, EF BB BF UTF-8 (the mark is not part of the text), else one byte per
// character (Latin-1). A trailing odd byte of UTF-16 text is ignored.
String DecodeText(std::span<const uint8_t> bytes);

class StreamFactories;

// One link of the chain. The protocol (the text before "::") arrives lower-cased;
// returning the empty handle passes the request on to the next factory.
class StreamFactory {
public:
    virtual ~StreamFactory() = default;
    virtual Ref<Stream> CreateStream(const StreamFactories& chain, const String& protocol,
                                     const String& path, OpenMode mode) = 0;
};

// The chain of stream factories, newest first. It starts with "utf8::" (UTF-8 text)
// and "littleendian::" (binary); a name without "::" is a file path. A protocol no
// factory answers fails cleanly with the empty handle.
class StreamFactories {
public:
    StreamFactories();
    // Puts the factory at the head of the chain: it is asked first from now on.
    void Register(Ref<StreamFactory> factory);
    Ref<Stream> Open(const String& url, OpenMode mode) const;

private:
    std::vector<Ref<StreamFactory>> chain_;  // oldest first
};

// Through the registry's chain (Platform().streams). The empty handle when the stream
// cannot be opened.
Ref<Stream> OpenStream(const String& url, OpenMode mode);
inline Ref<Stream> ReadStream(const String& url) {
    return OpenStream(url, OpenMode::Read);
}
inline Ref<Stream> WriteStream(const String& url) {
    return OpenStream(url, OpenMode::Write);
}

// A whole stream read as text (DecodeText); nothing when it cannot be opened.
std::optional<String> LoadText(const String& url);
// A whole stream's bytes; nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> LoadBytes(const String& url);

// A plain file; the empty handle when it cannot be opened. Save opens the atomic
// writer of platform/io/save.h.
Ref<Stream> OpenFile(const String& path, OpenMode mode);

// Wraps a stream as UTF-8 text: lines written with CR LF, read to LF with CR bytes
// dropped, no byte-order mark written. Binary reads and writes pass through.
Ref<Stream> MakeUtf8TextStream(Ref<Stream> inner);

}  // namespace plat
