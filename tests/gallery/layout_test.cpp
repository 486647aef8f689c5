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
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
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

    // The window's texts clear of what the screen draws over the window from the quad
    // `over` on (the window's own drawing ends just before it, with `last`).
    void ExpectNotCovered(const ScreenState& state, const std::vector<Text>& texts,
                          std::size_t over, const plat::Image::Frame* last) const {
        const auto& drawn = graphics->drawn;
        ASSERT_TRUE(over > 0 && over <= drawn.size() && drawn[over - 1].frame == last)
            << state.name << ": the window drawn alone is not the window drawn on the screen";
        const GlyphTable glyphs;
        for (const Text& t : texts) {
            for (std::size_t n = over; n < drawn.size(); ++n) {
                const Rect shown = ShownPart(drawn[n], glyphs);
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
        ExpectNotCovered(state, texts, *first + alone.drawn.size(),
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

plat::ImagePtr SlotImage(QMImageRef TImages::*slot) {
    const QMImageRef picture = ImageSlot(slot);
    if (picture && !picture->image && imdb) imdb->Load(picture);
    return picture && picture->image ? picture->image->image : nullptr;
}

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

}  // namespace
}  // namespace gallery
