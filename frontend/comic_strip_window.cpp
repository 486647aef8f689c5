/*
 * Lays the ten comics out in three centred rows and tests the pointer against the same positions
 * it draws them at. StripCentre serves both LogicContent and DrawContent, so what is clicked and
 * what is seen stay in step, while Unlocked decides which picture a strip gets and whether a click
 * on it counts. A click on an unlocked strip prepares the shared ComicStripScreen first and then
 * starts the fades that lead to it.
 */
#include "frontend/comic_strip_window.h"

#include <array>

#include "campaign/save_data.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/widgets/button.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"

std::shared_ptr<TComicStripWindow> ComicStripWindow;

namespace {

// Entry n - 1 belongs to comic n, here, in kLockedPictures and in the save data's
// UnlockedComicStrips, so all three must keep the same order.
constexpr std::array<QMImageRef TImages::*, TComicStripWindow::kStrips> kStripPictures = {
    &TImages::comic1, &TImages::comic2, &TImages::comic3, &TImages::comic4, &TImages::comic5,
    &TImages::comic6, &TImages::comic7, &TImages::comic8, &TImages::comic9, &TImages::comic10};
constexpr std::array<QMImageRef TImages::*, TComicStripWindow::kStrips> kLockedPictures = {
    &TImages::comic1d, &TImages::comic2d, &TImages::comic3d, &TImages::comic4d, &TImages::comic5d,
    &TImages::comic6d, &TImages::comic7d, &TImages::comic8d, &TImages::comic9d, &TImages::comic10d};
// Strips per row, top to bottom.
constexpr std::array<int, 3> kRowLengths = {4, 3, 3};

// The picture is looked up through imgs at each call; the result is null while imgs is unset, so
// callers test it.
QMImageRef Slot(QMImageRef TImages::*slot) {
    return imgs ? (*imgs).*slot : nullptr;
}

}  // namespace

// Strip 6 starts as index 5; taking off the first row's 4 leaves index 1 in row 1. That row has 3
// strips, so x is ScreenWidth2 + (1 - 1) * 128, the middle, and y is 282 + 92 = 374.
void TComicStripWindow::StripCentre(int n, float& x, float& y) {
    int index = n - 1, row = 0;
    // Stopping at the last row keeps the row index inside kRowLengths even for an n above 10.
    while (row + 1 < static_cast<int>(kRowLengths.size()) &&
           index >= kRowLengths[static_cast<size_t>(row)]) {
        index -= kRowLengths[static_cast<size_t>(row)];
        ++row;
    }
    const int inRow = kRowLengths[static_cast<size_t>(row)];
    x = static_cast<float>(ScreenWidth2) +
        (static_cast<float>(index) - static_cast<float>(inRow - 1) / 2.0f) *
            static_cast<float>(kColumnGap);
    y = static_cast<float>(kFirstRowY + row * kRowGap);
}

int TComicStripWindow::Unlocked(int n) {
    // The range is checked before n - 1 becomes an unsigned index, where 0 would wrap to a huge
    // number.
    if (n < 1 || n > kStrips || !currentProfile || !currentProfile->savedata) return 0;
    return currentProfile->savedata->UnlockedComicStrips[static_cast<size_t>(n - 1)] == 1;
}

int TComicStripWindow::IsMouseOverStrip(float x, float y) {
    const QMImageRef first = Slot(&TImages::comic1);
    if (!first) return 0;
    // The level screen lets the strips go; the first test brings the first one back.
    if (!first->image && imdb) imdb->Load(first);
    // If loading gave no image there is no size to test with, so no strip counts as hit.
    if (!first->image) return 0;
    const float w2 = first->image->w2, h2 = first->image->h2;
    return zqCheckMouseOverPosition(static_cast<int>(x - w2), static_cast<int>(y - h2),
                                    static_cast<int>(x + w2), static_cast<int>(y + h2));
}

int TComicStripWindow::LogicContent() {
    if (!kmouse || kmouse->LeftClick() != 1) return 0;
    // The first strip under the pointer ends the search, locked or not, so one click starts at
    // most one comic.
    for (int n = 1; n <= kStrips; ++n) {
        float x = 0, y = 0;
        StripCentre(n, x, y);
        if (!IsMouseOverStrip(x, y)) continue;
        // A locked strip does nothing.
        if (!Unlocked(n) || !ComicStripScreen) return 0;
        // The click is used up only once a comic will really start; over a locked strip it is left
        // unused.
        kmouse->UseLeftClick();
        // The comic comes back to the trophy room, whose way back stays as it was.
        ComicStripScreen->InitFromGallery(n);
        Game->MusicFadeOutSet(FADE_SPEED);
        Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
        Game->DestinationTScreen = ComicStripScreen;
        return 0;
    }
    return 0;
}

int TComicStripWindow::DrawContent() {
    const QMImageRef over = Slot(&TImages::comicOver);
    for (int n = 1; n <= kStrips; ++n) {
        float x = 0, y = 0;
        StripCentre(n, x, y);
        const bool open = Unlocked(n);
        const QMImageRef strip = Slot(open ? kStripPictures[static_cast<size_t>(n - 1)]
                                           : kLockedPictures[static_cast<size_t>(n - 1)]);
        plat::SetAlpha(Fade);
        if (strip) strip->Draw(x, y);
        // A locked strip is never framed, and its test is skipped because open is checked first.
        if (open && over && IsMouseOverStrip(x, y)) over->Draw(x, y);
    }
    return 0;
}
