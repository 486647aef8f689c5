// Writer of the resource archive (".pak", format version 1.1): a header, one zlib-compressed
// table of 272-byte item records, then each item's data as its own zlib stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pak {

inline constexpr std::uint32_t kMagic = 0x4B415021;   // "!PAK"
inline constexpr std::uint32_t kVersion11 = 0x10001;  // minor 1 in the high half, major 1
inline constexpr std::size_t kRecordSize = 272;
inline constexpr std::size_t kNameSize = 256;

struct Item {
    std::string name;  // stored as is; the reader looks names up lower-cased
    std::vector<std::uint8_t> data;
};

// The type code the archive stores for a name, from its extension (case-insensitive).
std::int32_t VarTypeForName(const std::string& name);

// The whole archive as bytes. Throws std::runtime_error for a name longer than the name field,
// an item too large for the 32-bit sizes, or a compression failure.
std::vector<std::uint8_t> BuildArchive(const std::vector<Item>& items);

// Builds the archive and writes it to path; throws std::runtime_error when writing fails.
void WriteArchive(const std::string& path, const std::vector<Item>& items);

}  // namespace pak
