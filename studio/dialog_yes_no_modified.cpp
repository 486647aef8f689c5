/*
 * Turns a key press or a button click into the dialog's answer. Create sets up the base dialog
 * and, if asked, builds the menu; Manage lets ManageOpen decide first, then tests keys before
 * buttons and finishes through YesClick or NoClick, which differ only in the value given to Close.
 */
#include "studio/dialog_yes_no_modified.h"

#include "framework/input_layer.h"

namespace {
constexpr int KEY_N = 78;
constexpr int KEY_Y = 89;
}  // namespace

TDialogYesNoModifiedRef TDialogYesNoModified::Create(const String& caption,
                                                     const TGameImageRef& background, int width,
                                                     int height, int px, int withMenu) {
    auto d = std::make_shared<TDialogYesNoModified>();
    d->Init(caption, background, width, height, px, 0);
    if (withMenu != 0) d->MenuCreate(d->ButtonGap);
    return d;
}

int TDialogYesNoModified::MenuCreate(int gap) {
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.4f);
    Menu->AddPair(u"Continue", u"NewGame", gap, u"");
    Menu->FindButton(u"Continue")->OKButton = 1;
    return MenuPosition();
}

int TDialogYesNoModified::YesClick() {
    return Close(1);
}

int TDialogYesNoModified::NoClick() {
    return Close(-1);
}

int TDialogYesNoModified::ClickSound() {
    if (auto b = Menu ? Menu->FindButton(u"Continue") : nullptr) b->PlayClick();
    return 0;
}

int TDialogYesNoModified::Manage() {
    int result;
    // When ManageOpen returns false the tick is already settled: its result goes to the caller and
    // no key or button is read here.
    if (!ManageOpen(result)) return result;
    if (KeyHit(KEY_ESCAPE) || KeyHit(KEY_N)) {
        if (auto b = Menu->FindButton(u"NewGame")) b->SimulateClick();
        return NoClick();
    }
    if (KeyHit(KEY_Y)) {
        if (auto b = Menu->FindButton(u"Continue")) b->SimulateClick();
        return YesClick();
    }
    if (Menu->Clicked(u"NewGame")) return NoClick();
    if (Menu->Clicked(u"Continue")) return YesClick();
    return 0;
}
