/*
 * Picks the drawing back end: the OpenGL one for Backend::Real, the plain Graphics class for other
 * kinds.
 */
#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace plat {

std::unique_ptr<Graphics> CreateOpenGLGraphics();  // gl_backend.cpp

std::unique_ptr<Graphics> CreateGraphics(Backend kind) {
    if (kind == Backend::Real) return CreateOpenGLGraphics();
    return std::make_unique<Graphics>();
}

}  // namespace plat
