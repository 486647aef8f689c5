#include "platform/graphics/viewport.h"

namespace plat {
namespace {
LogicalMapping& Current() {
    static LogicalMapping m;
    return m;
}
}  // namespace

void SetLogicalMapping(const LogicalMapping& m) { Current() = m; }
const LogicalMapping& GetLogicalMapping() { return Current(); }

void WindowToLogical(float wx, float wy, float& lx, float& ly) {
    const LogicalMapping& m = Current();
    const float s = m.scale > 0.0f ? m.scale : 1.0f;
    lx = (wx - m.offsetX) / s;
    ly = (wy - m.offsetY) / s;
}

}  // namespace plat
