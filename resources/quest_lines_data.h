// The goods a free-mode order can ask for, as data: one row per order line, with the most
// units a line can get, the work time of one unit and what the farm must have for the line.
// The free-mode orders and the campaign's level writer both size time limits from these
// unit times, so a level and an order of the same goods ask for the same work.
#pragma once

#include <array>
#include <cstdint>

namespace res {

struct QuestLine {
    std::int16_t product;      // product code of the good
    std::uint8_t most;         // largest count a chosen line gets (the least is most / 4)
    std::uint8_t unitSeconds;  // work time of one unit, in seconds
    std::int8_t needsType;     // map-object type the farm must hold, or -1 for none
};

// Lines 0-12 are the plain goods, 13-25 their big forms (product code + 100); the crop
// lines follow the crop fields' seed order. Lines 26 and 27 of an order are never chosen
// and are not in the table.
inline constexpr int kQuestLineCount = 26;
extern const std::array<QuestLine, kQuestLineCount> kQuestLines;

// The line of a product code, or -1 for a code no order asks for.
int QuestLineOfProduct(int product);

// The work time of one unit of a product, in seconds; 0 for a code outside the table.
int QuestUnitSeconds(int product);

}  // namespace res
