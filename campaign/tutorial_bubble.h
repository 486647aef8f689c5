// A tutorial step's speech bubble: a white box in a framed border holding the step's
// text, sized to that text, with an optional arrow bobbing above or below it. It fades
// in when its step starts, plays the step's voice-over once the fade-in is over, and
// fades out when the step says so. The bubbles are made once, when the script is read,
// and every showing of a step reuses its bubble.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "framework/bitmap_font.h"
#include "platform/core/string.h"

class TGameSound;
class TLinePosition;

// How far the tutorial's arrows bob, up or down, in 1000 ms each way.
constexpr float kTutorialArrowBob = 15;

// A started tween from (x, y) straight to (x, toY): no wait, then the 1000 ms move.
std::shared_ptr<TLinePosition> MakeTutorialArrow(float x, float y, float toY);
// One tick of an arrow's tween, turned round at the end of each run so that it goes
// out and back for as long as it is advanced.
void BobTutorialArrow(TLinePosition& tween);

class TTutorialBubble {
public:
    // How long each fade lasts.
    static constexpr int kFadeMs = 500;
    // The frame's edge pictures are one cell long; the counts and the arrow's place are in
    // cells.
    static constexpr int kCell = 6;

    virtual ~TTutorialBubble() = default;

    // Lines separated by LF; a CR before a LF is ignored.
    String Text;
    float X = 0;
    float Y = 0;
    float SizeX = 0;
    float SizeY = 0;
    // 0 no arrow, 1 above the box, 2 below it.
    int ArrowLocation = 0;
    // The arrow's distance from the box's left edge, in 6-pixel cells.
    int ArrowPosition = 0;
    TBitmapFontRef BitmapFont;
    // None without an arrow.
    std::shared_ptr<TLinePosition> ArrowAnimation;
    // The running fade, or none.
    std::shared_ptr<TAnimation> FadeAnimation;
    int FadeType = 0;  // 0 fading in, 1 fading out
    int BeganFadingOut = 0;
    // Once the fade-out has ended the bubble is no longer drawn.
    int HasFadedOut = 0;
    // The voice-over below the speech folder; empty for none.
    String VoFile;
    int HasPlayedVo = 0;
    std::shared_ptr<TGameSound> VoSound;
    // The box in 6-pixel cells; a bubble with either count 0 draws nothing.
    int CountHorizontal = 0;
    int CountVertical = 0;

    // With a font and a width other than 0 the bubble takes its text's size: the
    // widest line plus 10 across, the height for its number of lines down.
    virtual int Init(const String& text, float x, float y, const TBitmapFontRef& font,
                     int arrowLocation, int arrowPosition, float sizeX, float sizeY,
                     const String& voFile);
    // A new showing: fading in, the voice-over to play again once it is in.
    virtual int FadeIn();
    virtual int FadeOut();
    // The fade's alpha around DrawBubble; nothing once faded out.
    virtual int Draw();
    virtual int DrawBubble();
    // The arrow's bob, the fade, and the voice-over at the fade-in's end. A voice-over
    // file that cannot be loaded is fatal there.
    virtual int Logic();
};
