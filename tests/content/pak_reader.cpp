/*
 * Decodes a resource archive held in memory into named, typed, unpacked items. ReadArchive walks
 * the bytes with a Cursor, unpacks each block through zlib and trims the padded names; a read past
 * the end voids the whole result. One layout keeps each item's header beside its data, the other
 * gathers the headers in a packed table ahead of the data.
 */
#include "tests/content/pak_reader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace pak_test {

namespace {

// Once false, ok stays false, so a caller may make several reads and test it once. A failed read
// gives 0 or an empty vector and leaves pos where it was.
struct Cursor {
    const std::vector<std::uint8_t>& b;
    std::size_t pos = 0;
    bool ok = true;
    std::int32_t U32() {
        if (pos + 4 > b.size()) {
            ok = false;
            return 0;
        }
        const std::uint32_t v = b[pos] | (b[pos + 1] << 8) | (b[pos + 2] << 16) |
                                (static_cast<std::uint32_t>(b[pos + 3]) << 24);
        pos += 4;
        return static_cast<std::int32_t>(v);
    }
    std::vector<std::uint8_t> Take(std::int32_t n) {
        if (n < 0 || pos + static_cast<std::size_t>(n) > b.size()) {
            ok = false;
            return {};
        }
        std::vector<std::uint8_t> out(b.begin() + static_cast<std::ptrdiff_t>(pos),
                                      b.begin() + static_cast<std::ptrdiff_t>(pos) + n);
        pos += static_cast<std::size_t>(n);
        return out;
    }
};

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed, std::int32_t real) {
    // Leaves room beyond the declared size: 300000 gives 450012 bytes, and 0 still gives 12.
    uLongf len = static_cast<uLongf>(real) + static_cast<uLongf>(real / 2) + 12;
    std::vector<std::uint8_t> out(len, 0);
    uncompress(out.data(), &len, packed.data(), static_cast<uLong>(packed.size()));
    out.resize(static_cast<std::size_t>(real));
    return out;
}

// Drops bytes up to 32 at both ends, so zero or space padding goes while inner spaces stay; the
// unsigned cast keeps bytes above 127.
std::string Trim(const std::string& s) {
    std::size_t a = 0, e = s.size();
    while (a < e && static_cast<unsigned char>(s[a]) <= 32) ++a;
    while (e > a && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(a, e - a);
}

}  // namespace

std::optional<std::vector<ReadItem>> ReadArchive(const std::vector<std::uint8_t>& bytes) {
    Cursor c{bytes};
    if (c.U32() != 0x4B415021) return std::nullopt;
    const std::int32_t version = c.U32();
    const std::int32_t count = c.U32();
    if (!c.ok || count < 0 || count > 100000) return std::nullopt;
    std::vector<ReadItem> items;
    if (version == 1) {
        for (std::int32_t i = 0; i < count; ++i) {
            const auto name = c.Take(52);
            ReadItem item;
            item.name = Trim(std::string(name.begin(), name.end()));
            item.varType = c.U32();
            const std::int32_t packed = c.U32(), real = c.U32();
            item.data = Inflate(c.Take(packed), real);
            if (!c.ok) return std::nullopt;
            items.push_back(std::move(item));
        }
        return items;
    }
    if (version != 0x10001) return std::nullopt;
    const std::int32_t tablePacked = c.U32(), tableReal = c.U32();
    const std::vector<std::uint8_t> table = Inflate(c.Take(tablePacked), tableReal);
    // An entry is four 32-bit fields and a 256-byte name, 272 bytes in all, so 3 items need
    // exactly 816.
    if (!c.ok || table.size() != static_cast<std::size_t>(count) * 272) return std::nullopt;
    Cursor t{table};
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t size = t.U32();
        t.U32();  // offset: never used
        const std::int32_t real = t.U32();
        ReadItem item;
        item.varType = t.U32();
        const auto name = t.Take(256);
        item.name = Trim(std::string(name.begin(), name.end()));
        // Blocks are taken from c one after another, so they must follow the table in its own
        // order.
        item.data = Inflate(c.Take(size), real);
        if (!c.ok || !t.ok) return std::nullopt;
        items.push_back(std::move(item));
    }
    return items;
}

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

}  // namespace pak_test
