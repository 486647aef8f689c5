// The price list of the goods the barn receives.
#include <array>

#include "dize/farmplay.h"

namespace {

constexpr int kBigProduct = 100;

struct Price {
    int plain;
    // The cauldron's big product: the plain code + kBigProduct.
    int big;
};

// Entry n - 1 is product n.
constexpr std::array<Price, 13> kPrices = {{
    {20, 50},     // flowers
    {30, 70},     // oranges
    {60, 130},    // strawberries
    {70, 150},    // watermelon
    {40, 90},     // wheat
    {50, 110},    // corn
    {100, 230},   // feather
    {130, 290},   // milk
    {170, 370},   // wool
    {200, 450},   // eggs
    {460, 1000},  // pie
    {220, 480},   // sweater
    {240, 520},   // ice cream
}};

constexpr int kProducts = int(kPrices.size());

}  // namespace

// In free mode a product that the running side quest still needs goes toward the quest,
// which pays for it at its end, so the barn pays nothing for it.
int TFarmplay::GetScoreForItem(int product, int checkSideQuest, int skipSideQuest) {
    if (checkSideQuest != 0 && skipSideQuest == 0) {
        const int id = TQuest::GetQuestItemID(product);
        if (id >= 0 && id < TQuest::kGoods && sideQuest && sideQuest->quest &&
            sideQuest->quest->numGoods[size_t(id)].count > 0 && sideQuest->questState == 3) {
            return 0;
        }
    }
    return ProductPrice(product);
}

int ProductPrice(int product) {
    if (product >= 1 && product <= kProducts) return kPrices[size_t(product - 1)].plain;
    if (product > kBigProduct && product <= kBigProduct + kProducts) {
        return kPrices[size_t(product - kBigProduct - 1)].big;
    }
    return 0;
}
