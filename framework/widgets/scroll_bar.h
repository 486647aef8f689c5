// A scroll bar: a slider picture dragged along a straight track (downwards or
// rightwards from X, Y) between two arrow buttons; its position stands for a value from
// 0 to ValueMax. The arrows step the value by ValueStep and repeat while held; the
// slider may glow while the pointer is over it and always glows while dragged.
//
// The owner calls Manage once per logic tick and Draw once per frame and reads Value or
// ValuePrecise; the bar raises nothing.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "framework/widgets/menu.h"

class TScrollBar;
using TScrollBarRef = std::shared_ptr<TScrollBar>;

class TScrollBar {
public:
    virtual ~TScrollBar() = default;

    TGameImageRef Background;
    float BackgroundX = 0, BackgroundY = 0;
    // Its unscaled size is the slider's size in every hit test.
    TGameImageRef Slider;
    // Holds the two arrow buttons (made by SetArrows).
    TMenuRef Menu;
    int Vertical = 1;
    // ValuePrecise rounded to the nearest integer.
    int Value = 0;
    double ValuePrecise = 0;
    double ValueStep = 1.0;
    // Track length in pixels.
    int Size = 0;
    double ValueMax = 0;
    // From the track's start to the slider's leading edge.
    int SliderPosition = 0;
    int SliderSelected = 0;
    // From the slider's leading edge to the point where it was grabbed.
    int SliderOffset = 0;
    float X = 0, Y = 0;
    // The up arrow lowers the value, the down arrow raises it.
    String UpName, DownName;
    int FixedGlowOnMO = 0;
    float SliderGlow = 0;
    float GlowMax = 0.5f;
    float GlowSpeed = 0.02f;
    // Drawing only.
    float Scale = 1.0f;

    // Value 0, slider at the track's start, no arrows and no track picture. A negative
    // maximum is stored as 0.
    static TScrollBarRef Create(const TGameImageRef& slider, int size, double valueMax, float x,
                                float y, int vertical);
    // Only arrows with a "_disabled" picture are ever disabled.
    virtual int DisableButtons();
    virtual int Draw();
    // Not to be managed or drawn afterwards.
    virtual int Kill();
    virtual int Manage();
    // The arrow buttons, just before the track's start and just after its end; a held
    // arrow clicks at the press, after 400 ms and then every 100 ms. Again replaces them.
    virtual int SetArrows(const String& upName, const String& downName, int pressTimeMs);
    virtual int SetBackground(const TGameImageRef& image, float x, float y);
    // Moves the track, the arrows and the track picture together.
    virtual int SetCoords(float x, float y);
    // The slider's place for a value; the value itself is not touched.
    virtual int SliderSetPosition(double value);
    // The value for the slider's place.
    virtual int ValueCalc();
    virtual int ValueRound();

    // The pixels the slider can move: the track less the slider's length along it.
    int Travel() const;

private:
    int SliderLength() const;
    int SliderThickness() const;
    TButtonRef Arrow(const String& name) const;
    bool PointerOverSlider(int mx, int my) const;
};
