/*
 * Draws two pictures over each other, taking the second one's alpha from a TAnimation timeline.
 * Init creates and starts the timeline, Manage advances it and Draw only reads it, so the frame
 * rate does not change the speed of the blend.
 */
#include "framework/cross_fade.h"

#include "platform/graphics/graphics.h"

TCrossFadeRef TCrossFade::Create(const plat::ImagePtr& picture1, const plat::ImagePtr& picture2,
                                 int length) {
    auto c = std::make_shared<TCrossFade>();
    c->Init(picture1, picture2, length);
    return c;
}

int TCrossFade::Init(const plat::ImagePtr& picture1, const plat::ImagePtr& picture2, int length) {
    Image1 = picture1;
    Image2 = picture2;
    Anim = TAnimation::Create(length, 0, 0, 0, 0);
    Anim->Start();
    return 0;
}

int TCrossFade::Manage() {
    if (Anim) Anim->Manage();
    return 0;
}

int TCrossFade::Draw() {
    // Solid, so that the first picture replaces whatever the frame held under it.
    plat::SetBlend(plat::SOLIDBLEND);
    plat::DrawImage(Image1, X1, Y1, 0);
    plat::SetBlend(plat::ALPHABLEND);
    // The timeline's ratio of a phase under one tick is 0, so the blend is over.
    plat::SetAlpha(Anim ? Anim->GetRatioInv() : 1.0f);
    plat::DrawImage(Image2, X2, Y2, 0);
    // The alpha is drawing state shared with later calls, so it must not stay at the blend's
    // value.
    plat::SetAlpha(1.0f);
    return 0;
}

int TCrossFade::SetImage1Coords(float x, float y) {
    X1 = x;
    Y1 = y;
    return 0;
}

int TCrossFade::SetImage2Coords(float x, float y) {
    X2 = x;
    Y2 = y;
    return 0;
}
