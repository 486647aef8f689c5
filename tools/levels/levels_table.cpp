/*
 * Turns the text of the level table into Level rows and renders those rows back out as level files
 * and Markdown tables. ParseTable drives the reading: it cuts a line into fields with Split, hands
 * them to ParseRodents and ParseCustomers, and then has TimeLimit work out the clock from the
 * parsed orders. Any malformed input ends in Fail, which throws, so a caller gets a complete table
 * or none. LevelFile, LevelFileName and DesignTables only read finished rows, and variants are
 * matched to keys, paces and headings by their position in kVariantKeys.
 */
#include "tools/levels/levels_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "resources/quest_lines_data.h"

namespace levels {

namespace {

// Returns a view into the same characters, so the result lives only as long as the text behind s.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // '\r' is dropped at the end only, which lets tables with CRLF line ends parse like the
    // others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Keeps empty fields: "a,,b" gives three, a trailing separator adds an empty last one, and empty
// input still gives one. The parsers rely on this to reject stray separators. The fields are views
// into s.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Runs one step past the last character so that the final field, which no separator closes, is
    // pushed too.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw TableError("levels table, line " + std::to_string(line) + ": " + what);
}

int Number(std::string_view s, int line, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requiring the end pointer to reach the end of s rejects trailing characters such as "12a";
    // ec catches non-numbers and values too large for int. from_chars skips no blanks, so callers
    // pass trimmed text.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0)
        Fail(line, std::string("bad ") + what + " '" + std::string(s) + "'");
    return value;
}

int VariantIndex(char key) {
    for (size_t i = 0; i < kVariantKeys.size(); ++i)
        if (kVariantKeys[i] == key) return int(i);
    return -1;
}

std::vector<Rodent> ParseRodents(std::string_view s, int line) {
    std::vector<Rodent> out;
    // A lone "-" is the only way to say there are no rodents; an empty field yields one empty item
    // and fails on the missing "..".
    if (s == "-") return out;
    for (std::string_view item : Split(s, ',')) {
        const size_t dots = item.find("..");
        if (dots == std::string_view::npos) Fail(line, "a rodent is <shortest>..<longest>");
        out.push_back({Number(Trim(item.substr(0, dots)), line, "rodent wait"),
                       Number(Trim(item.substr(dots + 2)), line, "rodent wait")});
    }
    return out;
}

// Reads for example "2: 3 FL, 1 BMI; 4: 2 EG" as portrait 2 with two order lines and portrait 4
// with one. There is no "-" form here, so a variant needs at least one customer.
std::vector<Customer> ParseCustomers(std::string_view s, int line) {
    std::vector<Customer> out;
    for (std::string_view item : Split(s, ';')) {
        const size_t colon = item.find(':');
        if (colon == std::string_view::npos) Fail(line, "a customer is <portrait>: <order>");
        Customer c;
        c.portrait = Number(Trim(item.substr(0, colon)), line, "portrait");
        for (std::string_view order : Split(item.substr(colon + 1), ',')) {
            // Split has already trimmed the order, so the first blank ends the count; the Trim
            // below removes any further blanks before the code.
            const size_t blank = order.find(' ');
            if (blank == std::string_view::npos) Fail(line, "an order line is <count> <code>");
            c.lines.push_back({Number(order.substr(0, blank), line, "count"),
                               std::string(Trim(order.substr(blank + 1)))});
            // Checked while the line number is still known; it also guarantees that Work later
            // multiplies by positive unit times only.
            if (res::QuestUnitSeconds(ProductOfCode(c.lines.back().code)) <= 0)
                Fail(line, "no order asks for '" + c.lines.back().code + "'");
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

// The number is the position in kPlain plus 1, with 100 added for a leading B: "MI" gives 8 and
// "BMI" gives 108. The order of kPlain therefore fixes the codes, and matching is case-sensitive.
int ProductOfCode(std::string_view code) {
    static constexpr std::array<std::string_view, 13> kPlain = {
        "FL", "OR", "ST", "WA", "WH", "CO", "FE", "MI", "WO", "EG", "PI", "SW", "IC"};
    const bool big = code.size() == 3 && code.front() == 'B';
    if (big) code.remove_prefix(1);
    for (size_t i = 0; i < kPlain.size(); ++i)
        if (kPlain[i] == code) return int(i) + 1 + (big ? 100 : 0);
    return 0;
}

int Work(const Variant& variant) {
    int work = 0;
    for (const Customer& c : variant.customers)
        for (const OrderLine& l : c.lines)
            work += l.count * res::QuestUnitSeconds(ProductOfCode(l.code));
    return work;
}

int TimeLimit(int chapter, const Variant& variant) {
    // An unknown key falls back to index 0, the normal share, and a chapter outside 1-8 uses the
    // nearest end, so neither array is read out of range.
    const size_t v = size_t(std::max(0, VariantIndex(variant.key)));
    const size_t c = size_t(std::clamp(chapter, 1, 8) - 1);
    const double seconds = kPace.workShare[v] * Work(variant) + kPace.startAllowance[c];
    // Chapter 1, normal, with 45 s of work: 1.4 x 45 + 100 = 163, which rounds to 160. A half
    // rounds up, so 165 becomes 170.
    return std::max(10, int(std::lround(seconds / 10)) * 10);
}

// A new variant key needs its own case, or it takes the default together with 'n' and their file
// names collide.
std::string_view FilePrefix(char variantKey) {
    switch (variantKey) {
        case 'r':
            return "r";
        case 'e':
            return "e";
        case 'x':
            return "x";
        default:
            return "";
    }
}

// Keeps the level being filled at table.back(), with seen marking which of its variants have
// arrived. Variant lines may come in any order, but each key must appear exactly once before the
// next level line or the end of the text.
std::vector<Level> ParseTable(std::string_view text) {
    std::vector<Level> table;
    std::vector<bool> seen;
    int lineNo = 0;
    auto checkComplete = [&](int line) {
        if (table.empty()) return;
        for (size_t i = 0; i < seen.size(); ++i)
            if (!seen[i])
                Fail(line, "level " + table.back().name + " lacks its '" +
                               std::string(1, kVariantKeys[i]) + "' line");
    };
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.substr(0, 6) == "level ") {
            // Has to run before the new row is pushed and seen is reset, since both still describe
            // the previous level. The error then carries the new level's line number.
            checkComplete(lineNo);
            std::istringstream words{std::string(line.substr(6))};
            Level level;
            std::string place;
            words >> level.name >> place;
            // std::ws eats the blanks after the place, and the rest of the line becomes the text
            // with its inner blanks kept.
            std::getline(words >> std::ws, level.text);
            const size_t dot = place.find('.');
            if (level.name.empty() || dot == std::string::npos)
                Fail(lineNo, "a level line is: level <name> <chapter>.<level> <text>");
            level.chapter = Number(std::string_view(place).substr(0, dot), lineNo, "chapter");
            level.level = Number(std::string_view(place).substr(dot + 1), lineNo, "level");
            // Every Variant starts out with key 'n', so the real keys are set here; TimeLimit and
            // LevelFileName choose by key, not by position.
            for (size_t i = 0; i < kVariantKeys.size(); ++i)
                level.variants[i].key = kVariantKeys[i];
            table.push_back(std::move(level));
            seen.assign(kVariantKeys.size(), false);
            continue;
        }
        const std::vector<std::string_view> fields = Split(line, '|');
        // The order of the tests matters: a variant line before any level is refused first, and
        // fields[0][0] is read only once the field is known to hold one character.
        if (table.empty() || fields.size() != 4 || fields[0].size() != 1 ||
            VariantIndex(fields[0][0]) < 0)
            Fail(lineNo, "a variant line is: <n|r|e|x> | payment | rodents | customers");
        const int index = VariantIndex(fields[0][0]);
        if (seen[size_t(index)]) Fail(lineNo, "variant given twice");
        seen[size_t(index)] = true;
        Variant& v = table.back().variants[size_t(index)];
        v.payment = Number(fields[1], lineNo, "payment");
        v.rodents = ParseRodents(fields[2], lineNo);
        v.customers = ParseCustomers(fields[3], lineNo);
        // Comes after the customers are stored, because the limit is computed from their orders.
        v.timeLimit = TimeLimit(table.back().chapter, v);
    }
    // No level line follows the last level, so its completeness is checked here.
    checkComplete(lineNo);
    return table;
}

std::string LevelFileName(const Level& level, const Variant& variant) {
    return std::string(FilePrefix(variant.key)) + level.name + ".ini";
}

// Rodents and customers are numbered from 1. A customer with portrait 2 ordering 3 FL and 1 BMI as
// the first one becomes "CUSTOMER1=2,3-FL,1-BMI".
std::string LevelFile(const Level& level, const Variant& v) {
    std::string out;
    out += "LEVELNUMBER=" + std::to_string(level.level) + "\n";
    out += "CHAPTERNUMBER=" + std::to_string(level.chapter) + "\n";
    out += "TIMELIMIT=" + std::to_string(v.timeLimit) + "\n";
    out += "PAYMENTSCORE=" + std::to_string(v.payment) + "\n";
    out += "DESCRIPTIONTEXT=" + level.text + "\n";
    for (size_t i = 0; i < v.rodents.size(); ++i) {
        out += "RODENT" + std::to_string(i + 1) + "=" + std::to_string(v.rodents[i].shortest) +
               "," + std::to_string(v.rodents[i].longest) + "\n";
    }
    for (size_t i = 0; i < v.customers.size(); ++i) {
        out += "CUSTOMER" + std::to_string(i + 1) + "=" + std::to_string(v.customers[i].portrait);
        for (const OrderLine& l : v.customers[i].lines)
            out += "," + std::to_string(l.count) + "-" + l.code;
        out += "\n";
    }
    return out;
}

std::string DesignTables(const std::vector<Level>& table) {
    // Indexed together with kVariantKeys, so the headings must keep its order and gain an entry
    // with each new key.
    static constexpr const char* kNames[] = {"Normal", "Relaxed", "Expert", "Extra"};
    std::string out;
    for (size_t vi = 0; vi < kVariantKeys.size(); ++vi) {
        out += "### " + std::string(kNames[vi]) + "\n\n";
        out += "| level | time (s) | work (s) | payment | rodents | customers | units | orders |\n";
        out += "|---|---|---|---|---|---|---|---|\n";
        for (const Level& level : table) {
            const Variant& v = level.variants[vi];
            int units = 0;
            std::string orders;
            for (const Customer& c : v.customers) {
                // Semicolons part customers and commas part the lines of one customer: "3 FL, 1
                // BMI; 2 EG" counts as 2 customers and 6 units.
                if (!orders.empty()) orders += "; ";
                for (size_t i = 0; i < c.lines.size(); ++i) {
                    units += c.lines[i].count;
                    orders +=
                        (i ? ", " : "") + std::to_string(c.lines[i].count) + " " + c.lines[i].code;
                }
            }
            out += "| " + std::to_string(level.chapter) + "." + std::to_string(level.level) +
                   " | " + std::to_string(v.timeLimit) + " | " + std::to_string(Work(v)) + " | " +
                   std::to_string(v.payment) + " | " + std::to_string(v.rodents.size()) + " | " +
                   std::to_string(v.customers.size()) + " | " + std::to_string(units) + " | " +
                   orders + " |\n";
        }
        out += "\n";
    }
    return out;
}

}  // namespace levels
