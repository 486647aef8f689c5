/*
 * Runs the one-button and two-button message dialogs on top of TDialog. Each Manage first calls
 * ManageOpen, which steps the base dialog and decides whether input is read at all; then keys are
 * tested, then the menu's recorded clicks. Every answer ends in a click method that flushes input
 * and calls Close. The menu must exist before Manage reads input.
 */
#include "framework/widgets/message_dialogs.h"

#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"

namespace {
// The codes equal the upper-case ASCII letters N and Y.
constexpr int KEY_N = 78;
constexpr int KEY_Y = 89;
}  // namespace

int TMessageDialog::CalcSize() {
    TDialog::CalcSize();
    // With a background picture the base size stands. Otherwise a caption 60 high, Gap 50, Border
    // 20 and a menu 40 high give 60 + 50 + 40 + 40 = 190.
    if (!Background) {
        const float menuHeight = Menu ? static_cast<float>(Menu->CalcHeight()) : 0.0f;
        h = static_cast<int>(Caption->H + static_cast<float>(Gap + 2 * Border) + menuHeight);
    }
    return 0;
}

int TMessageDialog::MenuPosition() {
    return PlaceMenu(OffsetX, OffsetY);
}

bool TMessageDialog::ManageOpen(int& result) {
    result = 0;
    if (TDialog::Manage() == 0) return false;
    // Tested before Transitioning, so a close result is reported even if a transition is still
    // marked.
    if (CloseResult != 0) {
        result = CloseResult;
        return false;
    }
    return Transitioning == 0;
}

TDialogOKRef TDialogOK::Create(const String& caption, const TGameImageRef& background, int width,
                               int height, int px) {
    auto d = std::make_shared<TDialogOK>();
    d->Init(caption, background, width, height, px, 0);
    d->MenuCreate();
    return d;
}

int TDialogOK::MenuCreate() {
    Menu = MakeDialogMenu();
    // The empty name keeps the picture's name, which is how Manage finds "OK" later. OKButton lets
    // Enter click it.
    Menu->AddQuick(u"OK", u"")->OKButton = 1;
    return MenuPosition();
}

int TDialogOK::OKClick() {
    ccFlushAll();
    return Close(1);
}

int TDialogOK::Manage() {
    int result;
    if (!ManageOpen(result)) return result;
    if (KeyHit(KEY_ESCAPE) || (ClickAnywhereCloses && Game->Mouse->GetMh(1))) {
        if (auto ok = Menu->FindButton(u"OK")) ok->SimulateClick();
        return OKClick();
    }
    if (Menu->Clicked(u"OK")) return OKClick();
    return 0;
}

TDialogYesNoRef TDialogYesNo::Create(const String& caption, const TGameImageRef& background,
                                     int width, int height, int px, int makeMenu, int buttonGap) {
    auto d = std::make_shared<TDialogYesNo>();
    d->Init(caption, background, width, height, px, 0);
    d->ButtonGap = buttonGap;
    if (makeMenu != 0) d->MenuCreate(d->ButtonGap);
    return d;
}

int TDialogYesNo::MenuCreate(int gap) {
    Menu = MakeDialogMenu();
    Menu->AddPair(u"Yes", u"No", gap, u"");
    Menu->FindButton(u"Yes")->OKButton = 1;
    return MenuPosition();
}

int TDialogYesNo::YesClick() {
    // Flushed before the hook runs, so the input that gave the answer is gone by then. The hook's
    // return value is ignored, and the dialog closes after it.
    ccFlushAll();
    if (YesFunc) YesFunc();
    return Close(1);
}

int TDialogYesNo::NoClick() {
    ccFlushAll();
    if (NoFunc) NoFunc();
    return Close(-1);
}

int TDialogYesNo::ClickSound() {
    if (auto yes = Menu ? Menu->FindButton(u"Yes") : nullptr) yes->PlayClick();
    return 0;
}

int TDialogYesNo::Manage() {
    int result;
    if (!ManageOpen(result)) return result;
    // The refusing keys come first, so if N and Y are hit in the same tick the answer is no.
    if (KeyHit(KEY_ESCAPE) || KeyHit(KEY_N)) {
        if (auto no = Menu->FindButton(u"No")) no->SimulateClick();
        return NoClick();
    }
    if (KeyHit(KEY_Y)) {
        if (auto yes = Menu->FindButton(u"Yes")) yes->SimulateClick();
        return YesClick();
    }
    if (Menu->Clicked(u"No")) return NoClick();
    if (Menu->Clicked(u"Yes")) return YesClick();
    return 0;
}
