/*
 * Small value records that push their settings into the graphics layer's global drawing state.
 * Drawing is bracketed by Apply and Restore, as in TBox::Draw; because no earlier state is saved,
 * an inner pair wipes out the colour of an outer one. The Create functions return shared objects
 * ready for use.
 */
#include "framework/records.h"

#include "framework/text_drawing.h"
#include "platform/graphics/graphics.h"

namespace {
void NeutralColour() {
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
}
}  // namespace

int TColor::Apply() {
    plat::SetColor(R, G, B);
    plat::SetAlpha(Alpha);
    return 0;
}

// The current alpha stays in force, so a caller can set its own before or after this call.
int TColor::ApplyNoAlpha() {
    plat::SetColor(R, G, B);
    return 0;
}

// Goes through the virtual Set, so a subclass that overrides Set also sees copied values.
int TColor::Copy(const TColor& other) {
    return Set(other.R, other.G, other.B, other.Alpha);
}

TColorRef TColor::Create(int r, int g, int b, float alpha) {
    auto c = std::make_shared<TColor>();
    c->Set(r, g, b, alpha);
    return c;
}

int TColor::Get(int& r, int& g, int& b) {
    r = R;
    g = G;
    b = B;
    return 0;
}

int TColor::GetFull(int& r, int& g, int& b, float& alpha) {
    Get(r, g, b);
    alpha = Alpha;
    return 0;
}

int TColor::Restore() {
    NeutralColour();
    return 0;
}

int TColor::Set(int r, int g, int b, float alpha) {
    R = r;
    G = g;
    B = b;
    Alpha = alpha;
    return 0;
}

TShadowRef TShadow::Create(float x, float y, float alpha) {
    auto s = std::make_shared<TShadow>();
    s->Init(x, y, alpha);
    return s;
}

int TShadow::Init(float x, float y, float alpha) {
    X = x;
    Y = y;
    Alpha = alpha;
    return 0;
}

int TShadow::ApplyToText() {
    return ccShadowTextSet(X, Y, Alpha);
}

int TShadow::Copy(const TShadow& other) {
    return Init(other.X, other.Y, other.Alpha);
}

int TShadow::Apply() {
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(Alpha);
    return 0;
}

int TShadow::Restore() {
    NeutralColour();
    return 0;
}

TBoxRef TBox::Create(float x, float y, float w, float h, const TColorRef& color) {
    auto b = std::make_shared<TBox>();
    b->Init(x, y, w, h, color);
    return b;
}

int TBox::Draw() {
    if (!Color) return 0;
    Color->Apply();
    plat::DrawRect(X, Y, W, H);
    Color->Restore();
    return 0;
}

// The colour is shared, not copied: a later Set on it changes how this box draws too.
int TBox::Init(float x, float y, float w, float h, const TColorRef& color) {
    X = x;
    Y = y;
    W = w;
    H = h;
    Color = color;
    return 0;
}

// Without its colour the box draws nothing; its rectangle and Active keep their values.
int TBox::Kill() {
    Color.reset();
    return 0;
}
