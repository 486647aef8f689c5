// The scripted tutorial of the first two campaign levels: the script "tutorial.dat",
// its numbered steps, how a part starts, advances, is skipped, saved and restored, and
// the lowered music while it runs, and the glow pulse and bobbing arrow its steps point
// with. What each step waits for, points at and lets through comes with the level
// screen's play.
#pragma once

#include <functional>
#include <memory>

#include "campaign/tutorial_bubble.h"
#include "framework/animation.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"

class QMImage;
class QMGlow;
class TButton;
class TMapObject;
class TLinePosition;

class TTutorialMessage {
public:
    virtual ~TTutorialMessage() = default;

    String Name;
    std::shared_ptr<QMImage> Image;
    float X = 0;
    float Y = 0;
    std::shared_ptr<TTutorialBubble> Bubble;

    virtual int Clear();
    // The bubble's, when the entry has one.
    virtual int Draw();
    virtual int Logic();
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
    // The bobbing pointer arrow of the current step; made by its first draw.
    std::shared_ptr<TLinePosition> ArrowAnimation;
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
    // The picture bobbing on a vertical line from (x, y), up for direction 1, else
    // down. The line is set by the step's first call and kept until the next step.
    virtual int DrawArrowAnimation(const std::shared_ptr<QMImage>& image, float x, float y,
                                   int direction);
    virtual int Logic();
    virtual int NextBubble();
    // 1 while a step of the lesson itself runs; the closing step, which a skipped
    // tutorial shows at the start of every later level, teaches nothing.
    int IsTeaching() const;

    // What ends each step (campaign/tutorial_steps.cpp): the step's rule for one tick.
    virtual int LogicMessage();
    // 1 on every tick once the step's minimum wait is over and no finished-action
    // delay runs.
    virtual int LogicWaitForAction(int ms);
    // Runs the delay after a met condition; its end shows the next step.
    virtual int LogicFinishedActionAnimation();
    virtual int LogicWaitCheck(int ms);
    // A timed step: shown for displayMs, faded for fadeMs; 1 on the tick it ends.
    virtual int LogicWait(int displayMs, int fadeMs);
    // The condition held: the bubble fades and the next step follows after ms.
    virtual int StartFinishedActionAnimation(int ms);
    // The closing step's part: the music rises back to its volume before the tutorial.
    int BringMusicBack(int ended);

    // Where each step points and what it lets through (campaign/tutorial_clicks.cpp).
    virtual int DrawMessageGraphics();
    virtual int DrawObject(int column, int row);
    // 1 when an object covers the tile and the pointer's tile lies on its footprint.
    virtual int CheckMouseClickOverObject(int column, int row);
    // 1 when the tile a shovel click would dig at lies in the tile rectangle.
    virtual int CheckMouseClickOverMapPosition(int x, int y, int w, int h);
    // 1 when a click may pass now: the pointer lies on one of the step's targets.
    virtual int CheckMouseClick();
    // Reads "tutorial.dat" from the archive manager; missing is fatal. Returns 1.
    virtual int LoadTutorial();

    // The script's reading on any stream: what LoadTutorial does after finding it.
    // textKey, when given, is told the text key of every step that has a bubble.
    int ReadScript(plat::Stream& stream,
                   const std::function<void(const String& key)>& textKey = {});
};

extern std::shared_ptr<TTutorial> Tutorial;
