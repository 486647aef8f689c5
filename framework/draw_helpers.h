// Small drawing helpers over the drawing layer: clearing, darkening, rectangles and
// pictures with an optional drop shadow, light-blended and clipped pictures, handles,
// and a pixel-exact test of a picture against a rectangle. Each leaves the drawing
// state as its comment says; nothing else is saved or restored.
#pragma once

#include "framework/drawing.h"
#include "framework/records.h"
#include "platform/audio/audio.h"
#include "platform/graphics/image.h"

// Clear colour set, back buffer cleared, then ccFlip (the clear colour stays set).
int ccCls(int r, int g, int b);
int ccClsNoFlip(int r, int g, int b);
// Flips waiting for the vertical blank whatever ccFlipSync holds.
int ccClsVSync(int r, int g, int b);
// Black at the alpha over the area; then white and alpha 1, the blend left at alpha.
int ccDimArea(float alpha, int x, int y, int width, int height);
int ccDimScreen(float alpha);
// With a shadow: the shadow first, then the rectangle itself at alpha 1 (which stays).
int ccDrawRect(float x, float y, float width, float height, const TShadowRef& shadow);
// Frame 0; with a shadow the state ends white at alpha 1.
int ccDrawImage(const plat::ImagePtr& image, float x, float y, const TShadowRef& shadow);
int ccDrawImageCentred(const plat::ImagePtr& image, const TShadowRef& shadow);
// Light blend tinted by intensity x colour; then alpha blend and white (alpha untouched).
int ccDrawImageLight(const plat::ImagePtr& image, float x, float y, float intensity, float red,
                     float green, float blue, int frame);
int ccMidhandle(const plat::ImagePtr& image, int centre);
// The frame drawn through a viewport of the rectangle; the viewport is then the whole
// screen, not the one in force before.
int ccCopyRect(const plat::ImagePtr& image, int x, int y, int width, int height, int frame);
// The part of the picture at (x, y) that lies inside the rectangle, drawn shifted by the
// offset; nothing when it lies outside on either axis.
int ccClipImageToViewport(const plat::ImagePtr& image, float x, float y, float left, float top,
                          float width, float height, int offsetX, int offsetY);
// 1 when an opaque pixel of the frame at (x, y) lies in the rectangle. Clears every
// collision layer.
int ccImageRectCollide(const plat::ImagePtr& image, float x, float y, int frame, float rectX,
                       float rectY, float rectWidth, float rectHeight);
// A copy of the back buffer faded in (out 0) or out over the milliseconds by the
// blocking image fade, the channel's volume following it; then the end state drawn
// once (the picture after a fade-in, an empty screen after a fade-out) and the solid
// mode restored. A key press or click ends it early.
int ccFadeScreen(int milliseconds, int out, const plat::ChannelPtr& channel);
