// Drawing helpers over cairo shared by every picture recipe, and the picture file writers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gen {

struct Rgb {
    double r, g, b;
};

Rgb Hsv(double hueDegrees, double saturation, double value);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Darker(Rgb c, double amount);
Rgb Lighter(Rgb c, double amount);

// A stable hash of a name, for picking colours and shapes that differ between neighbours.
std::uint32_t NameHash(std::string_view name);

// An ARGB picture with its cairo context; writes itself as PNG or JPEG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void WritePng(const std::string& path) const;
    void WriteJpeg(const std::string& path, int quality) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a vertical gradient from top to bottom colour.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation);

// Text in the generator's bold face (Carlito Bold by default), centred on (cx, cy), with an
// outline for contrast. size is the em size in pixels.
void SetFontFile(const std::string& path);  // call once before drawing any text
void TextCentred(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb fill,
                 Rgb outline, double outlineWidth);
// How many texts this thread has drawn so far: the generator tells pictures that carry
// words from those that must not.
int TextDrawCount();
double TextWidth(cairo_t* cr, std::string_view text, double size);
// The largest size up to maxSize at which text fits into maxWidth.
double FitTextSize(cairo_t* cr, std::string_view text, double maxWidth, double maxSize);

}  // namespace gen
