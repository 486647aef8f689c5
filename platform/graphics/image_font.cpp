/*
 * Renders characters with FreeType on first use and packs them into shared 512 x 512 pages.
 * GetGlyph looks in its caches and calls Render for a new character; Render gets a spot from Place
 * and writes the pixels there. Place fills the newest page in shelves, rows of glyphs from left to
 * right, and adds a page when the current one is full. Glyphs are never evicted, so pages only
 * accumulate.
 */
#include "platform/graphics/image_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace plat {
namespace {
constexpr int kPageSize = 512;
FT_Face Face(void* f) {
    return static_cast<FT_Face>(f);
}
}  // namespace

std::shared_ptr<void> CreateFreeTypeLibrary() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return nullptr;
    return std::shared_ptr<void>(lib,
                                 [](void* p) { FT_Done_FreeType(static_cast<FT_Library>(p)); });
}

ImageFontPtr ImageFont::Create(std::shared_ptr<void> library, const std::uint8_t* data,
                               std::size_t size, int height) {
    if (!library || !data || size == 0 || size > (std::size_t(64) << 20) || height < 1 ||
        height > 512) {
        return nullptr;
    }
    ImageFontPtr f(new ImageFont());
    f->library_ = std::move(library);
    // FreeType reads from this memory for as long as the face is open and makes no copy, so the
    // font keeps its own and must not change it.
    f->data_.assign(data, data + size);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(static_cast<FT_Library>(f->library_.get()), f->data_.data(),
                           FT_Long(f->data_.size()), 0, &face) != 0) {
        return nullptr;
    }
    f->face_ = face;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(height)) != 0) return nullptr;
    f->pixelSize_ = height;
    const FT_Size_Metrics& m = face->size->metrics;
    // FreeType metrics count 64ths of a pixel; adding 63 rounds up. 700 gives 763 >> 6 = 11. The
    // descender is normally negative, so subtracting it adds the part below the baseline.
    f->ascender_ = int((m.ascender + 63) >> 6);
    f->lineHeight_ = int((m.ascender - m.descender + 63) >> 6);
    if (f->lineHeight_ < 1) f->lineHeight_ = height;
    return f;
}

ImageFont::~ImageFont() {
    // Runs before the members are destroyed, while the font data and the library that the face
    // needs still exist.
    if (face_) FT_Done_Face(Face(face_));
}

int ImageFont::TextWidth(const String& text) {
    int w = 0;
    ForEachCode(text, [&](char32_t c) { w += GetGlyph(c).advance; });
    return w;
}

bool ImageFont::HasGlyph(char32_t code) const {
    return code != 0 && FT_Get_Char_Index(Face(face_), FT_ULong(code)) != 0;
}

const ImageFont::Glyph& ImageFont::GetGlyph(char32_t code) {
    if (code < 128) {
        if (!asciiDone_[code]) {
            ascii_[code] = Render(code);
            asciiDone_[code] = true;
        }
        return ascii_[code];
    }
    auto it = others_.find(code);
    // References into an unordered_map survive later insertions, so glyphs handed out earlier stay
    // valid.
    if (it == others_.end()) it = others_.emplace(code, Render(code)).first;
    return it->second;
}

bool ImageFont::Place(int w, int h, int& page, int& x, int& y) {
    // One free pixel is needed on each side, so the largest glyph is 510 x 510.
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + 1 > kPageSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
        ImagePtr img = Image::Create(kPageSize, kPageSize, 1, FILTEREDIMAGE);
        if (!img) return false;
        // Transparent white, so filtering at glyph edges blends towards the text colour.
        img->Lock(0)->ClearPixels(0x00ffffffu);
        pages_.push_back(img);
        shelfX_ = 1;
        shelfY_ = 1;
        shelfH_ = 0;
    }
    page = int(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    // Leaves a one-pixel gap so that filtering does not pick up a neighbour. On a new page a 10 x
    // 12 glyph goes to (1, 1), the next one starts at x = 12, and the shelf becomes 13 high.
    shelfX_ += w + 1;
    if (h + 1 > shelfH_) shelfH_ = h + 1;
    return true;
}

ImageFont::Glyph ImageFont::Render(char32_t code) {
    Glyph g;
    if (code == 0) return g;
    FT_Face face = Face(face_);
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    g.advance = int((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.left = slot->bitmap_left;
    g.top = ascender_ - slot->bitmap_top;
    if (!Place(g.width, g.height, g.page, g.px, g.py)) {
        // The advance is kept, so the text still leaves room for a glyph that cannot be drawn.
        g.page = -1;
        return g;
    }
    PixmapPtr p = pages_[std::size_t(g.page)]->Lock(0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // The glyph's grey coverage becomes the alpha of a white pixel.
            p->WritePixel(g.px + x, g.py + y, (std::uint32_t(row[x]) << 24) | 0x00ffffffu);
        }
    }
    pages_[std::size_t(g.page)]->Unlock(0);
    return g;
}

}  // namespace plat
