/*
 * Replaces a stack of still layers with one picture grabbed from the window. Draw is tried first:
 * on true the layers are already on screen, on false the caller has to draw them itself and may
 * then call Compose while they are what the window holds. Both test the same neutral drawing
 * state, and a mismatch in Draw drops the copy, so that Compose has to make a new one.
 */
#include "frontend/composed_backdrop.h"

#include <algorithm>

#include "framework/globals.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/viewport.h"

namespace {

// White, fully opaque, unscaled, unturned, unmoved and unclipped, alpha blending, drawn
// 1:1 on the window: the state the layers are drawn in. In any other the picture would
// not be what they make.
bool NeutralState() {
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    float sx = 0, sy = 0, ox = 0, oy = 0;
    plat::GetScale(sx, sy);
    plat::GetOrigin(ox, oy);
    int vx = 0, vy = 0, vw = 0, vh = 0;
    plat::GetViewport(vx, vy, vw, vh);
    // The viewport may start at or before the corner but must reach both far edges: with a width
    // of 1024, vx -10 and vw 1030 end at 1020 and fail.
    return vx <= 0 && vy <= 0 && vx + vw >= ScreenWidth && vy + vh >= ScreenHeight && ox == 0 &&
           oy == 0 && r == 255 && g == 255 && b == 255 && plat::GetAlpha() == 1.0f && sx == 1.0f &&
           sy == 1.0f && plat::GetRotation() == 0.0f && plat::GetBlend() == plat::ALPHABLEND &&
           plat::GetLogicalMapping().scale == 1.0f;
}

}  // namespace

bool TComposedBackdrop::Draw(std::initializer_list<plat::ImagePtr> layers) {
    if (!composed_) return false;
    const bool same =
        layers.size() == composedOf_.size() &&
        std::equal(layers.begin(), layers.end(), composedOf_.begin(),
                   [](const plat::ImagePtr& now, const std::weak_ptr<plat::Image>& then) {
                       // The layers are remembered without being owned; a released one locks to
                       // null, so a new picture in its place does not pass for it.
                       return now == then.lock();
                   });
    if (!same || !NeutralState()) {
        Reset();
        return false;
    }
    plat::SetBlend(plat::SOLIDBLEND);
    plat::DrawImage(composed_, 0, 0, 0);
    plat::SetBlend(plat::ALPHABLEND);
    return true;
}

void TComposedBackdrop::Compose(std::initializer_list<plat::ImagePtr> layers) {
    if (layers.size() == 0 || !*layers.begin() || !NeutralState() || !plat::FrameShown()) return;
    composed_ = plat::CreateImage(ScreenWidth, ScreenHeight, 1, 0);
    if (!composed_) return;
    plat::SetImageHandle(composed_, 0, 0);
    plat::GrabImage(composed_, 0, 0);
    composedOf_.assign(layers.begin(), layers.end());
}

void TComposedBackdrop::Reset() {
    composed_.reset();
    composedOf_.clear();
}

plat::ImagePtr LayerOf(const QMImageRef& picture) {
    return picture && picture->image ? picture->image->image : nullptr;
}
