// A named set of picture buttons: the menu runs them once per logic tick, records
// which one is under the pointer and which one was clicked, and lays them out (a
// centred column, side-by-side pairs, one row or column, centring on the screen).
//
// The list order is the order of layout, logic, drawing and name look-up. Every
// answer comes from what the last managed tick recorded; names are upper-cased.
#pragma once

#include <memory>

#include "framework/screen.h"
#include "framework/widgets/button.h"
#include "platform/core/list.h"

class TMenu;
using TMenuRef = std::shared_ptr<TMenu>;

class TMenu : public plat::TList<TButton>, public TScreenMenu {
public:
    static const String SoundExt;

    float x = 0, y = 0;
    float OX = 0, OY = 0;
    int w = 0;
    int h = 0;
    String MouseOverName;
    String ClickedName;
    // Handed to every button added afterwards.
    std::shared_ptr<TGameSound> SoundMouseOver;
    std::shared_ptr<TGameSound> SoundClick;
    int NextY = 0;
    int Gap = 0;
    int AddGap = 0;
    int NoSound = 0;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;
    int ClearClickedName = 1;
    int ClearMouseOverName = 0;
    int AcceptInput = 1;

    // Sound names are files in Game.SoundPath with SoundExt; empty means none.
    static TMenuRef Create(const String& mouseOverSound, const String& clickSound, float px,
                           float py, int gap);
    // Empties the list (without killing what it held) and starts stacking at py.
    virtual int Init(const String& mouseOverSound, const String& clickSound, float px, float py,
                     int gap);
    // Kills every button, then empties the list.
    int Kill() override;
    virtual int SetButtonCaptionRoundCoords(int roundCoords, int roundX, int roundY);
    // For buttons added later.
    virtual int SetShadow(int on, float offsetX, float offsetY, float alpha);
    virtual int ChangeShadow(int on, float offsetX, float offsetY, float alpha);
    virtual int SetAlpha(float alpha);
    // For the buttons already in the menu.
    virtual int ResetShadow(int on, float offsetX, float offsetY, float alpha);
    // A button stacked under the previous one, centred on the screen; an empty name keeps
    // the picture's name.
    virtual TButtonRef AddNew(const String& image, const String& mouseOverImage, const String& name,
                              int frameWidth, int frameHeight, int frames);
    // As AddNew, without growing the menu.
    virtual TButtonRef DoAddNew(const String& image, const String& mouseOverImage,
                                const String& name, int frameWidth, int frameHeight, int frames);
    virtual int IncreaseHeight(const TButtonRef& button);
    // AddNew(image, image + "MO", name, 0, 0, 1).
    virtual TButtonRef AddQuick(const String& image, const String& name);
    // AddQuick, with image + "_disabled" and image + "_down" (200 ms) when those exist.
    virtual TButtonRef AddQuickAuto(const String& image, const String& name);
    // Two buttons on one row, the right one gap pixels right of the centred left one.
    virtual int AddPair(const String& leftImage, const String& rightImage, int gap,
                        const String& namePrefix);
    // The first button of that name (any case), or none.
    virtual TButtonRef FindButton(const String& name);
    virtual int StoreOriginalCoords();
    // The leftmost (topmost) button's edge goes to the coordinate.
    virtual int SetX(float newX);
    virtual int SetY(float newY);
    virtual int SetPairX(const String& leftName, const String& rightName, int px);
    virtual int ScaleMenu(float scaleX, float scaleY);
    virtual int CalcCoords();
    virtual int CalcLeft();
    virtual int CalcTop();
    virtual int CalcWidth();
    virtual int CalcHeight();
    virtual int CentreHoriz();
    virtual int CentreVert();
    virtual int Centre();
    virtual int MakeColumn(int gap);
    virtual int MakeRow(int gap);
    virtual int ClearStates();
    virtual int ClearScale();
    virtual int ClearGlow();
    virtual int ClearMouseClick();
    virtual int ClearMouseOver();
    // 1 when the named button was clicked in the last managed tick; the click is then
    // used up (with ClearClickedName).
    virtual int Clicked(const String& name);
    virtual int MouseOver(const String& name);
    int ManageNoSound(float offsetX, float offsetY) override;
    virtual int Precache();
    // 1 when the buttons were run; 0 while a screen fade runs, input is off or the
    // pointer is off (the recorded names then stay).
    int Manage(float offsetX, float offsetY) override;
    virtual int ManageFixedGlowOnly();
    virtual int ManageScaleOnMO();
    int Draw(float offsetX, float offsetY) override;
};
