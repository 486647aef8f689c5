/*
 * Writes the back buffer or a given picture to a file as PNG, JPEG or BMP. The two screenshot
 * functions build a name from the current time and leave the encoding to the platform layer, while
 * the BMP route locks frame 0 of an image and lays out the bytes itself. Only SaveScreenshot tells
 * its caller whether a file was written; the int functions return 0 in every case.
 */
#include "framework/screenshot.h"

#include <filesystem>
#include <vector>

#include "framework/errors.h"
#include "framework/globals.h"
#include "framework/string_helpers.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"
#include "platform/io/save.h"
#include "platform/system/folders.h"

int ccScreenShot(const String& folder) {
    plat::PixmapPtr shot = plat::GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
    TDateTime now;
    now.Set_DateTimeCurrent();
    const String name = TDateTime::Get_String(now, u"YYYY-MM-DD HHNNSS screenshot.png");
    String path;
    if (folder.empty()) {
        // With an error_code, current_path reports failure through an empty path instead of
        // throwing.
        std::error_code ec;
        path = ccAddSlash(plat::FromUtf8(std::filesystem::current_path(ec).string())) + name;
    } else {
        path = folder + name;
        // The folder the file goes into, not made yet, is made now (never writable by
        // others).
        if (const String into = plat::ExtractDir(path); !into.empty())
            plat::CreateFolder(into, true);
    }
    // The 24-bit format has no alpha channel, so alpha in the grabbed pixels does not reach the
    // PNG.
    plat::PixmapPtr rgb = plat::ConvertPixmap(shot, plat::PF_RGB888);
    if (rgb) plat::SavePixmapPNG(rgb, path, 9);
    return 0;
}

String ccGameScreenshotName(const TDateTime& date) {
    return u"Bramblewick Deza - " + TDateTime::Get_String(date, u"YYYY-MM-DD HHNNSS") +
           u" screenshot.jpg";
}

bool SaveScreenshot(const plat::PixmapPtr& frame) {
    TDateTime now;
    now.Set_DateTimeCurrent();
    plat::PixmapPtr shot = frame ? frame : plat::GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
    const String folder = plat::DocumentsFolder();
    // A fresh home has no Documents folder yet: it is made (with its missing parents,
    // never writable by others). Only a folder that cannot be made fails.
    if (!shot || folder.empty() || !plat::CreateFolder(folder, true)) return false;
    const String name = ccGameScreenshotName(now);
    // Cutting the four characters of ".jpg" leaves a stem that a counter can follow.
    const String stem = ccAddSlash(folder) + name.substr(0, name.size() - 4);
    // Each pass of the loop tests the name built before it: with the plain name and " (2)" both
    // taken, it stops at " (3)".
    String path = stem + u".jpg";
    // Far more than a second's worth of pictures; past it the last name is replaced.
    for (int n = 2; n < 1000 && plat::FileType(path) != plat::kFileNone; ++n)
        path = stem + u" (" + plat::IntToString(n) + u").jpg";
    // The picture is encoded in memory first, so a failed encoding leaves no file behind.
    std::vector<std::uint8_t> bytes;
    if (!plat::EncodePixmapJPeg(shot, 90, bytes)) return false;
    return plat::SaveFileAtomically(path, bytes);
}

int ccWriteBMP(plat::Stream& out, const plat::Pixmap& pixmap) {
    const int w = pixmap.Width(), h = pixmap.Height();
    // Rounds a row up to a multiple of 4 bytes: for w = 5, 15 bytes of pixels become (15 + 3) / 4
    // * 4 = 16, one of them padding.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    const int imageBytes = rowBytes * h;
    out.WriteByte('B');
    out.WriteByte('M');
    // The headers take 14 + 40 = 54 bytes, which is also the offset of the first pixel row.
    out.WriteInt(54 + imageBytes);
    out.WriteInt(0);
    out.WriteInt(54);
    out.WriteInt(40);
    out.WriteInt(w);
    // A positive height declares the rows bottom-up, which is why the loop below starts at h - 1.
    out.WriteInt(h);
    out.WriteShort(1);
    out.WriteShort(24);
    out.WriteInt(0);
    out.WriteInt(imageBytes);
    out.WriteInt(2834);
    out.WriteInt(2834);
    out.WriteInt(0);
    out.WriteInt(0);
    // One buffer serves all rows; the loop never touches the padding at its end, so that stays
    // zero.
    std::vector<std::uint8_t> row(static_cast<size_t>(rowBytes), 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t argb = pixmap.ReadPixel(x, y);
            // The low byte is blue: 0xFF102030 is stored as 30, 20, 10 in hexadecimal, and the
            // alpha is dropped.
            row[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(argb);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(argb >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(argb >> 16);
        }
        out.WriteBytes(row.data(), row.size());
    }
    return 0;
}

int ccSaveImage(const plat::ImagePtr& image, const String& path) {
    if (!image) return 0;
    auto out = plat::WriteStream(path);
    if (!out) return 0;
    // Locked only after the stream has opened, so the early returns need no Unlock. A write error
    // is caught before the Unlock and Close below, so both still run.
    plat::PixmapPtr pixels = image->Lock(0);
    try {
        if (pixels) ccWriteBMP(*out, *pixels);
    } catch (const plat::StreamWriteError&) {
        // A full disk leaves a partial file; the caller is told nothing either way.
    }
    image->Unlock(0);
    out->Close();
    ccShareFileOSX(path);
    return 0;
}

int ccConvertJPGToBMP(const String& source, const String& target) {
    plat::ImagePtr picture = plat::LoadImage(source, -1);
    // A picture that does not load leaves the target untouched, since the file is opened only in
    // ccSaveImage.
    if (picture) ccSaveImage(picture, target);
    return 0;
}
