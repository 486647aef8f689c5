// The shop's item cards, its page tabs and its close button. A card is a wooden display
// card with the good on it and no caption (the shop writes the name and the price under it);
// the good is the farm's own finished picture of it (the ripe crop, the animal, the building or
// machine), so the shop shows what the farm will show. The pointer-over look is lit and
// glows; the disabled look is greyed and dimmed (the shop's tooltip tells why). The tabs are
// wooden folder tabs, the shown page's ("On") in the panel's parchment. And the shelves of the
// shop's panel, under its rows of items.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/contentgen/art_compose.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

using art::kInk;

void Stroke(cairo_t* cr, double width) {
    SetColour(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The farm picture each card shows: the crops ripe, the animals standing, the buildings, stands
// and makers idle.
const std::map<std::string, std::string>& Goods() {
    static const std::map<std::string, std::string> goods = {
        {"shopflowers", "objflower3"},
        {"shoporange", "objorange3"},
        {"shopwheat", "objwheat3"},
        {"shopcorn", "objcorn3"},
        {"shopstrawberry", "objstrawberry3"},
        {"shopwatermelon", "objmelon3"},
        {"shopsheep", "objsheepidle1.png"},
        {"shoppeacock", "birdanimwalkleft1.png"},
        {"shopcow", "objcowidle"},
        {"shopchicken", "objchickenidleright.png"},
        {"shopbarn", "objbarn"},
        {"shopcrates", "objcrates"},
        {"shopwell", "objwell"},
        {"shoppowder", "objpowder"},
        {"shopbroom", "objbroom"},
        {"shopsweater", "objsweatermaker"},
        {"shoppie", "objpiemaker"},
        {"shopicecream", "objicecreammaker"},
        {"shopcaldron", "objcaldron1.png"},
        // The spell book's cards: the heroine's quick feet, her wand, and what each spell
        // works on.
        {"spellbtnshoes", "playeranimwalkright1.png"},
        {"spellbtnwand", "pointermagic"},
        {"spellbtncloud", "magiccloudidle.png"},
        {"spellbtnplant", "objstrawberry3"},
        {"spellbtnfood", "objcowidle"},
        {"spellbtnstock", "objpiemaker"},
    };
    return goods;
}

// Stamps the farm's finished picture `key` with its opaque part fitted into the box of the
// given centre and size.
void PaintFinished(cairo_t* cr, const std::string& key, double cx, double cy, double boxW,
                   double boxH) {
    Canvas scratch(1, 1);  // how wide the good stands at the box's height
    const art::Box at = art::Stamp(scratch.cr(), key, 0, 0, boxH);
    const double width = at.x1 - at.x0;
    const double height = width > boxW ? boxH * boxW / width : boxH;
    art::Stamp(cr, key, cx, cy + height / 2, height);
}

void Card(Canvas& c, const std::string& good, const std::string& look) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool hover = look == "mo", disabled = look == "disabled";
    const art::Look style = art::LookOf(art::SizeClass::Medium);
    if (hover) {  // a warm glow about the card
        for (int i = 3; i >= 1; --i) {
            RoundedRect(cr, 4 - i * 1.2, 4 - i * 1.2, w - 8 + i * 2.4, h - 8 + i * 2.4, 14 + i);
            SetColour(cr, {1, 0.88, 0.35}, 0.32);
            cairo_fill(cr);
        }
    }
    // The wooden frame, lit from the top left, and the card's face inside it.
    RoundedRect(cr, 4, 4, w - 8, h - 8, 14);
    art::Lit(cr, hover ? Lighter(art::kWood, 0.25) : art::kWood, style);
    RoundedRect(cr, 10, 10, w - 20, h - 20, 9);
    FillVertical(cr, 10, h - 10, hover ? Rgb{1, 0.99, 0.9} : Rgb{0.99, 0.93, 0.78},
                 hover ? Rgb{1, 0.9, 0.62} : Rgb{0.9, 0.78, 0.56});
    RoundedRect(cr, 10, 10, w - 20, h - 20, 9);
    SetColour(cr, Darker(art::kWood, 0.35), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    art::GroundShadow(cr, w / 2, h - 22, w * 0.3, 5, 0.22);
    PaintFinished(cr, good, w / 2, h / 2 + 1, w - 32, h - 26);
    if (hover) {  // sparkles at two corners
        for (const auto& p : {std::pair{18.0, 16.0}, std::pair{w - 18, h - 18}}) {
            Star(cr, p.first, p.second, 6, 1.8, 4, 0);
            art::Flat(cr, art::kSpark, 0.95);
        }
    }
    if (disabled) {  // the whole card washed out to grey and dimmed
        RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        SetColour(cr, {0.5, 0.5, 0.5});
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
        SetColour(cr, {0.3, 0.3, 0.3}, 0.4);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

// A page tab: rounded on top, square at its foot where it meets the panel. The shown page's
// tab is parchment like the panel; the others are wood. The pointer lights either.
void Tab(Canvas& c, const ButtonRecipe& b, bool shown, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = 12;
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 3, h);
        cairo_line_to(cr, 3, 3 + r);
        cairo_arc(cr, 3 + r, 3 + r, r, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, w - 3 - r, 3);
        cairo_arc(cr, w - 3 - r, 3 + r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(cr, w - 3, h);
        cairo_close_path(cr);
    };
    if (hover) {
        for (int i = 3; i >= 1; --i) {
            RoundedRect(cr, 3 - i, 3 - i, w - 6 + 2 * i, h - 3 + i, r + i);
            SetColour(cr, {1, 0.88, 0.35}, 0.3);
            cairo_fill(cr);
        }
    }
    Rgb face = shown ? Rgb{0.99, 0.95, 0.82} : Darker(art::kWood, 0.05);
    if (hover) face = shown ? Rgb{1.0, 0.86, 0.45} : Lighter(art::kWood, 0.3);
    shape();
    art::Lit(cr, face, art::LookOf(art::SizeClass::Small));
    shape();
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 3 + r, 7);  // the top's shine
    cairo_line_to(cr, w - 3 - r, 7);
    SetColour(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double size = FitTextSize(cr, b.caption, w - 30, h * 0.55);
    const Rgb ink = shown ? Rgb{0.45, 0.27, 0.12} : art::kCream;
    TextCentred(cr, b.caption, w / 2, h / 2 + 2, size, hover ? Lighter(ink, 0.15) : ink,
                shown ? Rgb{1, 1, 0.95} : kInk, std::max(2.0, size / 6));
}

const char* const kTabs[] = {"shopseeds", "shopanimals", "shopmakers"};

ArtFamily MakeShop() {
    ArtFamily f;
    f.name = "shop";
    f.finished = true;
    // The cards show the farm's own pictures, so their art files redraw the cards too.
    f.sources = {"art_shop.cpp",        "art_compose.cpp",   "art_compose.h", "art_frontend.cpp",
                 "art_fields.cpp",      "art_fields.h",      "art_sheep.cpp", "art_peacock.cpp",
                 "art_cow.cpp",         "art_chicken.cpp",   "art_barn.cpp",  "art_stands.cpp",
                 "art_machines.cpp",    "art_goods.cpp",     "art_goods.h",   "art_heroine.cpp",
                 "art_heroine_rig.cpp", "art_heroine_rig.h", "art_icons.cpp", "art_cloud.cpp"};
    for (const auto& item : Goods()) {
        const auto& good = item.second;
        for (const char* look : {"", "mo", "disabled"}) {
            const std::string key = "menus/" + item.first + look;
            f.names.push_back(key);
            f.recipes[key] = [good, l = std::string(look)](Canvas& c, const PictureShape&) {
                Card(c, good, l);
            };
        }
    }
    auto button = [&](const std::string& key,
                      std::function<void(Canvas&, const ButtonRecipe&)> paint,
                      const std::string& base) {
        f.names.push_back(key);
        f.wordy.push_back(key);
        f.recipes[key] = [paint, base](Canvas& c, const PictureShape& s) {
            const auto it = s.sources->buttons.find(base);
            if (it == s.sources->buttons.end()) {
                throw std::runtime_error("no button recipe for " + base);
            }
            paint(c, it->second);
        };
    };
    for (const char* tab : kTabs) {
        for (const bool shown : {false, true}) {
            const std::string base = std::string(tab) + (shown ? "on" : "");
            for (const bool hover : {false, true}) {
                button(
                    "menus/" + base + (hover ? "mo" : ""),
                    [shown, hover](Canvas& c, const ButtonRecipe& b) { Tab(c, b, shown, hover); },
                    base);
            }
        }
    }
    // The close button is a front-end button like the windows' own.
    for (const char* look : {"", "mo"}) {
        const std::string key = std::string("menus/shopclose") + look;
        f.names.push_back(key);
        f.wordy.push_back(key);
        f.recipes[key] = [key](Canvas& c, const PictureShape& s) {
            if (!PaintFrontEnd(key, c, s.sources->buttons)) {
                throw std::runtime_error("no button recipe for " + key);
            }
        };
    }
    // The tabs stand at y 104 and the items from y 145; the cards leave room for the name
    // and the price under them.
    f.sizeRule = [](const std::string& key, int width, int height) -> std::string {
        const bool tab = key.find("shopseeds") != std::string::npos ||
                         key.find("shopanimals") != std::string::npos ||
                         key.find("shopmakers") != std::string::npos;
        if (tab && (width > 220 || height > 40)) return key + " is larger than 220 x 40";
        const bool spellCard = key.find("spellbtn") != std::string::npos;
        if (spellCard && (width > 150 || height > 130)) return key + " is larger than 150 x 130";
        if (!tab && !spellCard && key != "menus/shopclose" && key != "menus/shopclosemo" &&
            (width > 140 || height > 100)) {
            return key + " is larger than 140 x 100";
        }
        return {};
    };
    return f;
}

[[maybe_unused]] const bool kShopRegistered = RegisterFamily(MakeShop());

}  // namespace

ShopFrame ShopFrameRows(const Canvas& c) {
    constexpr int kFrameTop = 62;      // the HUD's planks end here
    constexpr int kFrameBottom = 704;  // the frame's foot, over the top of the tool bar
    constexpr int kPaperTop = 106;     // the rail's lower edge, where the tabs hang
    const int top = (768 - c.height()) / 2;
    ShopFrame f;
    f.top = std::clamp(kFrameTop - top, 0, c.height() - 1);
    f.height = std::clamp(kFrameBottom - kFrameTop, 1, c.height() - f.top);
    // The frame's body starts 2 px down its canvas.
    f.rail = kPaperTop - kFrameTop - 2;
    return f;
}

void PaintShopShelves(Canvas& c) {
    // The panel is drawn centred on the screen, so a screen row y lies at y - (768 - h) / 2
    // in the picture. Each row of items stands on a dark wooden shelf, on which the
    // prices (drawn in white from the row's top + 104) can be read.
    cairo_t* cr = c.cr();
    const double top = (768 - c.height()) / 2.0, left = (1024 - c.width()) / 2.0;
    for (int row = 0; row < 3; ++row) {
        const double y = 145 + 150 * row + 104 - top - 4;
        cairo_new_path(cr);
        RoundedRect(cr, 258 - left, y, 464, 26, 6);
        FillVertical(cr, y, y + 26, {0.55, 0.34, 0.18}, {0.38, 0.22, 0.11});
        Stroke(cr, 2);
        cairo_new_path(cr);
        RoundedRect(cr, 262 - left, y + 3, 456, 5, 2.5);
        SetColour(cr, {1, 1, 1}, 0.18);
        cairo_fill(cr);
    }
}

}  // namespace gen
