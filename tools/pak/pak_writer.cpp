/*
 * Builds a whole archive in memory and then writes it out in one go. BuildArchive compresses each
 * item first, because its table record needs the packed size and offset, then compresses the
 * finished table and puts header, table and blocks together. CheckedSize guards the sizes on the
 * way, and failures surface as exceptions.
 */
#include "tools/pak/pak_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace pak {

namespace {

// Stores the low byte first whatever the host's byte order: 0x10001 becomes 01 00 01 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// The limit is the signed 32-bit maximum, although the field is written unsigned.
std::uint32_t CheckedSize(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::runtime_error("archive item too large");
    }
    return static_cast<std::uint32_t>(n);
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data) {
    // packed goes in as the buffer's capacity and comes back as the real length, to which out is
    // then cut.
    uLongf packed = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(packed);
    if (compress2(out.data(), &packed, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib compression failed");
    }
    out.resize(packed);
    return out;
}

}  // namespace

std::int32_t VarTypeForName(const std::string& name) {
    const auto dot = name.rfind('.');
    // A dot followed by a slash belongs to a folder, so "a.b/c" counts as having no extension.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return 0;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "txt") return 1;
    if (ext == "png" || ext == "jpg" || ext == "tga" || ext == "bmp") return 2;
    if (ext == "ttf") return 3;
    if (ext == "wav" || ext == "ogg") return 4;
    return 0;
}

std::vector<std::uint8_t> BuildArchive(const std::vector<Item>& items) {
    std::vector<std::vector<std::uint8_t>> blocks;
    blocks.reserve(items.size());
    std::vector<std::uint8_t> table;
    table.reserve(items.size() * kRecordSize);
    // Offsets count from the first data block, not from the start of the archive: blocks of 100
    // and 50 bytes get 0 and 100.
    std::uint32_t offset = 0;
    for (const Item& item : items) {
        if (item.name.empty() || item.name.size() > kNameSize) {
            throw std::runtime_error("archive item name empty or too long: " + item.name);
        }
        blocks.push_back(Compress(item.data));
        const std::uint32_t packed = CheckedSize(blocks.back().size());
        PutU32(table, packed);
        PutU32(table, offset);
        PutU32(table, CheckedSize(item.data.size()));
        PutU32(table, static_cast<std::uint32_t>(VarTypeForName(item.name)));
        std::string field = item.name;
        // Zero padding brings each record to 4 x 4 + 256 = 272 bytes; a name of exactly 256 has no
        // terminating zero.
        field.resize(kNameSize, '\0');
        table.insert(table.end(), field.begin(), field.end());
        offset += packed;
    }
    const std::vector<std::uint8_t> packedTable = Compress(table);

    std::vector<std::uint8_t> out;
    PutU32(out, kMagic);
    PutU32(out, kVersion11);
    PutU32(out, CheckedSize(items.size()));
    PutU32(out, CheckedSize(packedTable.size()));
    PutU32(out, CheckedSize(table.size()));
    out.insert(out.end(), packedTable.begin(), packedTable.end());
    for (const auto& block : blocks) out.insert(out.end(), block.begin(), block.end());
    // Called only for its throw: it rejects an archive whose total size exceeds the limit even
    // though each item fits.
    CheckedSize(out.size());
    return out;
}

void WriteArchive(const std::string& path, const std::vector<Item>& items) {
    // Built before the file is opened, since opening truncates it; a failed build keeps the old
    // archive.
    const std::vector<std::uint8_t> bytes = BuildArchive(items);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace pak
