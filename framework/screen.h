// Screens: the base class of every screen, the exit screen, and what a screen needs of
// its button menu.
//
// A change of screen sets Game.DestinationTScreen and starts a fade-out; when the
// fade-out has ended, TGame::ScreenChange kills the old screen and loads and starts the
// new one, which usually fades itself in.
#pragma once

#include <memory>

#include "platform/core/string.h"
#include "platform/graphics/image.h"

class TSprite;

// The button menu a screen may hold; the widget layer's menu class implements it.
class TScreenMenu {
public:
    virtual ~TScreenMenu() = default;
    // Per-tick update of the buttons (mouse-over, clicks, sounds).
    virtual int Manage(float offsetX, float offsetY) = 0;
    // One pass of Manage with the menu's sounds off.
    virtual int ManageNoSound(float offsetX, float offsetY) = 0;
    virtual int Draw(float offsetX, float offsetY) = 0;
    virtual int Kill() = 0;
};

class TScreen : public std::enable_shared_from_this<TScreen> {
public:
    TScreen();
    virtual ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    plat::ImagePtr Image;
    std::shared_ptr<TSprite> Header;
    String Ext = u".png";
    std::shared_ptr<TScreenMenu> Menu;
    String name;
    int StopKill = 0;
    int StopInit = 0;
    std::shared_ptr<TScreen> Destination;

    // Game.ImagePath + name (with its extension) as the background, handle at (0, 0).
    virtual int ImageLoad(const String& name, int flags, int createFrames);
    // A header sprite at (x, y) over Game.ImagePath + name + Ext, its handle centred.
    virtual int HeaderLoad(const String& name, float x, float y, int createFrames);
    // Load and Start, or only CoreStart when StopInit is set.
    virtual int PreStart();
    virtual int ResetStops();
    virtual int Load();
    // Pointer on, Escape not ignored, then CoreStart.
    virtual int Start();
    // Makes the screen current, passes the menu once silently, flushes input and
    // restarts the logic clock.
    virtual int CoreStart();
    virtual int PostFadeIn();
    virtual int PostFadeOut();
    virtual int Kill();
    virtual int Logic();
    virtual int Draw();
    // The header sprite, when there is one, over the background (alpha blending).
    int DrawHeader();
    // Sets the destination for Escape (the base: the exit screen) and returns the
    // fade-out length in milliseconds, 0 meaning the default.
    virtual int SetEscDestination();
    // The screen's own keys, once per tick while neither paused nor in the background.
    virtual int SpecificKeys();
};

// The destination that ends the program; never loaded or started.
class TExitScreen : public TScreen {};

// Default length of a screen fade in milliseconds.
extern int FADE_SPEED;
