// The shop's pages and tabs as data: every item with its button, texts, price, what it
// buys and its unlock rule, and where each item stands. Shared by the shop's buying and
// its drawing.
#pragma once

#include <array>

#include "campaign/dize_shop.h"
#include "dize/objects/map_object.h"

// One row of page data, kept free of any shop's state: the menu and the place arrays are pointers
// to members, applied to a shop with this->*, so one constant table can serve every shop.
struct TDizeShop::Page {
    const char16_t* name;
    TMenuRef TDizeShop::*menu;
    const Item* items;
    // Must match the length of items and stay within 10, the size of the timer and place arrays
    // that the drawing indexes with p < count. The makers come closest, with nine.
    int count;
    // The items' places at full size. A growing button is moved off its place, so the drawing
    // needs the original: with w2 = 60 and a scale of 0.25 it stands at bx + 45. Seeds and makers
    // share one pair of arrays, animals have their own.
    std::array<float, 10> TDizeShop::*bx;
    std::array<float, 10> TDizeShop::*by;
    // The seeds page refills bags; the animals page stands on a grid of two columns.
    bool seeds;
    // DrawItems tests seeds first, then this; a page with both flags false gets the makers' text.
    bool animals;
};

namespace shoppages {

// The kind says which level an item's unlockLevel is held against, so equal numbers are unrelated:
// 3 stands beside wheat, the cow and the broom.
constexpr int kUnlockNone = 0;
constexpr int kUnlockCrops = 1;
constexpr int kUnlockAnimals = 2;
constexpr int kUnlockMakers = 3;

using Item = TDizeShop::Item;
using Obj = TMapObject;

// The order is the layout: an item's index gives its column, row and timer, and DrawItems pairs it
// with the menu's button of the same index. Wheat (2) ends the first row, corn (3) starts the
// second.
inline constexpr Item kSeeds[] = {
    {u"shopflowers", u"Shop Flowers", u"ShopTipFlowers", TDizeShop::PRICE_CROP_FLOWER, 1,
     kUnlockNone, 0},
    {u"shoporange", u"Shop Oranges", u"ShopTipOrange", TDizeShop::PRICE_CROP_ORANGES, 2,
     kUnlockNone, 0},
    {u"shopwheat", u"Shop Wheat", u"ShopTipWheat", TDizeShop::PRICE_CROP_WHEAT, 3, kUnlockCrops, 3},
    {u"shopcorn", u"Shop Corn", u"ShopTipCorn", TDizeShop::PRICE_CROP_CORN, 4, kUnlockCrops, 4},
    {u"shopstrawberry", u"Shop Strawberries", u"ShopTipStrawberry",
     TDizeShop::PRICE_CROP_STRAWBERRY, 5, kUnlockCrops, 5},
    {u"shopwatermelon", u"Shop Watermelon", u"ShopTipWatermelon", TDizeShop::PRICE_CROP_WATERMELON,
     6, kUnlockCrops, 6},
};

inline constexpr Item kAnimals[] = {
    {u"shopsheep", u"Shop Sheep", u"ShopTipSheep", TDizeShop::PRICE_ANIMAL_SHEEP, Obj::objTypeSheep,
     kUnlockAnimals, 1},
    {u"shoppeacock", u"Shop Peacock", u"ShopTipPeacock", TDizeShop::PRICE_ANIMAL_PEACOCK,
     Obj::objTypePeacock, kUnlockAnimals, 2},
    {u"shopcow", u"Shop Cow", u"ShopTipCow", TDizeShop::PRICE_ANIMAL_COW, Obj::objTypeCow,
     kUnlockAnimals, 3},
    {u"shopchicken", u"Shop Chicken", u"ShopTipChicken", TDizeShop::PRICE_ANIMAL_CHICKEN,
     Obj::objTypeChicken, kUnlockAnimals, 4},
};

// No maker asks for the makers' level 2.
inline constexpr Item kMakers[] = {
    {u"shopbarn", u"Shop Barn", u"ShopTipBarn", TDizeShop::PRICE_MACHINE_BARN, Obj::objTypeBarn,
     kUnlockNone, 0},
    {u"shopcrates", u"Shop Crates", u"ShopTipCrates", TDizeShop::PRICE_MACHINE_CRATES,
     Obj::objTypeCrates, kUnlockNone, 0},
    {u"shopwell", u"Shop Well", u"ShopTipWell", TDizeShop::PRICE_MACHINE_WELL, Obj::objTypeWell,
     kUnlockNone, 0},
    {u"shoppowder", u"Shop Magic Powder", u"ShopTipPowder", TDizeShop::PRICE_MACHINE_MAGICPOWDER,
     Obj::objTypeMagicPowder, kUnlockMakers, 1},
    {u"shopbroom", u"Shop Broom", u"ShopTipBroom", TDizeShop::PRICE_MACHINE_BROOM,
     Obj::objTypeBroom, kUnlockMakers, 3},
    {u"shopsweater", u"Shop Sweater", u"ShopTipSweater", TDizeShop::PRICE_MACHINE_SWEATER,
     Obj::objTypeSweaterMaker, kUnlockMakers, 4},
    {u"shoppie", u"Shop Pie", u"ShopTipPie", TDizeShop::PRICE_MACHINE_PIE, Obj::objTypePieMaker,
     kUnlockMakers, 5},
    {u"shopicecream", u"Shop Ice Cream", u"ShopTipIceCream", TDizeShop::PRICE_MACHINE_ICECREAM,
     Obj::objTypeIceCreamMaker, kUnlockMakers, 6},
    {u"shopcaldron", u"Shop Cauldron", u"ShopTipCaldron", TDizeShop::PRICE_MACHINE_CAULDRON,
     Obj::objTypeCaldron, kUnlockMakers, 7},
};

// The counts are written by hand; adding an item to a list above means raising its count here.
inline const TDizeShop::Page kPages[] = {
    {TDizeShop::kPageSeeds, &TDizeShop::MenuCrops, kSeeds, 6, &TDizeShop::changePageBx,
     &TDizeShop::changePageBy, true, false},
    {TDizeShop::kPageAnimals, &TDizeShop::MenuAnimals, kAnimals, 4, &TDizeShop::changePageAnimalsBx,
     &TDizeShop::changePageAnimalsBy, false, true},
    {TDizeShop::kPageMakers, &TDizeShop::MenuMakers, kMakers, 9, &TDizeShop::changePageBx,
     &TDizeShop::changePageBy, false, false},
};

struct Tab {
    const char16_t* name;
    float x, y;
};
// The tabs stand on one line, 220 apart.
inline constexpr Tab kTabs[] = {
    {TDizeShop::kPageSeeds, 168, 104},
    {TDizeShop::kPageAnimals, 388, 104},
    {TDizeShop::kPageMakers, 608, 104},
};

// Where item p of the page stands: seeds and makers in three columns, animals in two.
inline float ColumnX(const TDizeShop& shop, const TDizeShop::Page& page, int p) {
    // The 1 + skips a column: with the default 200 and 150 the two columns stand at 350 and 500.
    if (page.animals) return static_cast<float>(shop.StartX2 + (1 + p % 2) * shop.NextX);
    return static_cast<float>(shop.StartX + (p % 3) * shop.NextX);
}
inline float RowY(const TDizeShop& shop, const TDizeShop::Page& page, int p) {
    // Integer division gives the row: maker 5 is in row 5 / 3 = 1, at 145 + 150 = 295, and maker 8
    // in row 2, at 445.
    return static_cast<float>(shop.StartY + (p / (page.animals ? 2 : 3)) * shop.NextY);
}

}  // namespace shoppages
