// The trophy room: the current player's sixteen trophies on their shelves, the newly won
// ones revealed one by one with a flash, applause and sparks after the last of them, a
// tooltip naming the trophy (or the diploma) under the pointer, and a row of four
// buttons: back, the high scores, the comic gallery and a screenshot.
//
// It is entered from the title, from the pause menu of a level, and after a level or a
// bonus game that won a trophy; ReturnScreen, set by whoever enters it, says where back
// leads.
#pragma once

#include <memory>
#include <vector>

#include "framework/animation.h"
#include "framework/particles.h"
#include "framework/screen.h"
#include "framework/vectors.h"
#include "framework/widgets/message_dialogs.h"
#include "platform/graphics/pixmap.h"
#include "studio/image_db.h"

class TTrophyRoomScreenObject;
using TTrophyRoomScreenObjectRef = std::shared_ptr<TTrophyRoomScreenObject>;

// One trophy on the backdrop.
class TTrophyRoomScreenObject {
public:
    static constexpr int kLocked = 0;
    static constexpr int kWaiting = 1;
    static constexpr int kShown = 2;

    virtual ~TTrophyRoomScreenObject() = default;

    // Its centre on the screen.
    TVector Location;
    QMImageRef ImageNormal;
    QMImageRef ImageDisabled;
    // 1 to 16: the player's trophy list entry and the tooltip's text key.
    int TrophyNumber = 0;
    // Locked, won and waiting for (or in) its reveal, or shown.
    int State = kLocked;
    // The 1.8 s reveal while it runs: a fade-in, then a swell with a flash and back.
    std::shared_ptr<TAnimation> FadeInAnimation;
    // Keeps the tooltip of a trophy near the screen's edge on the screen.
    int MessageOffsetX = 0;

    // Takes its state from the current player's list; a waiting trophy tells the room.
    static TTrophyRoomScreenObjectRef Create(double x, double y, int number,
                                             const QMImageRef& imageNormal,
                                             const QMImageRef& imageDisabled, int messageOffsetX);
    virtual int Draw();
    // The hover test, then the start and the progress of its reveal.
    virtual int Logic();

    // Half the normal picture's size (0 without a picture).
    float HalfWidth() const;
    float HalfHeight() const;
};

class TTrophyRoomScreen : public TScreen {
public:
    static constexpr int TROPHY_PARTICLE_LENGTH = 3000;
    static constexpr int TROPHY_TOOLTIP_WAIT = 300;
    // The reveal's phases: the fade-in, the swell and the settling.
    static constexpr int kRevealFadeMs = 1500;
    static constexpr int kRevealSwellMs = 150;
    static constexpr int kScreenshotDelayMs = 500;
    // Hover codes besides the trophy numbers.
    static constexpr int kNothing = -1;
    static constexpr int kDiploma = 100;
    // The diploma hanging on the wall, both corners included.
    static constexpr int kDiplomaLeft = 753, kDiplomaTop = 593;
    static constexpr int kDiplomaRight = 928, kDiplomaBottom = 752;
    // The button row on the rug.
    static constexpr int kMenuX = 162, kMenuY = 700, kMenuGap = 10;
    static constexpr int kSparksPerBurst = 30;

    // 1 the title, 2 the running level, 3 the campaign's next entry; any other value as 1.
    int ReturnScreen = 0;
    std::vector<TTrophyRoomScreenObjectRef> TrophyLocations;
    int ShowNextTrophy = 0;
    int PlayRevealSound = 0;
    int WereAnyInRevealState = 0;
    int AreAnyInRevealState = 0;
    TDialogOKRef OKInput;
    int takeTheScreenshot = 0;
    std::shared_ptr<TAnimation> ScreenshotAnimation;
    int MouseOverTrophy = kNothing;
    int LastMouseOverTrophy = kNothing;
    std::shared_ptr<TAnimation> ToolTipAnimation;
    int ShowTrophyParticles = 0;
    std::shared_ptr<TAnimation> TrophyParticlesAnimation;
    TParticleListRef TrophyParticles;
    // The millisecond clock at the last burst of sparks.
    int LastTrophyParticle = 0;
    // The frame last drawn while a screenshot is due: the picture that is saved.
    plat::PixmapPtr ScreenshotFrame;

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    // Escape: back, as the button.
    int SetEscDestination() override;

    // The sixteen trophies from the current player's list, after awarding the
    // all-trophies trophy when it is due.
    virtual int FillTrophyLocations();
    virtual int DrawToolTip();
    virtual int DrawParticles();
    virtual int DrawBackground();
    virtual int DrawMenu();
    virtual int DrawTrophies();
    virtual int LogicToolTip();
    virtual int LogicParticles();
    virtual int LogicMenu();
    virtual int LogicTrophies();
    // Fades out towards where ReturnScreen says, every sound stopped.
    virtual int GoBack();
    // A burst: count sparks scaled by the particle setting, each of its own colour.
    virtual int TrophyParticlesMake(float x, float y, const TGameImageRef& image, int count);
    virtual TParticleRef TrophyParticleMake(float x, float y, const TGameImageRef& image);

    // The trophy of that number, or none.
    TTrophyRoomScreenObjectRef FindTrophy(int number) const;
    // The pointer is over the target: a new target restarts the tooltip's wait.
    void HoverTarget(int target);

private:
    // The open pop-up alone, else the room's menu, trophies, sparks and tooltip.
    void LogicRoom();
};

extern std::shared_ptr<TTrophyRoomScreen> TrophyRoomScreen;
