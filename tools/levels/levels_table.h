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
    char key = 'n';     // n normal, r relaxed, e expert, x extra
    int timeLimit = 0;  // the pace's limit for the work asked (see TimeLimit), never typed in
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

// The pace of the campaign: a level's clock is a share of the work its orders ask for
// plus a start allowance by chapter, rounded to 10 s. The work of a unit is the free-mode
// orders' unit time, so a level and an order of the same goods ask for the same work.
struct Pace {
    // Per variant in kVariantKeys order: normal, relaxed (whose clock does not run but
    // whose files keep a limit), expert, extra.
    std::array<double, 4> workShare;
    // Per chapter 1-8: the seconds a small farm needs to get going.
    std::array<int, 8> startAllowance;
};
inline constexpr Pace kPace = {{1.4, 1.4, 1.3, 1.25}, {100, 60, 50, 40, 30, 30, 30, 30}};

// The product code of a level file's code ("FL" 1 ... "IC" 13, "BFL" 101 ...), or 0.
int ProductOfCode(std::string_view code);
// The work the variant's orders ask for, in seconds: unit time x count over every line.
int Work(const Variant& variant);
// The variant's time limit: share x work + the chapter's allowance, to the nearest 10 s.
int TimeLimit(int chapter, const Variant& variant);

// Reads the table, each variant's limit computed from its orders; a malformed line (or an
// order for a good no order can ask for) throws TableError naming its line number.
std::vector<Level> ParseTable(std::string_view text);

// The level file of one variant, as the game's level reader takes it.
std::string LevelFile(const Level& level, const Variant& variant);
// File name in the archive: prefix + name + ".ini".
std::string LevelFileName(const Level& level, const Variant& variant);

// The design document's tables (Markdown), one per variant, rendered from the rows.
std::string DesignTables(const std::vector<Level>& table);

}  // namespace levels
