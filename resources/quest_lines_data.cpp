#include "resources/quest_lines_data.h"

namespace res {

namespace {
constexpr std::int8_t kNone = -1;
constexpr std::int8_t kCow = 3, kSheep = 4, kChicken = 5, kSweaterMaker = 6, kIceCreamMaker = 7,
                      kPieMaker = 8, kCauldron = 14, kLyingFeather = 18;
}  // namespace

const std::array<QuestLine, kQuestLineCount> kQuestLines = {{
    {1, 40, 4, kNone},            // flowers
    {2, 30, 5, kNone},            // oranges
    {5, 30, 5, kNone},            // wheat
    {6, 20, 5, kNone},            // corn
    {3, 20, 6, kNone},            // strawberries
    {4, 16, 6, kNone},            // watermelon
    {9, 10, 35, kSheep},          // wool
    {8, 10, 35, kCow},            // milk
    {10, 8, 55, kChicken},        // eggs
    {7, 10, 30, kLyingFeather},   // feather: one lying on the farm, not a peacock
    {12, 8, 65, kSweaterMaker},   // sweater
    {11, 8, 70, kPieMaker},       // pie
    {13, 8, 60, kIceCreamMaker},  // ice cream
    {101, 10, 25, kCauldron},     // big flowers
    {102, 10, 25, kCauldron},     // big oranges
    {105, 10, 25, kCauldron},     // big wheat
    {106, 10, 25, kCauldron},     // big corn
    {103, 8, 27, kCauldron},      // big strawberries
    {104, 8, 27, kCauldron},      // big watermelon
    {109, 6, 90, kCauldron},      // big wool
    {108, 6, 90, kCauldron},      // big milk
    {110, 6, 130, kCauldron},     // big eggs
    {107, 6, 80, kCauldron},      // big feather
    {112, 4, 150, kCauldron},     // big sweater
    {111, 4, 180, kCauldron},     // big pie
    {113, 4, 140, kCauldron},     // big ice cream
}};

int QuestLineOfProduct(int product) {
    for (int line = 0; line < kQuestLineCount; ++line) {
        if (kQuestLines[std::size_t(line)].product == product) return line;
    }
    return -1;
}

int QuestUnitSeconds(int product) {
    const int line = QuestLineOfProduct(product);
    return line < 0 ? 0 : kQuestLines[std::size_t(line)].unitSeconds;
}

}  // namespace res
