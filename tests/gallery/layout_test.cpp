// The layout of every window of the tour, as the game draws it: the states are reached
// in the real program (without a display: the drawing layer records what it is asked to
// draw), the screen is drawn once, and from what was drawn
//   - the window's picture (the game's picture object) gives the window's rectangle,
//   - each text is read back from its font's glyphs and measured with the font's own
//     text width and line height, at the scale it was drawn,
//   - each button's rectangle is where its picture was drawn, and its label's height
//     the caption's rows in that picture, at the scale it was drawn.
// Then: each text lies inside its box (the window's inside, less the rim of its frame,
// or a picture of its own), each button inside the window, no two buttons overlap, and
// every button label is at least 12 px high. A failure names the state and the element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "campaign/save_data.h"
#include "campaign/trophies.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/trophy_room.h"
#include "platform/graphics/pixmap.h"
#include "screen_tour.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace gallery {
namespace {

constexpr float kLeastLabelHeight = 12;

// The drawing layer without a display that keeps every quad it is asked to draw.
class LayoutGraphics : public plat::Graphics {
public:
    struct Drawn {
        const plat::Image::Frame* frame;  // null for a plain shape
        Rect rect;
        float u, v;  // the source corner in the frame
        int red, green, blue;
    };
    std::vector<Drawn> drawn;
    bool recording = false;

    // What one drawing step draws, recorded apart; the screen's record is kept as it was.
    struct Recording {
        std::vector<Drawn> drawn;
        Recording(LayoutGraphics& g, const std::function<void()>& draw) {
            std::vector<Drawn> screen = std::move(g.drawn);
            g.drawn.clear();
            g.recording = true;
            draw();
            g.recording = false;
            drawn = std::move(g.drawn);
            g.drawn = std::move(screen);
        }
    };

protected:
    void DeviceQuad(plat::Image::Frame* frame, int, const plat::Quad& q, const float* u,
                    const float* v) override {
        if (!recording) return;
        const auto [x0, x1] = std::minmax({q.x[0], q.x[1], q.x[2], q.x[3]});
        const auto [y0, y1] = std::minmax({q.y[0], q.y[1], q.y[2], q.y[3]});
        drawn.push_back({frame, {x0, y0, x1, y1}, u ? u[0] : 0, v ? v[0] : 0, red_, green_, blue_});
    }
};

struct Text {
    std::string font;
    std::u16string text;
    Rect rect;
    std::size_t order;  // of its first glyph among the quads drawn
    Rect last = {};     // its last line's
    Rect ink = {};      // where its glyphs' pictures were drawn, together
};

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

struct FontUse {
    const char* name;
    TBitmapFontRef font;
};

std::vector<FontUse> GameFonts() {
    return {{"font 13", BitMapFont13},      {"font 16", BitMapFont16},   {"font 20", BitMapFont20},
            {"font 25", BitMapFont25},      {"font 25b", BitMapFont25b}, {"font 45", BitMapFont45},
            {"price font", BitMapFontPrice}};
}

// The texts drawn in the game's bitmap fonts, read back glyph by glyph: a glyph that
// stands on the same line where the pen stood after the one before (allowing for the
// spaces the font draws nothing for) goes on the same text. The drop shadows (black) are
// left out. Each text's rectangle is the font's own measure: from the pen's start, its
// text width and the height of its sample line, at the scale it was drawn.
// The glyphs of the game's bitmap fonts, found by the frame a quad is drawn from and its
// source corner there. The drop shadows (black) are no glyphs of a text.
class GlyphTable {
public:
    struct Glyph {
        const FontUse* use;
        std::size_t index;  // in the font's tables
    };
    GlyphTable() : fonts_(GameFonts()) {
        for (const FontUse& use : fonts_) {
            const TBitmapFont* f = use.font.get();
            if (!f || !f->Image) continue;
            Font& g = byFrame_[f->Image->FrameAt(0)];
            g.use = &use;
            for (int i = 0; i < f->ArraySize && i < static_cast<int>(f->width.size()); ++i)
                if (f->width[i] > 0)
                    g.at.emplace(
                        std::pair{static_cast<int>(f->xPos[i]), static_cast<int>(f->yPos[i])}, i);
        }
    }
    std::optional<Glyph> Find(const LayoutGraphics::Drawn& d) const {
        const auto found = byFrame_.find(d.frame);
        if (found == byFrame_.end() || (d.red == 0 && d.green == 0 && d.blue == 0))
            return std::nullopt;
        const Font& g = found->second;
        const auto glyph = g.at.find({static_cast<int>(d.u + 0.5f), static_cast<int>(d.v + 0.5f)});
        if (glyph == g.at.end()) return std::nullopt;
        return Glyph{g.use, static_cast<std::size_t>(glyph->second)};
    }

private:
    struct Font {
        const FontUse* use;
        std::map<std::pair<int, int>, int> at;  // source corner -> table index
    };
    std::vector<FontUse> fonts_;
    std::map<const plat::Image::Frame*, Font> byFrame_;
};

std::vector<Text> TextsDrawn(const std::vector<LayoutGraphics::Drawn>& drawn) {
    const GlyphTable glyphs;
    std::vector<Text> texts;
    const FontUse* open = nullptr;
    double penX = 0, penY = 0, scale = 1, startX = 0;
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        const auto& d = drawn[n];
        const auto glyph = glyphs.Find(d);
        if (!glyph) continue;
        const FontUse& g = *glyph->use;
        const TBitmapFont& f = *g.font;
        const std::size_t i = glyph->index;
        const double k = d.rect.Width() / (f.width[i] * f.ScaleFactor);
        const double kx = k * f.ScaleFactor;
        const double x = d.rect.x0 - kx * f.xOffset[i];
        const double y = d.rect.y0 - kx * f.yOffset[i];
        const char16_t code = i < 256 ? static_cast<char16_t>(i) : static_cast<char16_t>(f.ID[i]);
        const double space = kx * (f.xAdvance[32] + f.CharGap);
        const double gap = x - penX;
        const bool sameText = open == &g && std::abs(y - penY) < 1.0 &&
                              std::abs(k - scale) < 0.02 && gap > -1.0 &&
                              gap < 3 * std::max(space, 1.0) + 1.0;
        if (sameText) {
            const int spaces = space > 0 ? static_cast<int>(gap / space + 0.5) : 0;
            texts.back().text.append(static_cast<std::size_t>(spaces), u' ');
        } else {
            texts.push_back({g.name, {}, {}, n, {}, d.rect});
            open = &g;
            startX = x;
            scale = k;
        }
        texts.back().text += code;
        texts.back().ink = Union(texts.back().ink, d.rect);
        penX = x + kx * (f.xAdvance[i] + f.CharGap);
        penY = y;
        Text& t = texts.back();
        t.rect = {static_cast<float>(startX), static_cast<float>(y),
                  static_cast<float>(startX + k * f.StringWidth(t.text)),
                  static_cast<float>(y + k * f.StringHeight(f.TestString))};
    }
    return texts;
}

// The lines of one text: texts of one font drawn one after the other, one under the
// other less than a line apart, centred on one point or starting at one, are one text
// (its rectangle the lines' together), as a player reads them.
std::vector<Text> JoinLines(const std::vector<Text>& lines) {
    std::vector<Text> texts;
    for (const Text& line : lines) {
        if (!texts.empty()) {
            Text& t = texts.back();
            const Rect& last = t.last;
            const float gap = line.rect.y0 - last.y1;
            const bool centred =
                std::abs((line.rect.x0 + line.rect.x1) - (last.x0 + last.x1)) < 2.0f;
            const bool aligned = std::abs(line.rect.x0 - last.x0) < 1.0f;
            if (t.font == line.font && gap >= 0 && gap < last.Height() && (centred || aligned)) {
                t.text += u" / " + line.text;
                t.rect = {std::min(t.rect.x0, line.rect.x0), t.rect.y0,
                          std::max(t.rect.x1, line.rect.x1), line.rect.y1};
                t.last = line.rect;
                t.ink = Union(t.ink, line.ink);
                continue;
            }
        }
        texts.push_back(line);
        texts.back().last = line.rect;
    }
    return texts;
}

// The height of a button's label in its picture: the lettering is white on a dark edge
// (the face and its gloss are coloured), so the label runs from the highest to the
// lowest white pixel, each carried on through the dark edge round it. 0 for a picture
// without a caption.
int LabelRows(const plat::Image::Frame* frame) {
    auto* f = const_cast<plat::Image::Frame*>(frame);
    const plat::PixmapPtr pixels = f ? f->Pixels() : nullptr;
    if (!pixels) return 0;
    auto channels = [&](int x, int y, int& low, int& high) {
        const std::uint32_t p = pixels->ReadPixel(x, y);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        low = std::min({r, g, b});
        high = (p >> 24) > 200 ? std::max({r, g, b}) : 255;
    };
    auto white = [&](int x, int y) {
        int low, high;
        channels(x, y, low, high);
        return (pixels->ReadPixel(x, y) >> 24) > 200 && low > 225;
    };
    auto dark = [&](int x, int y) {
        int low, high;
        channels(x, y, low, high);
        return high < 110;
    };
    constexpr int kEdge = 4;
    int top = -1, bottom = -1;
    for (int x = 0; x < pixels->Width(); ++x) {
        int y0 = -1, y1 = -1;
        for (int y = 0; y < pixels->Height(); ++y) {
            if (!white(x, y)) continue;
            if (y0 < 0) y0 = y;
            y1 = y;
        }
        if (y0 < 0) continue;
        for (int k = 0; k < kEdge && y0 > 0 && dark(x, y0 - 1); ++k) --y0;
        for (int k = 0; k < kEdge && y1 + 1 < pixels->Height() && dark(x, y1 + 1); ++k) ++y1;
        top = top < 0 ? y0 : std::min(top, y0);
        bottom = std::max(bottom, y1);
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// Where a drawn quad shows anything: the rows and columns of its picture that are not
// clear, at the scale it was drawn (a glyph, a part of a picture or a turned one: its
// quad).
Rect ShownPart(const LayoutGraphics::Drawn& d, const GlyphTable& glyphs) {
    auto* f = const_cast<plat::Image::Frame*>(d.frame);
    const plat::PixmapPtr pixels = f ? f->Pixels() : nullptr;
    if (!pixels || glyphs.Find(d) || d.u != 0 || d.v != 0) return d.rect;
    const int w = pixels->Width(), h = pixels->Height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels->ReadPixel(x, y) >> 24) > 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    const float kx = d.rect.Width() / static_cast<float>(w),
                ky = d.rect.Height() / static_cast<float>(h);
    return {d.rect.x0 + kx * static_cast<float>(x0), d.rect.y0 + ky * static_cast<float>(y0),
            d.rect.x0 + kx * static_cast<float>(x1 + 1),
            d.rect.y0 + ky * static_cast<float>(y1 + 1)};
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The buttons whose pictures carry their caption in the buttons' common look (white
// lettering on the face), from the list they are drawn from.
std::set<std::string> CaptionedButtons() {
    std::set<std::string> names;
    std::ifstream list(BWD_SOURCE_DIR "/content/buttons.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name, w, h, hue, caption;
        if (line.empty() || line[0] == '#' || !(fields >> name >> w >> h >> hue >> caption))
            continue;
        if (caption != "-") names.insert(name);
    }
    return names;
}

std::string Utf8(const std::u16string& text) {
    std::string out = plat::ToUtf8(text);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

class Layout : public ScreenTour, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        starttest::FreshProcessState();
        plat::InstallPlatform(plat::Backend::Null);
        auto recorder = std::make_unique<LayoutGraphics>();
        graphics = recorder.get();
        plat::Platform().graphics = std::move(recorder);
        plat::Platform().dataPrefix = starttest::kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
        clock->SetLocalNow({2026, 3, 5, 9, 7, 3});
    }

    // The screen drawn once, every quad of it recorded.
    void DrawRecorded() {
        graphics->drawn.clear();
        graphics->recording = true;
        Draw();
        graphics->recording = false;
    }

    // Where the picture was last drawn before the quad `before`, if it was.
    std::optional<std::pair<Rect, float>> DrawnAt(const plat::ImagePtr& image,
                                                  std::size_t before) const {
        if (!image) return std::nullopt;
        std::optional<std::pair<Rect, float>> at;
        for (std::size_t n = 0; n < before && n < graphics->drawn.size(); ++n) {
            const auto& d = graphics->drawn[n];
            for (int f = 0; f < image->Frames(); ++f)
                if (d.frame == image->FrameAt(f))
                    at = std::pair{d.rect, d.rect.Width() / static_cast<float>(image->Width())};
        }
        return at;
    }
    // The first quad of the window's picture.
    std::optional<std::size_t> FirstDrawOf(const plat::ImagePtr& image) const {
        if (!image) return std::nullopt;
        for (std::size_t n = 0; n < graphics->drawn.size(); ++n)
            if (graphics->drawn[n].frame == image->FrameAt(0)) return n;
        return std::nullopt;
    }
    // Where the button's picture (any of its looks) was drawn, the scale, and the frame.
    struct DrawnButton {
        Rect rect;
        float scaleY;
        const plat::Image::Frame* frame;
    };
    std::optional<DrawnButton> ButtonDrawn(const TButton& b) const {
        const Rect own{b.x, b.y, b.x + static_cast<float>(b.w), b.y + static_cast<float>(b.h)};
        std::optional<DrawnButton> best;
        for (const TGameImageRef& look :
             {b.image, b.ImageMouseOver, b.ImageMouseClick, b.ImageDisabled}) {
            if (!look || !look->image) continue;
            const plat::ImagePtr& image = look->image;
            for (const auto& d : graphics->drawn) {
                for (int f = 0; f < image->Frames(); ++f) {
                    if (d.frame != image->FrameAt(f) || !d.rect.Overlaps(own)) continue;
                    best = DrawnButton{d.rect, d.rect.Height() / image->Height(), d.frame};
                }
            }
        }
        return best;
    }

    // The window's frame (where its picture, drawn at the quad `picture`, shows) and its
    // texts clear of what the screen draws over the window from the quad `over` on (the
    // window's own drawing ends just before it, with `last`): the window lies whole
    // under the HUD and the tool bar.
    void ExpectNotCovered(const ScreenState& state, const std::vector<Text>& texts,
                          std::size_t picture, std::size_t over,
                          const plat::Image::Frame* last) const {
        const auto& drawn = graphics->drawn;
        ASSERT_TRUE(over > 0 && over <= drawn.size() && drawn[over - 1].frame == last)
            << state.name << ": the window drawn alone is not the window drawn on the screen";
        const GlyphTable glyphs;
        std::vector<Rect> shownOver;
        for (std::size_t n = over; n < drawn.size(); ++n)
            shownOver.push_back(ShownPart(drawn[n], glyphs));
        if (picture < over) {
            const Rect frame = ShownPart(drawn[picture], glyphs);
            std::vector<Rect> covering;
            for (const Rect& shown : shownOver)
                if (shown.Overlaps(frame)) covering.push_back(shown);
            EXPECT_TRUE(covering.empty())
                << state.name << ": the window's frame at " << Describe(frame) << " lies under "
                << covering.size() << " pictures drawn over it, the first at "
                << Describe(covering.empty() ? Rect{} : covering.front());
        }
        for (const Text& t : texts) {
            for (const Rect& shown : shownOver) {
                if (!shown.Overlaps(t.ink)) continue;
                ADD_FAILURE() << state.name << ": text \"" << Utf8(t.text) << "\" at "
                              << Describe(t.ink)
                              << " lies under a picture drawn over the window at "
                              << Describe(shown);
                break;
            }
        }
    }

    LayoutGraphics* graphics = nullptr;
};

std::string ButtonName(const TButton& b) {
    return "button \"" + plat::ToUtf8(b.name) + "\"";
}

TEST_P(Layout, TextsInTheirBoxesButtonsApartAndLabelsReadable) {
    const ScreenState& state = ScreenStates()[GetParam()];
    ASSERT_TRUE(state.window);
    const WindowParts& window = *state.window;
    Reach(state);
    if (HasFatalFailure()) return;
    DrawRecorded();

    const plat::ImagePtr picture = window.picture.image ? window.picture.image() : nullptr;
    auto first = FirstDrawOf(picture);
    Rect frame, inside;
    if (first) {
        const auto [at, scale] = *DrawnAt(picture, *first + 1);
        frame = at;
        inside = frame.Inset(window.picture.rim * scale, window.picture.rim * scale);
    } else {
        const auto area = window.area ? window.area() : std::nullopt;
        ASSERT_TRUE(area) << state.name << ": the window's picture is not drawn";
        frame = inside = *area;
        first = 0;
    }

    // Texts: each in its box at its font, those the glyphs show and those of the
    // window's labels in a system font.
    std::vector<Text> texts;
    if (window.drawAlone) {
        // The screen's other layers drawn over the window are not the window's texts, but
        // none of them may cover one.
        LayoutGraphics::Recording alone(*graphics, window.drawAlone);
        for (const Text& t : JoinLines(TextsDrawn(alone.drawn)))
            if (t.rect.Overlaps(frame)) texts.push_back(t);
        ExpectNotCovered(state, texts, *first, *first + alone.drawn.size(),
                         alone.drawn.empty() ? nullptr : alone.drawn.back().frame);
    } else {
        for (const Text& t : JoinLines(TextsDrawn(graphics->drawn)))
            if (t.order >= *first && t.rect.Overlaps(frame)) texts.push_back(t);
    }
    if (window.labels) {
        for (const LabelText& l : window.labels()) {
            const bool read = std::any_of(texts.begin(), texts.end(),
                                          [&](const Text& t) { return t.text == l.text; });
            if (!read)
                texts.push_back({"its label's font", l.text, l.rect, graphics->drawn.size()});
        }
    }
    for (const Text& t : texts) {
        Rect box = inside;
        std::string boxName = "the window's inside";
        for (const TextBox& b : window.boxes) {
            const auto at = DrawnAt(b.image(), graphics->drawn.size());
            if (!at || !at->first.Overlaps(t.rect)) continue;
            box = at->first.Inset(b.rim * at->second, b.rim * at->second);
            boxName = "the panel it stands on";
            break;
        }
        EXPECT_TRUE(box.Contains(t.rect))
            << state.name << ": text \"" << Utf8(t.text) << "\" (" << t.font << ") at "
            << Describe(t.rect) << " is not inside " << boxName << " " << Describe(box);
    }

    // The rules between rows: clear of every letter.
    for (const auto& line : window.lines) {
        const plat::ImagePtr image = line();
        if (!image) continue;
        for (const Text& t : texts) {
            for (std::size_t n = *first; n < graphics->drawn.size(); ++n) {
                const auto& d = graphics->drawn[n];
                if (d.frame != image->FrameAt(0) || !d.rect.Overlaps(t.ink)) continue;
                ADD_FAILURE() << state.name << ": text \"" << Utf8(t.text) << "\" at "
                              << Describe(t.ink) << " touches the line at " << Describe(d.rect);
                break;
            }
        }
    }

    if (window.others) {
        for (const auto& [name, rect] : window.others())
            EXPECT_TRUE(inside.Contains(rect))
                << state.name << ": " << name << " at " << Describe(rect)
                << " is not inside the window's inside " << Describe(inside);
    }

    // Buttons: inside the window, apart, and their labels readable.
    std::vector<std::pair<const TButton*, DrawnButton>> buttons;
    for (const TButtonRef& b : window.buttons()) {
        if (!b) continue;
        if (const auto at = ButtonDrawn(*b)) buttons.emplace_back(b.get(), *at);
    }
    const std::set<std::string> captioned = CaptionedButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [b, at] = buttons[i];
        EXPECT_TRUE(frame.Contains(at.rect))
            << state.name << ": " << ButtonName(*b) << " at " << Describe(at.rect)
            << " sticks out of the window's picture " << Describe(frame);
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(at.rect.Overlaps(buttons[j].second.rect))
                << state.name << ": " << ButtonName(*b) << " at " << Describe(at.rect)
                << " overlaps " << ButtonName(*buttons[j].first) << " at "
                << Describe(buttons[j].second.rect);
        const int rows = captioned.count(Lower(plat::ToUtf8(b->name))) ? LabelRows(at.frame) : 0;
        if (rows > 0) {
            EXPECT_GE(rows * at.scaleY, kLeastLabelHeight)
                << state.name << ": " << ButtonName(*b) << "'s label is " << rows * at.scaleY
                << " px high";
        }
    }
}

// The trophy room's tooltips: wherever a trophy's picture is drawn, the pointer shows that
// trophy's tooltip (a point in two trophies' rectangles shows none), and every tooltip's
// title and body lie on its plate, the counted trophies with long figures of progress.
class TrophyTooltips : public Layout {};

TEST_F(TrophyTooltips, EveryTrophyShowsItsTooltipOverItsPictureAndItsTextOnThePlate) {
    TrophyRoom({});
    if (HasFatalFailure()) return;
    TTrophyRoomScreen& room = *TrophyRoomScreen;
    TSaveData& record = *currentProfile->savedata;
    record.trophies->totalPointsEarned = 9999999;
    record.trophies->numBigItemsMade = 9999;
    // Every other trophy won, so both kinds of picture are drawn.
    for (const auto& trophy : room.TrophyLocations)
        trophy->State = trophy->TrophyNumber % 2 ? TTrophyRoomScreenObject::kLocked
                                                 : TTrophyRoomScreenObject::kShown;
    const plat::Image::Frame* plate = imgs->spellBookTooltip->image->image->FrameAt(0);
    constexpr float kPlateRim = 6;  // its outline
    // The pointer held at the point past the tooltip's wait; what the tooltip draws.
    auto hover = [&](int x, int y) {
        kmouse->x = x;
        kmouse->y = y;
        for (int tick = 0; tick < 100; ++tick) {
            room.LogicTrophies();
            room.LogicToolTip();
        }
        return LayoutGraphics::Recording(*graphics, [&] { room.DrawToolTip(); }).drawn;
    };
    auto plateOf = [&](const std::vector<LayoutGraphics::Drawn>& drawn) -> std::optional<Rect> {
        for (const auto& d : drawn)
            if (d.frame == plate) return d.rect;
        return std::nullopt;
    };
    auto textsOnPlate = [&](int target, int x, int y) {
        const auto drawn = hover(x, y);
        const auto at = plateOf(drawn);
        ASSERT_TRUE(at && room.MouseOverTrophy == target) << "no tooltip for " << target;
        const Rect inside = at->Inset(kPlateRim, kPlateRim);
        const std::vector<Text> texts = JoinLines(TextsDrawn(drawn));
        EXPECT_FALSE(texts.empty()) << target;
        for (const Text& t : texts)
            EXPECT_TRUE(inside.Contains(t.rect))
                << "tooltip " << target << ": \"" << Utf8(t.text) << "\" (" << t.font << ") at "
                << Describe(t.rect) << " is not on its plate " << Describe(inside);
    };
    for (const auto& trophy : room.TrophyLocations) {
        const int n = trophy->TrophyNumber;
        const auto drawn = LayoutGraphics::Recording(*graphics, [&] { trophy->Draw(); }).drawn;
        ASSERT_EQ(drawn.size(), 1u) << "trophy " << n;
        const Rect at = drawn[0].rect;
        auto* frame = const_cast<plat::Image::Frame*>(drawn[0].frame);
        const plat::PixmapPtr pixels = frame->Pixels();
        ASSERT_TRUE(pixels) << "trophy " << n;
        const float k = at.Width() / static_cast<float>(pixels->Width());
        // Its drawn pixels, a few pixels apart.
        int points = 0, missed = 0;
        std::string first;
        for (int py = 1; py < pixels->Height(); py += 4) {
            for (int px = 1; px < pixels->Width(); px += 4) {
                if ((pixels->ReadPixel(px, py) >> 24) < 128) continue;
                const int x = static_cast<int>(at.x0 + (px + 0.5f) * k);
                const int y = static_cast<int>(at.y0 + (py + 0.5f) * k);
                ++points;
                if (plateOf(hover(x, y)) && room.MouseOverTrophy == n) continue;
                if (missed++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        EXPECT_GT(points, 20) << "trophy " << n;
        EXPECT_EQ(missed, 0) << "trophy " << n << " shows no tooltip at " << missed << " of "
                             << points << " points of its picture " << Describe(at)
                             << ", the first at " << first;
        textsOnPlate(n, static_cast<int>(trophy->Location.x), static_cast<int>(trophy->Location.y));
    }
    textsOnPlate(TTrophyRoomScreen::kDiploma, 840, 670);
}

const plat::Image::Frame* FrameOf(const QMImageRef& picture) {
    if (picture && !picture->image && imdb) imdb->Load(picture);
    return picture && picture->image && picture->image->image ? picture->image->image->FrameAt(0)
                                                              : nullptr;
}

// Every start message and hint as the message window shows it over a level: where the
// text ends well above the OK button (whose place is fixed), a scene of the message's
// subject fills the panel between; a window without one would be empty paper.
class MessageWindows : public Layout {};

TEST_F(MessageWindows, EachShowsASceneOrIsNoTallerThanItsText) {
    constexpr float kMostEmpty = 60;  // paper between the text and the button, in px
    LevelWithFullHud(1);
    if (HasFatalFailure()) return;
    TLevelMessages& messages = *LevelMessages;
    auto check = [&](const std::string& what) {
        const auto& window = messages.MessageWindow;
        ASSERT_TRUE(window && window->Active) << what << " is not shown";
        const auto drawn = LayoutGraphics::Recording(*graphics, [&] { messages.Draw(); }).drawn;
        float textBottom = 0;
        for (const Text& t : TextsDrawn(drawn)) textBottom = std::max(textBottom, t.rect.y1);
        const TButtonRef ok = window->Menu->FindButton(u"ok");
        const float buttonTop = ok->y;
        const std::set<const plat::Image::Frame*> paper = {
            FrameOf(imgs->backgroundPopup), FrameOf(imgs->backgroundPopup2), FrameOf(imgs->banner)};
        float covered = 0;  // the most of the gap one picture fills
        for (const auto& d : drawn) {
            if (!d.frame || paper.count(d.frame) || d.rect.y0 >= buttonTop - 1) continue;
            covered =
                std::max(covered, std::min(d.rect.y1, buttonTop) - std::max(d.rect.y0, textBottom));
        }
        const float gap = buttonTop - textBottom;
        EXPECT_TRUE(gap <= kMostEmpty || covered >= gap / 2)
            << what << ": " << gap << " px of empty paper between its text (to " << textBottom
            << ") and the button, " << covered << " px of it under a picture";
        window->MessageIndex = -1;  // closed as any message, whatever it was
        window->Hide();
    };
    const auto gameType = TGameProgress::CurrentGameType;
    TGameProgress::CurrentGameType = [] { return 3; };
    messages.CheckStartupMessage();
    TGameProgress::CurrentGameType = gameType;
    check("free mode's start message");
    TGameProgress& progress = *TGameProgress::Running();
    for (int c = 1; c <= TLevelMessages::kChapters; ++c) {
        for (int l = 1; l <= TLevelMessages::kLevelsPerChapter; ++l) {
            if (!messages.HasLevelStartMessage[c - 1][l - 1]) continue;
            progress.CurrentChapter = c;
            progress.CurrentLevel = l;
            // The two that open a mode are shown while it is still locked.
            currentProfile->savedata->unlockedExpertMode = 0;
            currentProfile->savedata->unlockedFreeMode = 0;
            messages.CheckStartupMessage();
            check("start message " + std::to_string(c) + "." + std::to_string(l));
        }
    }
    int hints = 0;
    for (int id = 0; id < TLevelMessages::CHECKS_COUNT; ++id) {
        messages.HasShownIngameMessage.fill(0);
        messages.StartEvent(id);
        if (!messages.MessageWindow->Active) continue;
        check("hint " + std::to_string(id));
        ++hints;
    }
    EXPECT_GT(hints, 0) << "no hint opened its window";
}

// The bonus stall under the banner that ends a round: the goods' labels stand clear of it,
// and a stall that had nothing to sell says so in a line, for long enough to read it.
class BonusStall : public Layout {
protected:
    // The sale reached at the stage (as the tour's), its round's banner grown to its size.
    void CheckBanner(int stage) {
        BonusSale(stage);
        if (HasFatalFailure()) return;
        TBonusGame& sale = *BonusGameScreen->BonusGame;
        if (sale.state == TBonusGame::StatePlaying) sale.RoundTicksLeft = 0;
        Frames(80);
        ASSERT_EQ(sale.state, TBonusGame::StateRoundOver);
        const auto drawn = LayoutGraphics::Recording(*graphics, [&] { sale.Draw(); }).drawn;
        std::optional<Rect> banner;
        for (const auto& d : drawn)
            if (d.frame == FrameOf(imgs->bonusSoldOut) || d.frame == FrameOf(imgs->bonusTimeOver))
                banner = d.rect;
        ASSERT_TRUE(banner);
        int labels = 0;
        std::vector<Text> lines;
        for (const Text& t : JoinLines(TextsDrawn(drawn))) {
            if (t.rect.y0 < 90) continue;  // the round and the takings at the top
            if (t.text.size() < 4 && t.text[0] == u'x') {
                ++labels;
                EXPECT_FALSE(t.rect.Overlaps(*banner))
                    << "label \"" << Utf8(t.text) << "\" at " << Describe(t.rect)
                    << " under the banner " << Describe(*banner);
            } else {
                lines.push_back(t);
            }
        }
        EXPECT_EQ(labels, TBonusGame::kKinds);
        if (stage != 4) return;
        // The line that says why: on the screen, clear of the banner, and up long enough
        // to read at a slow pace.
        ASSERT_EQ(lines.size(), 1u) << "no line says why the stall is empty";
        const Text& why = lines[0];
        EXPECT_TRUE((Rect{0, 0, 1024, 768}).Contains(why.rect)) << Describe(why.rect);
        EXPECT_FALSE(why.rect.Overlaps(*banner)) << Describe(why.rect);
        const float readMs = 1000 + 60 * static_cast<float>(why.text.size());
        float shown = 0;  // the banner's time on the screen, in the sale's ticks
        for (int i = 0; i < 5000 && sale.state == TBonusGame::StateRoundOver; ++i) {
            shown = sale.StateCounter;
            Frame();
        }
        EXPECT_GE(shown * 1000 / TBonusGame::MsTicks(1000), readMs)
            << "gone before \"" << Utf8(why.text) << "\" could be read";
    }
};

TEST_F(BonusStall, AnEmptyStallKeepsItsLabelsClearOfTheBannerAndSaysWhy) {
    CheckBanner(4);
}

TEST_F(BonusStall, ARoundsEndKeepsTheLabelsClearOfTheBanner) {
    CheckBanner(1);
}

std::vector<std::size_t> StatesWithWindow(bool window) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < ScreenStates().size(); ++i)
        if (ScreenStates()[i].window.has_value() == window) out.push_back(i);
    return out;
}

std::string StateName(const ::testing::TestParamInfo<std::size_t>& info) {
    return ScreenStates()[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(Windows, Layout, ::testing::ValuesIn(StatesWithWindow(true)), StateName);

// The states without a window of their own, reached as the gallery reaches them and
// drawn: a step the game no longer lets through (a window in the way, a screen that
// never comes) fails here, in the suite, and not first in the gallery. With the window
// states above this goes over the whole tour.
class Tour : public Layout {};

TEST_P(Tour, ReachesItsScreen) {
    const ScreenState& state = ScreenStates()[GetParam()];
    Reach(state);
    if (HasFatalFailure()) return;
    DrawRecorded();
    EXPECT_FALSE(graphics->drawn.empty()) << state.name << ": nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Screens, Tour, ::testing::ValuesIn(StatesWithWindow(false)), StateName);

// The HUD: its texts for the longest values each can show, and the clock's dial.
// A text of the clock and of the money is written in white on a dark board of its picture
// (the clock's slate, the calendar's, the money's plate): it lies on the board, every
// pixel of the picture under and round its letters the board's, and clear of the
// screen's edges, whose last rows would cut it. The dial lies on the screen, its face on the bar's
// wood.
constexpr float kLeastEdgeMargin = 5;
// Letters closer than this to their board's edge read as spilling over it.
constexpr float kLeastBoardMargin = 3;

bool DrawnFrom(const LayoutGraphics::Drawn& d, const plat::ImagePtr& image) {
    if (!image) return false;
    for (int f = 0; f < image->Frames(); ++f)
        if (d.frame == image->FrameAt(f)) return true;
    return false;
}

// The first pixel of the picture, drawn as `d`, under the rectangle that is not on the
// board under the rectangle's middle: the board is the fill the middle's pixel belongs
// to, its pixels reached from there through neighbours of nearly the same colour (a
// board's light and shade change smoothly; its frame, the wood round it and the clear
// pixels beyond it do not). None when the whole rectangle lies on it.
std::optional<std::pair<int, int>> OffBoard(const LayoutGraphics::Drawn& d, const Rect& r) {
    auto* f = const_cast<plat::Image::Frame*>(d.frame);
    const plat::PixmapPtr pixels = f ? f->Pixels() : nullptr;
    if (!pixels) return std::pair{-1, -1};
    const int w = pixels->Width(), h = pixels->Height();
    const float kx = d.rect.Width() / static_cast<float>(w);
    const float ky = d.rect.Height() / static_cast<float>(h);
    const auto at = [&](float x, float y) {
        return std::pair{static_cast<int>(std::floor((x - d.rect.x0) / kx)),
                         static_cast<int>(std::floor((y - d.rect.y0) / ky))};
    };
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 255u) - int((b >> shift) & 255u)) > 8) return false;
        return (a >> 24) > 200 && (b >> 24) > 200;
    };
    std::vector<char> board(static_cast<std::size_t>(w) * h, 0);
    const auto [sx, sy] = at((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    std::vector<std::pair<int, int>> open;
    if (inside(sx, sy) && (pixels->ReadPixel(sx, sy) >> 24) > 200) {
        board[static_cast<std::size_t>(sy) * w + sx] = 1;
        open.push_back({sx, sy});
    }
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        const std::uint32_t here = pixels->ReadPixel(x, y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!inside(nx, ny) || board[static_cast<std::size_t>(ny) * w + nx]) continue;
            if (!near(here, pixels->ReadPixel(nx, ny))) continue;
            board[static_cast<std::size_t>(ny) * w + nx] = 1;
            open.push_back({nx, ny});
        }
    }
    const auto [x0, y0] = at(r.x0, r.y0);
    const auto [x1, y1] = at(r.x1 - 0.01f, r.y1 - 0.01f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!inside(x, y) || !board[static_cast<std::size_t>(y) * w + x])
                return std::pair{x, y};
    return std::nullopt;
}

class Hud : public Layout {
protected:
    // The frame drawn as it stands, its HUD texts and the dial checked; `what` names the
    // value shown.
    void Check(const std::string& what) {
        SCOPED_TRACE(what);
        DrawRecorded();
        const auto& drawn = graphics->drawn;
        const struct {
            const char* name;
            plat::ImagePtr image;
        } boards[] = {{"the clock's slate", SlotImage(&TImages::fieldClock)},
                      {"the calendar's slate", SlotImage(&TImages::clockFreemode)},
                      {"the money's plate", SlotImage(&TImages::gamemenu)}};
        const Rect screen = Rect{0, 0, 1024, 768}.Inset(kLeastEdgeMargin, kLeastEdgeMargin);
        int checked = 0;
        for (const Text& t : JoinLines(TextsDrawn(drawn))) {
            // The board is the last of the pictures drawn before the text under it.
            const LayoutGraphics::Drawn* on = nullptr;
            const char* name = nullptr;
            for (std::size_t n = 0; n < t.order; ++n)
                for (const auto& b : boards)
                    if (DrawnFrom(drawn[n], b.image) && drawn[n].rect.Overlaps(t.ink))
                        on = &drawn[n], name = b.name;
            if (!on) continue;
            ++checked;
            EXPECT_TRUE(screen.Contains(t.ink, 0))
                << "text \"" << Utf8(t.text) << "\" at " << Describe(t.ink) << " is within "
                << kLeastEdgeMargin << " px of the screen's edge";
            // A board hanging from above the screen: the screen's edge is its top.
            Rect round = t.ink.Inset(-kLeastBoardMargin, -kLeastBoardMargin);
            round.y0 = std::max(round.y0, on->rect.y0);
            if (const auto off = OffBoard(*on, round))
                ADD_FAILURE() << "text \"" << Utf8(t.text) << "\" at " << Describe(t.ink)
                              << " is not on " << name << " (drawn at " << Describe(on->rect)
                              << "): its picture's pixel (" << off->first << ", " << off->second
                              << ") under it is off the board";
        }
        EXPECT_GE(checked, 2) << "the clock's and the money's texts";

        // The dial: on the screen, its face on the bar's left end and clock plank.
        const plat::ImagePtr dial[] = {
            SlotImage(&TImages::clockEmpty), SlotImage(&TImages::clockFull),
            SlotImage(&TImages::clockOverlay), SlotImage(&TImages::clockArrow)};
        const plat::ImagePtr left = SlotImage(&TImages::fieldLeft),
                             plank = SlotImage(&TImages::fieldClock);
        std::optional<Rect> wood;
        const GlyphTable glyphs;
        for (const auto& d : drawn) {
            if (DrawnFrom(d, left) || DrawnFrom(d, plank))
                wood = wood ? Union(*wood, d.rect) : d.rect;
            for (const plat::ImagePtr& part : dial) {
                if (!DrawnFrom(d, part)) continue;
                EXPECT_TRUE(Rect({0, 0, 1024, 768}).Contains(d.rect, 0))
                    << "a picture of the dial at " << Describe(d.rect) << " leaves the screen";
                if (part != dial[2]) continue;
                const Rect face = ShownPart(d, glyphs);
                EXPECT_TRUE(wood && wood->Contains(face, 0))
                    << "the dial's face at " << Describe(face) << " is not on the bar's wood "
                    << (wood ? Describe(*wood) : "(none drawn)");
            }
        }
    }
};

TEST_P(Hud, TextsOnTheirBoardsAndTheDialOnTheBarForTheLongestValues) {
    const ScreenState& state = ScreenStates()[GetParam()];
    Reach(state);
    if (HasFatalFailure()) return;
    TGameProgress& progress = *TGameProgress::Running();
    const auto paused = [&] {
        Game->Paused = 1;
        Check("\"Paused\"");
        Game->Paused = 0;
    };
    // The widest money a 32-bit count holds, and a small one.
    for (const int money : {0, 2147483647}) {
        progress.Score = money;
        Check("$" + std::to_string(money));
    }
    paused();
    if (std::string(state.name) == "level_free_mode") {
        // Every month, in years of one to three digits (a year lasts about 17 minutes).
        for (const int year : {1, 99, 999}) {
            for (int month = 1; month <= 5; ++month) {
                progress.currentYear = year;
                progress.currentMonth = month;
                Check("year " + std::to_string(year) + ", month " + std::to_string(month));
            }
        }
    } else if (std::string(state.name) == "level_normal") {
        // The time in minutes and seconds, red in the last ten seconds: all digits are
        // alike wide, so a few times show them all.
        TRunningLevel& level = TPlayShell::Level();
        for (const int seconds : {0, 9, 600, 5999}) {
            level.SetTimeLeft(seconds);
            Check(std::to_string(seconds) + " s left");
        }
    }
}

std::vector<std::size_t> HudStates() {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < ScreenStates().size(); ++i)
        for (const char* name : {"level_normal", "level_free_mode", "quest_hud"})
            if (std::string(ScreenStates()[i].name) == name) out.push_back(i);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, Hud, ::testing::ValuesIn(HudStates()), StateName);

// The opaque pixels of a picture as it was drawn at `at`, in screen pixels, those for which
// `keep` holds.
std::vector<std::pair<float, float>> OpaqueDrawn(const plat::Image::Frame* frame, const Rect& at,
                                                 const std::function<bool(float, float)>& keep) {
    std::vector<std::pair<float, float>> out;
    auto* f = const_cast<plat::Image::Frame*>(frame);
    const plat::PixmapPtr pixels = f ? f->Pixels() : nullptr;
    if (!pixels || pixels->Width() <= 0 || pixels->Height() <= 0) return out;
    const float kx = at.Width() / static_cast<float>(pixels->Width());
    const float ky = at.Height() / static_cast<float>(pixels->Height());
    for (int y = 0; y < pixels->Height(); ++y)
        for (int x = 0; x < pixels->Width(); ++x) {
            if ((pixels->ReadPixel(x, y) >> 24) < 128) continue;
            const float sx = at.x0 + (static_cast<float>(x) + 0.5f) * kx;
            const float sy = at.y0 + (static_cast<float>(y) + 0.5f) * ky;
            if (keep(sx, sy)) out.emplace_back(sx, sy);
        }
    return out;
}

// A bubble's frame as drawn: each edge's cells lie between the corners they join, so none
// shows square past a round corner's clear outer part.
void ExpectEdgesBetweenCorners(const std::vector<LayoutGraphics::Drawn>& drawn,
                               const std::string& where) {
    auto rectOf = [&](const QMImageRef& piece) -> std::vector<Rect> {
        std::vector<Rect> out;
        if (!piece || !piece->image || !piece->image->image) return out;
        for (const auto& d : drawn)
            if (d.frame == piece->image->image->FrameAt(0)) out.push_back(d.rect);
        return out;
    };
    // Across, the top and bottom edges meet the corners at their inner sides; down, the side
    // edges meet the top and bottom edges' inner rows (the round corners cover the overlap).
    const auto topLeft = rectOf(imgs->bubbleTopLeft), topRight = rectOf(imgs->bubbleTopRight);
    const auto topEdge = rectOf(imgs->bubbleTop), bottomEdge = rectOf(imgs->bubbleBottom);
    ASSERT_EQ(topLeft.size(), 1u) << where;
    ASSERT_EQ(topRight.size(), 1u) << where;
    ASSERT_FALSE(topEdge.empty() || bottomEdge.empty()) << where;
    const float left = topLeft[0].x1, right = topRight[0].x0;
    const float top = topEdge[0].y1, bottom = bottomEdge[0].y0;
    for (const QMImageRef& edge : {imgs->bubbleTop, imgs->bubbleBottom})
        for (const Rect& r : rectOf(edge))
            EXPECT_TRUE(r.x0 >= left - 0.5f && r.x1 <= right + 0.5f)
                << where << ": an edge cell at " << Describe(r) << " runs past the corners at x "
                << left << " and " << right;
    for (const QMImageRef& edge : {imgs->bubbleLeft, imgs->bubbleRight})
        for (const Rect& r : rectOf(edge))
            EXPECT_TRUE(r.y0 >= top - 0.5f && r.y1 <= bottom + 0.5f)
                << where << ": an edge cell at " << Describe(r)
                << " runs past the top and bottom edges at y " << top << " and " << bottom;
}

// Every talk bubble of the story comics, played through from the comic gallery: its frame's
// edges stop at its round corners, and the end of its tail (the lowest point of the tail's picture
// as drawn) lies within a few pixels of its speaker's head as the figure stands at that moment. The
// head is the figure's picture above its mouth (where the script lays the talking mouth) and less
// than a head's half width to either side of it, so a raised hand beside the face is no head; a
// figure without a mouth (the cat) has its head in the top third of its picture.
class ComicTails : public Layout {};

TEST_F(ComicTails, EveryBubbleHasRoundCornersAndItsTailEndsAtItsSpeakersHead) {
    constexpr float kReach = 8;      // how far from the head the tail may end
    constexpr float kHalfHead = 60;  // the head's half width round the mouth
    TitleAtRest();
    if (HasFatalFailure()) return;
    TComicStripScreen& comic = *ComicStripScreen;
    for (int n = 1; n <= TComicStripScreen::kComics; ++n) {
        comic.InitFromGallery(n);
        FadeTo(ComicStripScreen);
        if (HasFatalFailure()) return;
        // Held, so that the next bubble cannot be made where this one was.
        std::shared_ptr<TComicStripScreen::Bubble> last;
        int bubble = 0;
        for (int step = 0; step < 4000 && !comic.Ended; ++step) {
            const auto shown = comic.CurrentBubble;
            if (!shown || shown == last) {
                Ticks(10);
                continue;
            }
            last = shown;
            ++bubble;
            const TComicStripScreen::Bubble& b = *shown;
            const int line =
                comic.NextCommand > 0 ? comic.Script.commands[comic.NextCommand - 1].line : 0;
            const std::string where = "comic " + std::to_string(n) + ", line " +
                                      std::to_string(line) + " (" +
                                      plat::ToUtf8(comic.Figures[size_t(b.figure)].name) + ")";
            LayoutGraphics::Recording drawn(*graphics, [&] { Draw(); });
            ExpectEdgesBetweenCorners(drawn.drawn, where);
            if (b.arrow != ComicArrow::None) {
                const QMImageRef tail =
                    b.arrow == ComicArrow::Left ? imgs->bubbleArrowLeft : imgs->bubbleArrowRight;
                const TComicStripScreen::Figure& speaker = comic.Figures[size_t(b.figure)];
                std::optional<std::pair<float, float>> tip;
                std::vector<std::pair<float, float>> head;
                for (const auto& d : drawn.drawn) {
                    if (tail && tail->image && tail->image->image &&
                        d.frame == tail->image->image->FrameAt(0)) {
                        for (const auto& p :
                             OpaqueDrawn(d.frame, d.rect, [](float, float) { return true; }))
                            if (!tip || p.second > tip->second) tip = p;
                    }
                    if (speaker.picture && speaker.picture->image &&
                        speaker.picture->image->image &&
                        d.frame == speaker.picture->image->image->FrameAt(0)) {
                        const bool mouth = speaker.mouth != nullptr;
                        const float mx = speaker.x + speaker.mouthX,
                                    my = speaker.y + speaker.mouthY;
                        const float top = d.rect.y0 + d.rect.Height() / 3;
                        head = OpaqueDrawn(d.frame, d.rect, [&](float x, float y) {
                            return mouth ? y < my && std::abs(x - mx) < kHalfHead : y < top;
                        });
                    }
                }
                ASSERT_TRUE(tip) << where << ": its tail is not drawn";
                ASSERT_FALSE(head.empty()) << where << ": its speaker is not drawn";
                float nearest = 1e9f;
                std::pair<float, float> at{};
                for (const auto& p : head) {
                    const float d = std::hypot(p.first - tip->first, p.second - tip->second);
                    if (d < nearest) nearest = d, at = p;
                }
                EXPECT_LE(nearest, kReach)
                    << where << ": its tail ends at (" << tip->first << ", " << tip->second << "), "
                    << nearest << " px from the head's nearest point (" << at.first << ", "
                    << at.second << ")";
            }
            ClickAt(512, 420);
        }
        ASSERT_TRUE(comic.Ended) << "comic " << n << " did not end";
        const auto talks =
            std::count_if(comic.Script.commands.begin(), comic.Script.commands.end(),
                          [](const ComicCommand& c) { return c.op == ComicOp::Talk; });
        EXPECT_EQ(bubble, talks) << "comic " << n << ": bubbles seen";
        ASSERT_TRUE(FramesUntil(
            [] { return Game->CurrentTScreen == TrophyRoomScreen && !Game->GameFade->Active; },
            600));
    }
}

}  // namespace
}  // namespace gallery
