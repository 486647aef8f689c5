#include "platform/graphics/viewport.h"

#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace plat {

// The mapping lives in the display service, which updates it on every opening,
// resize and full-screen switch; the null display keeps the identity.
void SetLogicalMapping(const LogicalMapping& m) {
    Platform().graphics->SetMapping(m);
}
const LogicalMapping& GetLogicalMapping() {
    return Platform().graphics->Mapping();
}

void WindowToLogical(float wx, float wy, float& lx, float& ly) {
    const LogicalMapping& m = GetLogicalMapping();
    const float s = m.scale > 0.0f ? m.scale : 1.0f;
    lx = (wx - m.offsetX) / s;
    ly = (wy - m.offsetY) / s;
}

}  // namespace plat
