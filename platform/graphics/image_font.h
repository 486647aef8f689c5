// Image fonts: TrueType/OpenType faces rendered on demand by FreeType into glyph
// pages, which are ordinary images drawn with the rest of the scene.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/graphics/graphics.h"

namespace plat {

class ImageFont {
public:
    struct Glyph {
        int advance = 0;  // whole pixels
        int left = 0;     // bitmap offset from the pen
        int top = 0;      // bitmap offset from the text's top
        int width = 0;
        int height = 0;
        int page = -1;  // -1: nothing to draw
        int px = 0, py = 0;
    };

    // Null when FreeType cannot read the data or the height is out of range.
    static ImageFontPtr Create(std::shared_ptr<void> library, const std::uint8_t* data,
                               std::size_t size, int height);
    ~ImageFont();
    ImageFont(const ImageFont&) = delete;
    ImageFont& operator=(const ImageFont&) = delete;

    int Height() const { return lineHeight_; }
    int PixelSize() const { return pixelSize_; }
    int TextWidth(const String& text);
    // Whether the face has a glyph of its own for the character (else GetGlyph gives
    // the face's stand-in for missing characters).
    bool HasGlyph(char32_t code) const;
    // Metrics, advance and page place of the character's glyph, rendered on first use.
    const Glyph& GetGlyph(char32_t code);
    const ImagePtr& Page(int index) const { return pages_[std::size_t(index)]; }

    // Calls f(code) for each character of the UTF-16 text (pairs joined).
    template <typename F>
    static void ForEachCode(const String& text, F&& f) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
                text[i + 1] < 0xe000) {
                c = 0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00);
                ++i;
            }
            f(c);
        }
    }

private:
    ImageFont() = default;
    Glyph Render(char32_t code);
    bool Place(int w, int h, int& page, int& x, int& y);

    std::shared_ptr<void> library_;
    std::vector<std::uint8_t> data_;
    void* face_ = nullptr;
    int pixelSize_ = 0;
    int lineHeight_ = 0;
    int ascender_ = 0;
    Glyph ascii_[128];
    bool asciiDone_[128] = {};
    std::unordered_map<char32_t, Glyph> others_;
    std::vector<ImagePtr> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace plat
