/*
 * Builds picture objects from a file, a strip of cells or an image that already exists. The
 * creators make an empty object and fill it; the image has to be set first, because GetSize and
 * MidHandle read it and do nothing without one. The int results of loading, measuring and drawing
 * are 0 in every case, so they do not tell whether an image was there.
 */
#include "framework/game_image.h"

#include "framework/errors.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

int TGameImage::AutoPrecache = 0;

String ccImageLookupName(const String& path) {
    String file = path;
    const size_t slash = file.find_last_of(u"/\\");
    if (slash != String::npos) file = file.substr(slash + 1);
    // The folder is gone by now, so a dot in a folder name cannot cut the name. Only the last
    // extension goes: "gfx/ship.v2.png" gives "SHIP.V2".
    const size_t dot = file.rfind(u'.');
    if (dot != String::npos) file = file.substr(0, dot);
    return plat::Upper(file);
}

int ccPow2Size(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

int TGameImage::CalcRAM() {
    if (!image) return 0;
    return w * 4 * h * plat::CountFrames(image);
}

int TGameImage::CalcVRAM() {
    if (!image) return 0;
    // Each side is rounded up by itself: three frames of 100 by 60 count as 128 * 4 * 64 * 3 =
    // 98304 bytes, against 72000 in CalcRAM.
    return ccPow2Size(w) * 4 * ccPow2Size(h) * plat::CountFrames(image);
}

TGameImageRef TGameImage::Create(const String& file, int flags, int mid) {
    auto g = plat::New<TGameImage>();
    g->Load(file, flags, mid);
    return g;
}

TGameImageRef TGameImage::CreateAuto(const String& file, int cellWidth, int cellHeight,
                                     int firstCell, int cellCount, int flags, int mid) {
    auto g = plat::New<TGameImage>();
    // Fewer than two cells means a plain picture; the cell size and first cell are then ignored.
    if (cellCount < 2)
        g->Load(file, flags, mid);
    else
        g->LoadAnim(file, cellWidth, cellHeight, firstCell, cellCount, flags, mid);
    return g;
}

TGameImageRef TGameImage::CreateFromImage(const plat::ImagePtr& image, const String& name,
                                          int mid) {
    auto g = plat::New<TGameImage>();
    g->image = image;
    g->name = name;
    g->GetSize();
    g->MidHandle(mid);
    return g;
}

int TGameImage::Draw(float x, float y) {
    if (image) plat::DrawImage(image, x, y, 0);
    return 0;
}

int TGameImage::GetSize() {
    if (!image) return 0;
    w = plat::ImageWidth(image);
    h = plat::ImageHeight(image);
    // A width of 33 gives 16 here, while MidHandle puts the handle at 16.5.
    w2 = static_cast<float>(w / 2);
    h2 = static_cast<float>(h / 2);
    return 0;
}

int TGameImage::Load(const String& file, int flags, int mid) {
    name = ccImageLookupName(file);
    image = ccLoadBitmap(file, flags);
    GetSize();
    MidHandle(mid);
    if (AutoPrecache) Precache();
    return 0;
}

int TGameImage::LoadAnim(const String& file, int cellWidth, int cellHeight, int firstCell,
                         int cellCount, int flags, int mid) {
    name = ccImageLookupName(file);
    image = ccLoadAnimBitmap(file, cellWidth, cellHeight, firstCell, cellCount, flags);
    GetSize();
    MidHandle(mid);
    if (AutoPrecache) Precache();
    return 0;
}

int TGameImage::MidHandle(int mid) {
    if (!image) return 0;
    if (mid) {
        plat::SetImageHandle(image, static_cast<float>(plat::ImageWidth(image)) / 2.0f,
                             static_cast<float>(plat::ImageHeight(image)) / 2.0f);
        midhandled = 1;
    } else {
        plat::SetImageHandle(image, 0, 0);
        midhandled = 0;
    }
    return 0;
}

int TGameImage::Precache() {
    if (image) plat::PrepareFrames(image);
    return 0;
}
