#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace plat {
std::unique_ptr<Graphics> CreateGraphics(Backend) { return std::make_unique<Graphics>(); }
}  // namespace plat
