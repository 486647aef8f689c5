// Byte-exact archive fixtures built from the format, and a temporary folder with the
// null platform installed.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/string.h"
#include "platform/services.h"
#include "tests/framework/temp_dir.h"

namespace paktest {

inline std::string Le32(int32_t v) {
    const uint32_t u = uint32_t(v);
    return {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
}

inline std::string Zlib(const std::string& data) {
    uLongf len = compressBound(uLong(data.size()));
    std::string out(len, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &len,
             reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()));
    out.resize(len);
    return out;
}

// A name field: the bytes, then zero bytes up to the width.
inline std::string Field(const std::string& name, size_t width) {
    std::string f = name.substr(0, width);
    f.resize(width, '\0');
    return f;
}

struct Entry {
    std::string name;
    int32_t varType = 0;
    std::string packed;  // the zlib stream as stored
    int32_t packedSize;  // as written in the entry or record
    int32_t realSize;
    int32_t offset = 0;  // version 1.1 only
};

// An entry whose sizes match its data.
inline Entry Item(const std::string& name, const std::string& data, int32_t varType = 0) {
    Entry e{name, varType, Zlib(data), 0, int32_t(data.size())};
    e.packedSize = int32_t(e.packed.size());
    return e;
}

inline std::string Header(int32_t version) {
    return Le32(0x4B415021) + Le32(version);
}

inline std::string Archive10(const std::vector<Entry>& entries) {
    std::string out = Header(1) + Le32(int32_t(entries.size()));
    for (const auto& e : entries) {
        out +=
            Field(e.name, 52) + Le32(e.varType) + Le32(e.packedSize) + Le32(e.realSize) + e.packed;
    }
    return out;
}

inline std::string Table11(const std::vector<Entry>& entries) {
    std::string table;
    for (const auto& e : entries) {
        table += Le32(e.packedSize) + Le32(e.offset) + Le32(e.realSize) + Le32(e.varType) +
                 Field(e.name, 256);
    }
    return table;
}

// A version-1.1 archive; the table's count and sizes may be overridden.
struct Archive11Options {
    int32_t count = -2;                        // -2: the number of entries
    std::string packedTable;                   // empty: the compressed table of the entries
    int32_t tablePacked = -2, tableReal = -2;  // -2: the true sizes
};

inline std::string Archive11(const std::vector<Entry>& entries, Archive11Options o = {}) {
    const std::string table = Table11(entries);
    const std::string packed = o.packedTable.empty() ? Zlib(table) : o.packedTable;
    std::string out = Header(0x10001) + Le32(o.count == -2 ? int32_t(entries.size()) : o.count) +
                      Le32(o.tablePacked == -2 ? int32_t(packed.size()) : o.tablePacked) +
                      Le32(o.tableReal == -2 ? int32_t(table.size()) : o.tableReal) + packed;
    for (const auto& e : entries) out += e.packed;
    return out;
}

inline std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

class PakTest : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }
    fwtest::TempDir dir;
};

}  // namespace paktest
