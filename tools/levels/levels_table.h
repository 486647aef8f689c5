// The campaign's level table (content/levels.txt): one row per level with its four
// variants. The content generator turns it into the level files of the archive, and the
// design document's tables are rendered from the same rows, so the two cannot drift.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levels {

struct OrderLine {
    int count = 0;
    std::string code;  // a level file's product code: "FL", "BMI", ...
};

struct Customer {
    int portrait = 0;
    std::vector<OrderLine> lines;
};

struct Rodent {
    int shortest = 0, longest = 0;  // waiting time in ms
};

struct Variant {
    char key = 'n';  // n normal, r relaxed, e expert, x extra
    int timeLimit = 0;
    int payment = 0;
    std::vector<Rodent> rodents;
    std::vector<Customer> customers;
};

struct Level {
    std::string name;  // the campaign list's LEVEL value, "001" ... "040"
    int chapter = 0, level = 0;
    std::string text;  // the start window's quote, lines split by "\n" as in the files
    std::array<Variant, 4> variants;  // in kVariantKeys order
};

// The variant keys in table order and the level file prefix of each.
inline constexpr std::array<char, 4> kVariantKeys = {'n', 'r', 'e', 'x'};
std::string_view FilePrefix(char variantKey);

struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the table; a malformed line throws TableError naming its line number.
std::vector<Level> ParseTable(std::string_view text);

// The level file of one variant, as the game's level reader takes it.
std::string LevelFile(const Level& level, const Variant& variant);
// File name in the archive: prefix + name + ".ini".
std::string LevelFileName(const Level& level, const Variant& variant);

// The design document's tables (Markdown), one per variant, rendered from the rows.
std::string DesignTables(const std::vector<Level>& table);

}  // namespace levels
