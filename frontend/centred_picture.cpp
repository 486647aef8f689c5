/*
 * Draws pictures by centre or corner, loading released ones first; the corner form works out the
 * centre and hands over to the centred one.
 */
#include "frontend/centred_picture.h"

#include "framework/game_image.h"

void DrawPictureCentred(const QMImageRef& picture, float x, float y, float scale) {
    if (!picture) return;
    if (!picture->image && imdb) imdb->Load(picture);
    if (!picture->image) return;
    // Without tmidhandle half the scaled size comes off: 100 wide at scale 2 moves x by 100.
    if (!picture->tmidhandle) {
        x -= static_cast<float>(picture->image->w) * scale / 2.0f;
        y -= static_cast<float>(picture->image->h) * scale / 2.0f;
    }
    picture->Draw(x, y);
}

void DrawPictureFromCorner(const QMImageRef& picture, float x, float y) {
    if (!picture) return;
    if (!picture->image && imdb) imdb->Load(picture);
    if (!picture->image) return;
    DrawPictureCentred(picture, x + static_cast<float>(picture->image->w) / 2.0f,
                       y + static_cast<float>(picture->image->h) / 2.0f);
}
