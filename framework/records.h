// Small drawing-state records shared by the text and widget classes: a colour with
// alpha, a drop shadow, and a filled box. Each Restore leaves the neutral state
// (white, alpha 1.0), not the state before Apply.
#pragma once

#include <memory>

class TColor;
using TColorRef = std::shared_ptr<TColor>;

class TColor {
public:
    virtual ~TColor() = default;

    int R = 0;
    int G = 0;
    int B = 0;
    float Alpha = 1.0f;

    virtual int Apply();
    virtual int ApplyNoAlpha();
    virtual int Copy(const TColor& other);
    static TColorRef Create(int r, int g, int b, float alpha);
    virtual int Get(int& r, int& g, int& b);
    virtual int GetFull(int& r, int& g, int& b, float& alpha);
    virtual int Restore();
    virtual int Set(int r, int g, int b, float alpha);
};

class TShadow;
using TShadowRef = std::shared_ptr<TShadow>;

class TShadow {
public:
    virtual ~TShadow() = default;

    float X = 1.0f;
    float Y = 1.0f;
    float Alpha = 0.5f;

    static TShadowRef Create(float x, float y, float alpha);
    virtual int Init(float x, float y, float alpha);
    // Makes this the shadow of shadowed text.
    virtual int ApplyToText();
    virtual int Copy(const TShadow& other);
    // Black at the shadow's alpha, for drawing a picture's shadow.
    virtual int Apply();
    virtual int Restore();
};

class TBox;
using TBoxRef = std::shared_ptr<TBox>;

class TBox {
public:
    virtual ~TBox() = default;

    int Active = 1;
    TColorRef Color;
    float X = 0;
    float Y = 0;
    float W = 0;
    float H = 0;

    static TBoxRef Create(float x, float y, float w, float h, const TColorRef& color);
    // A filled rectangle in the box's colour; nothing without a colour.
    virtual int Draw();
    virtual int Init(float x, float y, float w, float h, const TColorRef& color);
    virtual int Kill();
};
