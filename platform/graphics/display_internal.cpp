/*
 * Forwards the input layer's display queries to the back end in Platform().graphics and keeps no
 * state, so that back end must be in place before a call.
 */
#include "platform/graphics/display_internal.h"

#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace plat {

bool DisplayIsOpen() {
    return Platform().graphics->GraphicsOpen();
}
bool DisplayIsFullScreen() {
    return Platform().graphics->FullScreen();
}
std::uint32_t DisplayWindowId() {
    return Platform().graphics->NativeWindowId();
}
void DisplayDesktopSize(int& width, int& height) {
    Platform().graphics->RealDesktopSize(width, height);
}
void DisplayRefreshMapping() {
    Platform().graphics->RefreshMapping();
}

}  // namespace plat
