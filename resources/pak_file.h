// Resource archives (".pak"): named items, each its own zlib stream, read whole into
// memory when the archive is opened.
//
// Layout (every integer 32-bit little-endian): the magic "!PAK", the version (major in
// the low 16 bits, minor in the high 16 bits), then
//   1.0: the item count and, per item, a 52-byte name, type code, packed size, real
//        size and the packed bytes;
//   1.1: the item count, the packed and real size of the item table, the table as one
//        zlib stream (272-byte records: size, offset, real size, type code, 256-byte
//        name) and then each item's packed bytes in table order.
// Names are one byte per character; characters 0 to 32 are trimmed from both ends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/string.h"
#include "platform/io/bank.h"
#include "platform/io/stream.h"

namespace plat {
class Image;
class Pixmap;
class ImageFont;
class Sound;
}  // namespace plat

// One item: its name as stored (for a loose file, the path below the resource folder),
// its type code and its inflated bytes. Items are shared and never change.
class TPakItem {
public:
    TPakItem();
    TPakItem(String name, int32_t varType, std::vector<uint8_t> data);

    String Name;
    int32_t VarType = 0;
    // Never the empty handle.
    plat::Ref<plat::Bank> Data;

    String ToString() const { return Name; }

    // Conversions decode the bytes anew on every call.
    plat::Ref<plat::Bank> GetBinary() const { return Data; }
    plat::Ref<plat::Bank> GetBank() const { return Data; }
    // One character per byte.
    String GetString() const;
    // A new stream at the first byte, with its own position.
    plat::Ref<plat::Stream> GetStream() const;
    // Decoded by its byte-order mark (UTF-16 either way, UTF-8), else one character
    // per byte.
    String GetText() const;
    std::shared_ptr<plat::Pixmap> GetPixmap() const;
    std::shared_ptr<plat::Image> GetImage(int flags) const;
    std::shared_ptr<plat::Image> GetAnimImage(int cellWidth, int cellHeight, int firstCell,
                                              int cellCount, int flags) const;
    // The largest pixel size from `size` down to 1 that the face accepts; null for an
    // empty item, a face FreeType cannot read or a size below 1.
    std::shared_ptr<plat::ImageFont> GetImageFont(int size, int style) const;
    std::shared_ptr<plat::Sound> GetSound(int flags) const;
    // The whole decoded sound: the same as GetSound without flags.
    std::shared_ptr<plat::Sound> GetAudioSample() const;
};

// One record of a version-1.1 item table.
class TTableItem {
public:
    static constexpr int NAME_SIZE = 256;
    static constexpr int ITEM_SIZE = 272;

    int32_t Size = 0;
    int32_t Offset = 0;  // carried, never used: blocks follow one another in table order
    int32_t RealSize = 0;
    int32_t VarType = 0;
    String Name;

    virtual ~TTableItem() = default;
    virtual int ReadFromStream(plat::Stream& stream);
};

class TPakFile {
public:
    std::vector<plat::Ref<TPakItem>> Items;

    // The archive at path, read whole; the empty handle when the file cannot be opened.
    // A damaged archive raises plat::RuntimeError: ReadFromStream's message followed by
    // " in '" + path + "'. Please re-install the game.".
    static plat::Ref<TPakFile> Create(const String& path);

    virtual ~TPakFile() = default;
    // Raises plat::RuntimeError: "TPakFile::Invalid pak file" (with a reason in brackets
    // for a damaged item table), "TPakFile::Damaged item '" + name + "'" for data that
    // does not inflate to its stated size, "TPakFile::Unsupported pakfile version " +
    // version; plat::StreamReadError where the file ends inside a number.
    virtual int ReadFromStream(plat::Stream& stream);
};

// The format itself bounds sizes only by 2 GB per item, and an item's buffer is sized
// from its stated size before inflating, so a small forged archive could ask for
// gigabytes. No real item or archive comes near these.
inline constexpr int64_t kPakMaxItemBytes = int64_t(128) << 20;
inline constexpr int64_t kPakMaxTotalBytes = int64_t(512) << 20;
inline constexpr int32_t kPakMaxItems = 100000;

inline constexpr int32_t kPakMagic = 0x4B415021;  // "!PAK"
inline constexpr int32_t kPakVersion10 = 1;
inline constexpr int32_t kPakVersion11 = 0x10001;

// Inflates a version-1.1 item table and reads `count` records from it.
std::vector<plat::Ref<TTableItem>> ReadPakTable(std::span<const uint8_t> packed, int32_t count,
                                                int32_t realSize);
// "major.minor" of a version number.
String PakVersionString(int32_t version);
// The type code of a file name by its extension: 1 text, 2 picture, 3 TrueType font,
// 4 sound, 0 anything else.
int32_t GetPakVarType(const String& name);
