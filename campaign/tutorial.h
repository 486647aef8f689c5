// The scripted tutorial of the first two campaign levels: the script "tutorial.dat",
// its numbered steps, how a part starts, advances, is skipped, saved and restored, and
// the lowered music while it runs. What each step waits for, points at and lets
// through comes with the level screen's play.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "framework/bitmap_font.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"

class QMImage;
class QMGlow;
class TButton;
class TMapObject;
class TGameSound;

// A step's speech bubble. Sizing to the text, drawing, the fades and the voice-over
// come with the bubbles' drawing; until then it keeps what the script gives it.
class TTutorialBubble {
public:
    virtual ~TTutorialBubble() = default;

    String Text;
    float X = 0;
    float Y = 0;
    float SizeX = 0;
    float SizeY = 0;
    int ArrowLocation = 0;
    int ArrowPosition = 0;
    TBitmapFontRef BitmapFont;
    std::shared_ptr<TAnimation> FadeAnimation;
    int FadeType = 0;
    int BeganFadingOut = 0;
    int HasFadedOut = 0;
    String VoFile;
    int HasPlayedVo = 0;
    std::shared_ptr<TGameSound> VoSound;
    int CountHorizontal = 0;
    int CountVertical = 0;

    virtual int Init(const String& text, float x, float y, const TBitmapFontRef& font,
                     int arrowLocation, int arrowPosition, float sizeX, float sizeY,
                     const String& voFile);
    // A new showing: fading in, the voice-over not yet played.
    virtual int FadeIn();
    virtual int Logic() { return 0; }
    virtual int Draw() { return 0; }
};

class TTutorialMessage {
public:
    virtual ~TTutorialMessage() = default;

    String Name;
    std::shared_ptr<QMImage> Image;
    float X = 0;
    float Y = 0;
    std::shared_ptr<TTutorialBubble> Bubble;

    virtual int Clear();
};

class TTutorial {
public:
    static constexpr int SKIP_MESSAGE_INDEX = 42;
    static constexpr int RELAXED_SKIP2_FROM = 39;
    static constexpr int RELAXED_SKIP2_TO = 42;
    // The step number while no tutorial runs.
    static constexpr int kNoTutorial = 999;

    virtual ~TTutorial() = default;

    int Active = 0;
    int CurrentMessageIndex = 0;
    std::shared_ptr<TTutorialMessage> CurrentMessage;
    std::shared_ptr<plat::TList<TTutorialMessage>> Messages;
    std::shared_ptr<TButton> SkipButton;
    int SkippedTutorial = 0;
    std::shared_ptr<TAnimation> MessageAnimation;
    std::shared_ptr<TAnimation> WaitCheckAnimation;
    std::shared_ptr<TAnimation> FinishedActionAnimation;
    int DrawMessage = 0;
    std::shared_ptr<QMGlow> Glow;
    std::shared_ptr<TMapObject> GlowObject;
    std::shared_ptr<TButton> GlowButton;
    int OldMusicVolume = -1;

    virtual int Clear();
    // 0 none, 1 the first level's part from step 1, 2 the second level's from step 38.
    virtual int Init(int part);
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int GlowTheButton(const std::shared_ptr<TButton>& button);
    virtual int Draw();
    virtual int Logic();
    virtual int NextBubble();
    // The step's own condition; comes with the level screen's play.
    virtual int LogicMessage() { return 0; }
    virtual int DrawMessageGraphics() { return 0; }
    // 1 when a click may pass now (the pointer is over the step's target); every click
    // passes until the steps' targets come with the level screen's play.
    virtual int CheckMouseClick() { return 1; }
    // Reads "tutorial.dat" from the archive manager; missing is fatal. Returns 1.
    virtual int LoadTutorial();

    // The script's reading on any stream: what LoadTutorial does after finding it.
    int ReadScript(plat::Stream& stream);
};

extern std::shared_ptr<TTutorial> Tutorial;
