// What the trophy room's two pop-ups (the high scores and the comic gallery) share: the
// paper with its banner and title, the OK button, the fade in and out, and the pointer
// shown while open and put back as it was once closed.
//
// Load rebuilds a pop-up and leaves it closed; Show opens it; Active stays 1 until its
// closing fade has ended; Draw draws it while it is active.
#pragma once

#include "framework/widgets/menu.h"
#include "platform/core/string.h"

class TRoomPopup {
public:
    static constexpr int kFadeMs = 250;
    // The paper, centred on the screen.
    static constexpr int kWidth = 600, kHeight = 480;
    static constexpr int kLeft = (1024 - kWidth) / 2, kTop = (768 - kHeight) / 2;
    // The banner's centre and the title on it.
    static constexpr int kBannerY = 200;
    static constexpr int kTitleY = 174;
    // The top of the button row at the paper's foot.
    static constexpr int kButtonsY = 540;

    virtual ~TRoomPopup() = default;

    int Active = 0;
    int Closing = 0;
    // 0 closed to 1 fully shown.
    float Fade = 0;
    // "OK", alone or with the pop-up's own buttons of the row.
    TMenuRef Menu;

    // Closes it at once (the pointer put back) and builds the OK row anew.
    virtual int Load();
    // Opens it: the pointer shown, "openwindow" when playSound is 1, the fade-in started.
    virtual int Show(int playSound);
    // The fade; then, while open and not closing, OK or Escape (with its sound) closes it,
    // else the pop-up's own step runs.
    virtual int Logic();
    virtual int Draw();
    // Starts the closing fade; nothing when closed or closing already.
    virtual int Close();

protected:
    // The pop-up's own step while it is fully open or fading in.
    virtual int LogicContent() = 0;
    virtual int DrawContent() = 0;
    // The key of the banner's title in the game's texts.
    virtual String TitleKey() const = 0;
    // Called after the row is built, to add the pop-up's own buttons before it is laid out.
    virtual void AddRowButtons(const TMenuRef&) {}
    // A modal question of the pop-up holds its keys (Escape included).
    virtual bool Questioning() const { return false; }

private:
    void Finish();
    float fadeTicks_ = 0;
    int pointerWasOn_ = 1;
};
