#include "resources/pak_file.h"

#include <zlib.h>

#include <algorithm>
#include <map>

#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/filesystem.h"

namespace {

constexpr int kNameSize10 = 52;
constexpr int kEntryHeader10 = kNameSize10 + 12;

[[noreturn]] void Invalid() {
    throw plat::RuntimeError(u"TPakFile::Invalid pak file");
}

// Bytes left between the stream's position and its end.
int64_t Remaining(plat::Stream& stream) {
    const int64_t size = stream.Size();
    const int64_t pos = stream.Pos();
    return size > pos ? size - pos : 0;
}

// The most that `packed` bytes of a zlib stream can inflate to: deflate cannot do
// better than about 1032 to 1, so a larger real size is a forged number, refused
// before anything is allocated for it.
int64_t MaxInflated(int64_t packed) {
    return packed * 1032 + 64;
}

// A size read from the archive: negative, or beyond what is left of the file, makes
// the archive invalid.
int32_t CheckedPackedSize(int32_t size, plat::Stream& stream) {
    if (size < 0 || size > Remaining(stream)) Invalid();
    return size;
}

int32_t CheckedRealSize(int32_t realSize, int64_t packed) {
    if (realSize < 0 || realSize > MaxInflated(packed) || realSize > kPakMaxItemBytes) Invalid();
    return realSize;
}

// Adds an item's size to the archive's running total; past the limit the archive is
// invalid.
void CountTotal(int64_t& total, int32_t realSize) {
    total += realSize;
    if (total > kPakMaxTotalBytes) Invalid();
}

// The inflate buffer's size for an expected length: half as much again, plus 12.
size_t InflateCapacity(int32_t expected) {
    return size_t(expected) + size_t(expected / 2) + 12;
}

// Inflates into a zero-filled buffer of InflateCapacity(expected) bytes. Returns the
// zlib result; `produced` is what zlib reports.
int Inflate(std::span<const uint8_t> packed, int32_t expected, std::vector<uint8_t>& out,
            size_t& produced) {
    out.assign(InflateCapacity(expected), 0);
    uLongf destLen = uLongf(out.size());
    const int rc = uncompress(out.data(), &destLen, packed.data(), uLong(packed.size()));
    produced = size_t(destLen);
    return rc;
}

// An item's bytes: exactly `realSize` of them. Data that does not inflate, or inflates
// to another size than the archive states, is a damaged install: using it would show
// garbled texts and pictures.
std::vector<uint8_t> InflateItem(std::span<const uint8_t> packed, int32_t realSize,
                                 const String& name) {
    std::vector<uint8_t> out;
    size_t produced = 0;
    if (Inflate(packed, realSize, out, produced) != Z_OK || produced != size_t(realSize)) {
        throw plat::RuntimeError(u"TPakFile::Damaged item '" + name + u"'");
    }
    out.resize(size_t(realSize));
    return out;
}

// Exactly `size` bytes (already checked against the rest of the file).
std::vector<uint8_t> ReadBlock(plat::Stream& stream, int32_t size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream.ReadBytes(bytes.data(), bytes.size());
    return bytes;
}

// Name fields are trimmed of characters 0 to 32 at both ends (plat::Trim).
plat::Ref<TPakItem> ReadItem10(plat::Stream& stream, int64_t& total) {
    const String name = plat::Trim(stream.ReadString(kNameSize10));
    const int32_t varType = stream.ReadInt();
    const int32_t packedSize = stream.ReadInt();
    const int32_t realSize = stream.ReadInt();
    CheckedPackedSize(packedSize, stream);
    CheckedRealSize(realSize, packedSize);
    CountTotal(total, realSize);
    const auto packed = ReadBlock(stream, packedSize);
    return plat::New<TPakItem>(name, varType, InflateItem(packed, realSize, name));
}

}  // namespace

// --- TTableItem --------------------------------------------------------------------

int TTableItem::ReadFromStream(plat::Stream& stream) {
    Size = stream.ReadInt();
    Offset = stream.ReadInt();
    RealSize = stream.ReadInt();
    VarType = stream.ReadInt();
    Name = plat::Trim(stream.ReadString(NAME_SIZE));
    return 0;
}

std::vector<plat::Ref<TTableItem>> ReadPakTable(std::span<const uint8_t> packed, int32_t count,
                                                int32_t realSize) {
    std::vector<uint8_t> bytes;
    size_t produced = 0;
    if (Inflate(packed, std::max(realSize, 0), bytes, produced) != Z_OK ||
        produced != size_t(std::max(realSize, 0)) ||
        int64_t(count) * TTableItem::ITEM_SIZE > int64_t(produced)) {
        throw plat::RuntimeError(u"TPakFile::Invalid pak file (damaged item table)");
    }
    bytes.resize(produced);
    auto bank = plat::New<plat::Bank>(std::move(bytes));
    auto stream = plat::OpenBankStream(bank);
    std::vector<plat::Ref<TTableItem>> records;
    for (int32_t i = 0; i < count; ++i) {
        auto record = plat::New<TTableItem>();
        record->ReadFromStream(*stream);
        records.push_back(record);
    }
    return records;
}

// --- TPakFile ----------------------------------------------------------------------

plat::Ref<TPakFile> TPakFile::Create(const String& path) {
    // Only a regular file is opened: a folder is no archive, and a pipe would block.
    if (plat::FileType(path) != plat::kFileRegular) return nullptr;
    auto stream = plat::ReadStream(u"littleendian::" + path);
    if (!stream) return nullptr;
    auto pak = plat::New<TPakFile>();
    // The reader's errors say what is wrong; the player also needs to know which file
    // and what to do about it.
    const String where = u" in '" + path + u"'. Please re-install the game.";
    try {
        pak->ReadFromStream(*stream);
    } catch (const plat::StreamReadError&) {
        throw plat::RuntimeError(u"TPakFile::Invalid pak file (cut short)" + where);
    } catch (const plat::RuntimeError& e) {
        throw plat::RuntimeError(e.Message() + where);
    }
    stream->Close();
    return pak;
}

int TPakFile::ReadFromStream(plat::Stream& stream) {
    if (stream.ReadInt() != kPakMagic) Invalid();
    const int32_t version = stream.ReadInt();
    std::vector<plat::Ref<TPakItem>> items;
    int64_t total = 0;
    if (version == kPakVersion10) {
        const int32_t count = stream.ReadInt();
        if (count < 0 || count > kPakMaxItems || count > Remaining(stream) / kEntryHeader10)
            Invalid();
        items.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) items.push_back(ReadItem10(stream, total));
    } else if (version == kPakVersion11) {
        const int32_t count = stream.ReadInt();
        const int32_t tablePacked = stream.ReadInt();
        const int32_t tableReal = stream.ReadInt();
        if (count < 0 || count > kPakMaxItems) Invalid();
        CheckedPackedSize(tablePacked, stream);
        CheckedRealSize(tableReal, tablePacked);
        // More records than even the damaged-table buffer can hold cannot be read.
        if (int64_t(count) * TTableItem::ITEM_SIZE > int64_t(InflateCapacity(tableReal))) {
            Invalid();
        }
        const auto packed = ReadBlock(stream, tablePacked);
        const auto table = ReadPakTable(packed, count, tableReal);
        // The table states every size at once: an archive over the limit is refused
        // before any item is inflated.
        int64_t stated = 0;
        for (const auto& record : table) CountTotal(stated, std::max(record->RealSize, 0));
        items.reserve(table.size());
        for (const auto& record : table) {
            CheckedPackedSize(record->Size, stream);
            CheckedRealSize(record->RealSize, record->Size);
            CountTotal(total, record->RealSize);
            const auto block = ReadBlock(stream, record->Size);
            items.push_back(plat::New<TPakItem>(
                record->Name, record->VarType, InflateItem(block, record->RealSize, record->Name)));
        }
    } else {
        throw plat::RuntimeError(u"TPakFile::Unsupported pakfile version " +
                                 PakVersionString(version));
    }
    Items = std::move(items);
    return 0;
}

// --- Module functions --------------------------------------------------------------

String PakVersionString(int32_t version) {
    const uint32_t v = uint32_t(version);
    return plat::IntToString(v & 0xFFFF) + u"." + plat::IntToString(v >> 16);
}

int32_t GetPakVarType(const String& name) {
    static const std::map<String, int32_t> kTypes = {
        {u"dat", 0}, {u"bin", 0}, {u"txt", 1}, {u"png", 2}, {u"jpg", 2},
        {u"tga", 2}, {u"bmp", 2}, {u"ttf", 3}, {u"wav", 4}, {u"ogg", 4},
    };
    const size_t dot = name.rfind(u'.');
    if (dot == String::npos || name.find(u'/', dot) != String::npos) return 0;
    const auto it = kTypes.find(plat::Lower(name.substr(dot + 1)));
    return it == kTypes.end() ? 0 : it->second;
}
