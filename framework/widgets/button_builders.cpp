/*
 * Builds check and radio buttons out of ordinary menu buttons and swaps their pictures when the
 * caller's state changes. The add functions hand picture names to the menu, while the reload
 * functions go through Reload, which loads new pictures into an existing button. No state is kept
 * here, so the caller passes the current choice in. The last two functions stand apart: one makes
 * a button without a menu, the other cuts a rectangle out of a picture.
 */
#include "framework/widgets/button_builders.h"

#include <algorithm>

#include "framework/widgets/widget_sound.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"

namespace {

// New pictures for the button under its old name, with the menu's sounds.
int Reload(const TMenuRef& menu, TButton& button, const String& picture,
           const String& mouseOverPicture) {
    // A copy, not a reference, so that SetName can put back the value from before Load.
    const String name = button.name;
    button.Load(picture, mouseOverPicture, u"", u"", 0, 0, 1);
    button.SetName(name);
    button.SoundMouseOver = menu->SoundMouseOver;
    button.SoundClick = menu->SoundClick;
    return 0;
}

}  // namespace

int zqAddCheckButton(const TMenuRef& menu, int on, const String& name) {
    menu->AddQuick(on ? name + u"On" : name, name);
    return 0;
}

int zqAddCheckButtonV2(const TMenuRef& menu, int on, const String& name) {
    menu->AddQuick(on ? u"checkOn" : u"check", name);
    return 0;
}

int zqReloadCheckButton(const TMenuRef& menu, const TButtonRef& button, int on) {
    if (!button) return 0;
    const String& name = button->name;
    return on ? Reload(menu, *button, name + u"On", name + u"OnMO")
              : Reload(menu, *button, name, name + u"MO");
}

int zqReloadCheckButtonV2(const TMenuRef& menu, const TButtonRef& button, int on) {
    if (!button) return 0;
    return on ? Reload(menu, *button, u"checkOn", u"checkOnMO")
              : Reload(menu, *button, u"check", u"checkMO");
}

int zqAddRadioButton(const TMenuRef& menu, const String& name, const String& selectedName,
                     int useOnMouseOver) {
    if (selectedName == name)
        menu->AddNew(name + u"On", useOnMouseOver ? name + u"OnMO" : name + u"MO", name, 0, 0, 1);
    else
        menu->AddNew(name, name + u"MO", name, 0, 0, 1);
    return 0;
}

int zqReloadRadioButtons(const TMenuRef& menu, const String& selectedName, int useOnMouseOver) {
    // Button names are held in upper case, so the selection is raised to match: "Music" selects
    // the button MUSIC.
    const String selected = plat::Upper(selectedName);
    for (const auto& b : *menu) {
        if (!b) continue;
        const String name = b->name;
        if (selected == name)
            Reload(menu, *b, name + u"On", useOnMouseOver ? name + u"OnMO" : name + u"MO");
        else
            Reload(menu, *b, name, name + u"MO");
    }
    return 0;
}

TButtonRef zqMakeButton(const String& image, const String& mouseOverImage, int frameWidth,
                        int frameHeight, int frames) {
    auto b = std::make_shared<TButton>();
    b->UseMenuPath = 1;
    b->Load(image, mouseOverImage, u"", u"", frameWidth, frameHeight, frames);
    // Its caller places it; until then it stands centred at the top.
    b->CentreX(0);
    b->SoundMouseOver = FindBankSound(u"buttonMO");
    b->SoundClick = FindBankSound(u"buttonclick");
    return b;
}

plat::ImagePtr zqCopyImage(const plat::ImagePtr& image, int x, int y, int width, int height) {
    if (!image) return nullptr;
    const plat::PixmapPtr frame = plat::LockImage(image, 0);
    if (!frame) return nullptr;
    // Clips the rectangle to the frame: with x = -5 and width = 20 on a frame 100 wide, left is 0
    // and right is 15, so 15 columns remain.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, frame->Width());
    const int bottom = std::min(y + height, frame->Height());
    plat::PixmapPtr window;
    if (right > left && bottom > top) window = frame->Window(left, top, right - left, bottom - top);
    // The pixels are copied while the image is still locked, and an empty rectangle passes through
    // here too, so that the lock is given back either way.
    plat::ImagePtr copy = window ? plat::LoadImage(window->Copy(), -1) : nullptr;
    plat::UnlockImage(image, 0);
    return copy;
}
