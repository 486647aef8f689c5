// What the interface drew over the farm in the last frame. The tool bar and the HUD bar
// lie on top of the field; the farm asks here before it takes a press, so that a click
// on a plank, a portrait, the clock or a tool-bar button never sends the heroine to the
// field hidden beneath it. The test is per pixel: a picture's transparent corners leave
// the field under them clickable.
#include "campaign/game_gui.h"
#include "platform/graphics/image.h"
#include "platform/graphics/pixmap.h"

void TGameGUI::DrawCovering(const QMImageRef& picture, float x, float y) {
    if (!picture) return;
    picture->Draw(x, y);
    CoverPicture(picture, x, y);
}

void TGameGUI::CoverPicture(const QMImageRef& picture, float x, float y) {
    if (!picture) return;
    const TGameImageRef& loaded = picture->image;
    if (!loaded || !loaded->image) return;
    const plat::ImagePtr& image = loaded->image;
    CoverPiece piece;
    piece.image = image;
    piece.left = static_cast<int>(x + static_cast<float>(picture->modx) - image->HandleX());
    piece.top = static_cast<int>(y + static_cast<float>(picture->mody) - image->HandleY());
    piece.width = image->Width();
    piece.height = image->Height();
    cover_.push_back(std::move(piece));
}

void TGameGUI::CoverButton(const TButtonRef& button) {
    if (!button || !button->Active) return;
    CoverPiece piece;
    piece.left = static_cast<int>(button->x + button->offx);
    piece.top = static_cast<int>(button->y + button->offy);
    piece.width = button->w;
    piece.height = button->h;
    cover_.push_back(std::move(piece));
}

int TGameGUI::PopupIsOpen() const {
    for (const TInterfacePopup* popup : {&FrontEnd.options, &FrontEnd.tips})
        if (popup->Active && popup->Active() != 0) return 1;
    return 0;
}

int TGameGUI::CoversPoint(int x, int y) const {
    for (const CoverPiece& piece : cover_) {
        const int px = x - piece.left, py = y - piece.top;
        if (px < 0 || py < 0 || px >= piece.width || py >= piece.height) continue;
        if (!piece.image) return 1;
        const plat::Pixmap* pixels = piece.image->FramePixmap(0);
        // Without its pixels the picture's rectangle is all there is to go by.
        if (!pixels || (pixels->ReadPixel(px, py) >> 24) != 0) return 1;
    }
    return 0;
}
