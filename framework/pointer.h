// The framework's mouse pointer (Game.Mouse): position, buttons, this tick's presses,
// the wheel, the pointer picture drawn on top of each frame and its sparkles.
//
// The event pump writes position, buttons, presses and wheel; the game object's tick
// clears the presses first, so h1-h3 and mh hold exactly the presses of this tick.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/string.h"
#include "platform/graphics/image.h"

class TParticleList;

class TMousePointer {
public:
    TMousePointer();
    virtual ~TMousePointer();
    TMousePointer(const TMousePointer&) = delete;
    TMousePointer& operator=(const TMousePointer&) = delete;

    int Active = 1;
    plat::ImagePtr Image;
    int ImageFrame = 0;
    String Ext = u".png";
    int Rotation = 0;
    plat::ImagePtr Image2;
    int Image2Frame = 0;
    int Image2xoff = 0, Image2yoff = 0;
    float Image2Scale = 1.0f;
    int x = 0, y = 0;
    int z = 0;
    int w = 0, h = 0;
    int b1 = 0, b2 = 0, b3 = 0;
    int mb = 0;
    int h1 = 0, h2 = 0, h3 = 0;
    int mh = 0;
    // The held buttons whose press a control has acted on (bit 0 left, 1 right, 2
    // middle). The rest of such a hold is that control's: GetMb and the studio mouse
    // do not count the button until it is pressed anew, so a window that the press
    // opened takes nothing from it.
    int UsedButtons = 0;
    int offsetx = 0, offsety = 0;
    // Emits sparkles into ParticleList; called by Manage while set.
    std::function<int()> ParticleFunc;
    // The sparkles: managed after each ParticleFunc call, drawn under the pointer.
    std::shared_ptr<TParticleList> ParticleList;
    float SparkleCounter = 0;
    int SparkleLength = 15;
    // Called at the end of Draw with the pointer position.
    std::function<int(int, int)> UserDraw;

    virtual int On();
    // Off also empties the sparkles.
    virtual int Off();
    // Game.ImagePath + name + Ext, its handle at (offsetx, offsety).
    virtual int Load(const String& name);
    virtual int CalcSize();
    // Reads the polled input instead of the event queue.
    virtual int Update();
    // 1 when active: emits and moves the sparkles.
    virtual int Manage();
    // Position from the system cursor.
    virtual int UpdateCoords();
    virtual int ClearButtons();
    virtual int ClearMouseHit();
    // The number of buttons held, not counting used ones.
    virtual int GetMb();
    // This tick's presses; with clear set they are taken, so one press has one reader.
    virtual int GetMh(int clear);
    // A control acted on the press: every button held now stays used until it is let
    // go or pressed anew.
    virtual int UsePress();
    int ButtonUsed(int button) const;
    int FreeButton(int button);
    virtual int CalcButtonTotals();
    virtual int Draw();
};
