// A small reader of the resource archive written from the file format alone, so the tests
// check the packer against the format rather than against itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pak_test {

struct ReadItem {
    std::string name;
    std::int32_t varType = 0;
    std::vector<std::uint8_t> data;
};

// The archive's items, or nothing when the bytes are not a readable version 1.0/1.1 archive.
std::optional<std::vector<ReadItem>> ReadArchive(const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> ReadBytes(const std::string& path);

}  // namespace pak_test
