// Pictures of the framework widgets that no screen of the game opens (scroll bar, value
// slider, tool tip, save-game chooser and the studio's message boxes), so that their test
// screen draws our own art: the chooser's Load button, the Up and Down arrows with their
// pressed-out ("_disabled") look, the scroll bar's slider and track, the slider's track and
// dot, the tool tip's box and the two message-box backgrounds.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {
namespace {

const Rgb kWood{0.55, 0.38, 0.22};
const Rgb kCreamLight{0.98, 0.94, 0.82};

void Panel(Canvas& c, Rgb top, Rgb bottom, double radius) {
    cairo_t* cr = c.cr();
    RoundedRect(cr, 1, 1, c.width() - 2, c.height() - 2, radius);
    FillVertical(cr, 0, c.height(), top, bottom);
    RoundedRect(cr, 1, 1, c.width() - 2, c.height() - 2, radius);
    SetColour(cr, Darker(kWood, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A small square button with a triangle pointing up or down.
void PaintArrow(Canvas& c, bool up, const std::string& look) {
    const bool hover = look == "mo", disabled = look == "dis";
    // Under the pointer the face lights up clearly, as every button's does.
    Rgb face = hover ? Lighter(Hsv(95, 0.5, 1.0), 0.25) : Hsv(95, 0.6, 0.8);
    if (disabled) face = {0.62, 0.6, 0.58};
    Panel(c, Lighter(face, 0.25), Darker(face, 0.15), 6);
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tip = up ? h * 0.25 : h * 0.75, base = up ? h * 0.72 : h * 0.28;
    cairo_move_to(cr, w / 2, tip);
    cairo_line_to(cr, w * 0.25, base);
    cairo_line_to(cr, w * 0.75, base);
    cairo_close_path(cr);
    SetColour(cr, disabled ? Rgb{0.8, 0.8, 0.8} : Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    SetColour(cr, Darker(face, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void PaintSlider(Canvas& c) {
    Panel(c, Hsv(35, 0.7, 0.95), Hsv(30, 0.75, 0.7), 5);
    cairo_t* cr = c.cr();
    for (int i = -1; i <= 1; ++i) {  // grip lines
        const double y = c.height() / 2.0 + i * 5;
        cairo_move_to(cr, c.width() * 0.25, y);
        cairo_line_to(cr, c.width() * 0.75, y);
    }
    SetColour(cr, Darker(kWood, 0.2));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void PaintTrack(Canvas& c) {
    Panel(c, Darker(kWood, 0.35), Darker(kWood, 0.1), std::min(c.width(), c.height()) / 2.0);
}

void PaintDot(Canvas& c) {
    cairo_t* cr = c.cr();
    Ellipse(cr, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1.5, c.height() / 2.0 - 1.5);
    FillVertical(cr, 0, c.height(), Hsv(50, 0.5, 1), Hsv(40, 0.8, 0.8));
    Ellipse(cr, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1.5, c.height() / 2.0 - 1.5);
    SetColour(cr, Darker(kWood, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintBox(Canvas& c) {
    Panel(c, kCreamLight, Darker(kCreamLight, 0.12), 10);
}

void PaintMessageBackground(Canvas& c) {
    Panel(c, Hsv(140, 0.35, 0.55), Hsv(150, 0.45, 0.3), 18);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 8, 8, c.width() - 16, c.height() - 16, 12);
    SetColour(cr, kCreamLight, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// One widget picture: its file below data/ and its drawing.
struct Widget {
    std::string file;
    int width, height;
    std::function<void(Canvas&)> paint;
};

const std::vector<Widget>& Widgets() {
    static const std::vector<Widget> widgets = [] {
        std::vector<Widget> w;
        static const std::map<std::string, ButtonRecipe> load = {{"load", {"Load", 150, 54, 140}}};
        for (const char* look : {"", "mo"}) {
            const std::string name = std::string("menus/load") + look;
            w.push_back(
                {name + ".png", 150, 54, [name](Canvas& c) { PaintFrontEnd(name, c, load); }});
        }
        for (const char* dir : {"up", "down"}) {
            const bool up = std::string(dir) == "up";
            for (const char* look : {"", "mo", "_disabled"}) {
                const std::string kind = std::string(look) == "_disabled" ? "dis" : look;
                w.push_back({std::string("menus/") + dir + look + ".png", 40, 28,
                             [up, kind](Canvas& c) { PaintArrow(c, up, kind); }});
            }
        }
        w.push_back({"graphics/scrollslider.png", 24, 40, PaintSlider});
        w.push_back({"graphics/scrolltrack.png", 16, 240, PaintTrack});
        w.push_back({"graphics/slidertrack.png", 240, 16, PaintTrack});
        w.push_back({"graphics/sliderdot.png", 22, 30, PaintDot});
        w.push_back({"graphics/tooltipbox.png", 220, 64, PaintBox});
        w.push_back({"graphics/input.png", 420, 170, PaintMessageBackground});
        w.push_back({"graphics/inputlong.png", 620, 200, PaintMessageBackground});
        return w;
    }();
    return widgets;
}

std::string WidgetName(const std::string& file) {
    return file.substr(file.find('/') + 1);
}

ArtFamily MakeWidgets() {
    ArtFamily f;
    f.name = "widgets";
    f.finished = true;
    f.sources = {"art_widgets.cpp", "art_frontend.cpp"};
    for (const Widget& w : Widgets()) {
        const std::string key = FamilyKey(w.file, WidgetName(w.file));
        f.names.push_back(key);
        f.recipes[key] = [paint = w.paint](Canvas& c, const PictureShape&) { paint(c); };
        if (StartsWith(key, "menus/load")) f.wordy.push_back(key);  // the button's caption
    }
    return f;
}

[[maybe_unused]] const bool kWidgetsRegistered = RegisterFamily(MakeWidgets());

}  // namespace

void AddWidgetPictures(std::vector<PictureJob>& jobs) {
    for (const Widget& w : Widgets()) {
        bool taken = false;
        for (const auto& j : jobs) taken = taken || j.file == w.file;
        if (taken) continue;
        PictureJob job;
        job.name = WidgetName(w.file);
        job.file = w.file;
        job.width = w.width;
        job.height = w.height;
        job.paint = w.paint;  // the family's recipe for it
        jobs.push_back(std::move(job));
    }
}

}  // namespace gen
