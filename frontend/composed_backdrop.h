// A backdrop of whole-screen pictures that stand still, read back once into one
// opaque picture. Each layer blended over the last is the dearest part of a frame on
// a software renderer; copying the one picture gives the same pixels for a fraction of
// the work. The bottom layer must cover the screen without transparency, so that what
// was drawn before it never shows, with the picture or without it.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/graphics/image.h"
#include "studio/image_db.h"

class TComposedBackdrop {
public:
    // Draws the composed picture at (0, 0) and returns true when it was made from
    // these same layers and the drawing state would draw them as they were drawn
    // then; otherwise lets it go and returns false.
    bool Draw(std::initializer_list<plat::ImagePtr> layers);
    // Reads what is drawn now back into one picture made of these layers: only with
    // the bottom layer there, in the neutral drawing state, at one logical pixel a
    // window pixel, and from a frame the screen shows.
    void Compose(std::initializer_list<plat::ImagePtr> layers);
    void Reset();
    bool Composed() const { return composed_ != nullptr; }

private:
    plat::ImagePtr composed_;
    std::vector<std::weak_ptr<plat::Image>> composedOf_;
};

// A picture slot's loaded picture, none for a missing one.
plat::ImagePtr LayerOf(const QMImageRef& picture);
