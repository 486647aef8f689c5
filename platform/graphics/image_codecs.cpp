// Picture decoders and encoders. Every file is outside input: sizes are checked
// before anything is allocated, truncated data is an error, never a crash.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

#include "platform/graphics/pixmap.h"

namespace plat {
namespace {

std::uint32_t Le16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, because shifting a promoted int of 128 or more by
    // 24 would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
// Takes 64-bit sides so that the product is computed without wrapping, even for header values near
// the 32-bit limit.
bool SizeOk(std::int64_t w, std::int64_t h) {
    return w >= 1 && h >= 1 && w <= Pixmap::kMaxSide && h <= Pixmap::kMaxSide &&
           w * h <= Pixmap::kMaxPixels;
}

PixmapPtr DecodePng(const std::uint8_t* data, std::size_t size) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // Reads only the header, so the size can be refused before the pixmap is allocated.
    if (!png_image_begin_read_from_memory(&img, data, size)) return nullptr;
    if (!SizeOk(img.width, img.height)) {
        png_image_free(&img);
        return nullptr;
    }
    // Asks libpng to convert whatever the file holds to four bytes per pixel in B, G, R, A order,
    // written straight into the pixmap's rows.
    img.format = PNG_FORMAT_BGRA;
    PixmapPtr p = Pixmap::Create(int(img.width), int(img.height));
    if (!p || !png_image_finish_read(&img, nullptr, p->Pixels(), p->Pitch(), nullptr)) {
        png_image_free(&img);
        return nullptr;
    }
    return p;
}

// mgr must stay the first member: libjpeg hands back a pointer to it, and JpegFail casts that
// pointer to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// libjpeg requires that error_exit does not return, and its default ends the process. Jumping back
// to the setjmp turns the error into an ordinary failure result.
void JpegFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
// Replaces the default handler so that warnings and trace messages are not printed.
void JpegQuiet(j_common_ptr, int) {}

// Everything that outlives a longjmp lives in the caller's frame.
bool DecodeJpegInto(const std::uint8_t* data, std::size_t size, PixmapPtr& result,
                    std::vector<std::uint8_t>& row) {
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    // Errors in the libjpeg calls below land here with a nonzero value. cinfo starts zeroed, so
    // destroying it works even when its creation was what failed.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Must come after the header is read, which sets the default output space, and before
    // decompression starts, which fixes the choice.
    cinfo.out_color_space = JCS_RGB;
    // Checked before jpeg_start_decompress, which allocates working memory according to the image
    // size.
    if (!SizeOk(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    result = Pixmap::Create(int(cinfo.output_width), int(cinfo.output_height));
    // The loop below reads three bytes per pixel from row, so another component count must not
    // reach it.
    if (!result || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    row.resize(std::size_t(cinfo.output_width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = int(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &r, 1);
        std::uint8_t* out = result->PixelPtr(0, y);
        for (std::size_t x = 0; x < cinfo.output_width; ++x) {
            // Swaps R, G, B from the decoder into B, G, R and adds an opaque alpha.
            out[x * 4 + 0] = row[x * 3 + 2];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 0];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Owns the pixmap and the row buffer, so their destructors run normally after a jump inside
// DecodeJpegInto. A partly filled pixmap is discarded when decoding fails.
PixmapPtr DecodeJpeg(const std::uint8_t* data, std::size_t size) {
    PixmapPtr result;
    std::vector<std::uint8_t> row;
    return DecodeJpegInto(data, size, result, row) ? result : nullptr;
}

// Uncompressed BMP: 1, 4 and 8 bits with a palette, 24 and 32 bits; rows bottom-up
// or (negative height) top-down.
PixmapPtr DecodeBmp(const std::uint8_t* d, std::size_t size) {
    // 54 bytes are the 14-byte file header plus the smallest accepted info header of 40, so the
    // fixed-offset reads below stay inside the data.
    if (size < 54) return nullptr;
    const std::uint32_t offset = Le32(d + 10);
    const std::uint32_t header = Le32(d + 14);
    if (header < 40 || header > size - 14) return nullptr;
    const std::int32_t w = std::int32_t(Le32(d + 18));
    std::int32_t h = std::int32_t(Le32(d + 22));
    const std::uint32_t bpp = Le16(d + 28);
    const std::uint32_t compression = Le32(d + 30);
    const bool topDown = h < 0;
    // This value has no positive counterpart in 32 bits, so it has to be refused before the
    // negation.
    if (h == INT32_MIN) return nullptr;
    if (topDown) h = -h;
    if (!SizeOk(w, h)) return nullptr;
    if (!(compression == 0 || (compression == 3 && bpp == 32))) return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
    // Rows are padded to a multiple of four bytes. Five pixels at 24 bits make 120 bits: (120 +
    // 31) / 32 = 4 words, so 16 bytes for 15 bytes of colour.
    const std::uint64_t stride = ((std::uint64_t(w) * bpp + 31) / 32) * 4;
    // The offset is tested first, so size - offset cannot wrap. After this check every row lies
    // inside the data, and the pixel loop needs no bounds tests.
    if (offset > size || stride * std::uint64_t(h) > size - offset) return nullptr;
    std::uint32_t palette[256] = {};
    if (bpp <= 8) {
        std::uint32_t colours = Le32(d + 46);
        // Zero means a full palette, and larger counts are cut to what the depth can index: 16
        // entries for 4 bits. With a shorter palette, the remaining indices give transparent black
        // from the zeroed array.
        if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
        const std::size_t palStart = 14 + header;
        // The palette has to end before the pixel data. As offset is already known to be within
        // size, this also bounds the reads below.
        if (palStart + std::size_t(colours) * 4 > offset) return nullptr;
        for (std::uint32_t i = 0; i < colours; ++i) {
            const std::uint8_t* e = d + palStart + i * 4;
            palette[i] = 0xff000000u | (e[2] << 16) | (e[1] << 8) | e[0];
        }
    }
    PixmapPtr p = Pixmap::Create(w, h);
    if (!p) return nullptr;
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Turns the output row into the stored row. With h = 3 in a bottom-up file, y = 0 reads
        // stored row 2 and y = 2 reads row 0.
        const std::uint8_t* src = d + offset + stride * std::uint64_t(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = 0;
            switch (bpp) {
                case 1:
                    // The leftmost pixel is the highest bit. For x = 10 this takes byte 1 and
                    // shifts it right by 5.
                    c = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                    break;
                case 4:
                    // Even x takes the high half of the byte, odd x the low half.
                    c = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                    break;
                case 8:
                    c = palette[src[x]];
                    break;
                case 24:
                    c = 0xff000000u | (src[x * 3 + 2] << 16) | (src[x * 3 + 1] << 8) | src[x * 3];
                    break;
                case 32:
                    c = Le32(src + x * 4);
                    // Remembers whether some pixel has a nonzero alpha; only then are the stored
                    // alpha values trusted after the loop.
                    anyAlpha |= (c >> 24) != 0;
                    break;
            }
            p->WritePixel(x, y, c);
        }
    }
    // 32-bit files written without alpha carry zeros there: show them opaque.
    if (bpp == 32 && !anyAlpha) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p->WritePixel(x, y, p->ReadPixel(x, y) | 0xff000000u);
    }
    return p;
}

// TGA: true colour (24/32 bits) and grey (8 bits), plain or run-length encoded.
// TGA has no signature, so it is tried last and only with a plausible header.
PixmapPtr DecodeTga(const std::uint8_t* d, std::size_t size) {
    if (size < 18) return nullptr;
    const int idLength = d[0], mapType = d[1], type = d[2];
    // Width and height are 16-bit fields, so they are never negative here; SizeOk still refuses
    // zero.
    const int w = int(Le16(d + 12)), h = int(Le16(d + 14)), bpp = d[16], desc = d[17];
    if (mapType != 0 || !SizeOk(w, h)) return nullptr;
    const bool rle = type == 10 || type == 11;
    const bool grey = type == 3 || type == 11;
    if (!(type == 2 || type == 3 || type == 10 || type == 11)) return nullptr;
    if (grey ? bpp != 8 : (bpp != 24 && bpp != 32)) return nullptr;
    const int bytes = bpp / 8;
    // The pixels follow the 18-byte header and the optional id field, whose length is the first
    // byte. Map type 0 was required above, so no palette lies between them.
    std::size_t pos = 18 + std::size_t(idLength);
    PixmapPtr p = Pixmap::Create(w, h);
    if (!p) return nullptr;
    const bool topDown = (desc & 0x20) != 0;
    const bool rightToLeft = (desc & 0x10) != 0;
    const std::int64_t total = std::int64_t(w) * h;
    // Reads one pixel without a bounds test: callers must first check that `bytes` bytes remain at
    // that position.
    auto pixelAt = [&](std::size_t at) -> std::uint32_t {
        const std::uint8_t* s = d + at;
        if (grey) return 0xff000000u | (s[0] << 16) | (s[0] << 8) | s[0];
        const std::uint32_t a = bytes == 4 ? s[3] : 255;
        return (a << 24) | (s[2] << 16) | (s[1] << 8) | s[0];
    };
    // Maps the i-th pixel in file order to its place in the picture. In a 4 x 3 bottom-up file, i
    // = 1 gives x = 1 and y = 2; with right-to-left order as well, x becomes 2.
    auto put = [&](std::int64_t i, std::uint32_t c) {
        int x = int(i % w), y = int(i / w);
        if (rightToLeft) x = w - 1 - x;
        if (!topDown) y = h - 1 - y;
        p->WritePixel(x, y, c);
    };
    std::int64_t i = 0;
    while (i < total) {
        if (!rle) {
            if (pos + std::size_t(bytes) > size) return nullptr;
            put(i++, pixelAt(pos));
            pos += bytes;
            continue;
        }
        if (pos >= size) return nullptr;
        const int packet = d[pos++];
        // The low seven bits hold the count less one, the top bit marks a run. 0x83 repeats one
        // pixel four times, 0x03 is followed by four separate pixels.
        const int count = (packet & 0x7f) + 1;
        // A packet may cross the end of a row, as put works from the running index, but it must
        // not pass the end of the picture, or put would write outside the pixmap.
        if (i + count > total) return nullptr;
        if (packet & 0x80) {
            if (pos + std::size_t(bytes) > size) return nullptr;
            const std::uint32_t c = pixelAt(pos);
            pos += bytes;
            for (int k = 0; k < count; ++k) put(i++, c);
        } else {
            // Checks the whole packet at once, so the loop can read its pixels without further
            // tests.
            if (pos + std::size_t(bytes) * count > size) return nullptr;
            for (int k = 0; k < count; ++k, pos += bytes) put(i++, pixelAt(pos));
        }
    }
    return p;
}

}  // namespace

// Chooses the decoder from the leading bytes; the file name plays no part. A matching signature is
// final: when that decoder fails, the result is null and no other one is tried.
PixmapPtr LoadPixmapFromMemory(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 4) return nullptr;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(data, size);
    if (data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return DecodeJpeg(data, size);
    if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size);
    return DecodeTga(data, size);
}

PixmapPtr LoadPixmap(const String& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    return LoadPixmapFromMemory(bytes.data(), bytes.size());
}

namespace {
// Lets the early returns of the save functions close the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A libpng error handler must not return, so this jumps to the setjmp in SavePixmapPNG.
void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarn(png_structp, png_const_charp) {}
}  // namespace

// Writes RGBA for the two formats with alpha and RGB for the rest. A compression level outside 0
// to 9 is clamped, so 12 becomes 9.
bool SavePixmapPNG(const PixmapPtr& pm, const String& path, int compression) {
    if (!pm) return false;
    const bool alpha = pm->Format() == PF_RGBA8888 || pm->Format() == PF_BGRA8888;
    // Converted before the file is opened, because opening with "wb" empties an existing file.
    PixmapPtr rgb = pm->Convert(alpha ? PF_RGBA8888 : PF_RGB888);
    if (!rgb) return false;
    File f(std::fopen(ToUtf8(path).c_str(), "wb"));
    if (!f) return false;
    // After setjmp only what lives in memory is used (a register copy of a local may be
    // gone after the jump): the colour type is asked of rgb again.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Later libpng errors return here through PngFail. The destroy call below also accepts a null
    // info.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_compression_level(png, compression < 0 ? 0 : compression > 9 ? 9 : compression);
    png_set_IHDR(png, info, png_uint_32(rgb->Width()), png_uint_32(rgb->Height()), 8,
                 rgb->Format() == PF_RGBA8888 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb->Height(); ++y) png_write_row(png, rgb->PixelPtr(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Pushes the buffered bytes out now, so that a failed write, such as on a full disk, is
    // reported. FileCloser ignores the result of fclose.
    return std::fflush(f.get()) == 0;
}

bool SavePixmapJPeg(const PixmapPtr& pm, const String& path, int quality) {
    std::vector<std::uint8_t> bytes;
    // The picture is encoded in memory first, so an encoding failure leaves an existing file
    // untouched.
    if (!EncodePixmapJPeg(pm, quality, bytes)) return false;
    File f(std::fopen(ToUtf8(path).c_str(), "wb"));
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    // The flush runs even after a short write; both must succeed for a true result.
    return std::fflush(f.get()) == 0 && written;
}

// Leaves `out` empty on failure and fills it only once the stream is complete. Quality is clamped
// to 1 to 100.
bool EncodePixmapJPeg(const PixmapPtr& pm, int quality, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!pm) return false;
    PixmapPtr rgb = pm->Convert(PF_RGB888);
    if (!rgb) return false;
    jpeg_compress_struct cinfo{};
    JpegError err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates and grows the output buffer with malloc, so it is released here with
    // std::free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb->Width());
    cinfo.image_height = JDIMENSION(rgb->Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, which must therefore be set before this call; the
    // quality is applied on top of them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = rgb->PixelPtr(0, int(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and size get their final values in jpeg_finish_compress, so the copy has to wait
    // until after it.
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}  // namespace plat
