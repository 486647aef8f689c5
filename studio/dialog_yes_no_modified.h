// The continue-or-new-game question: the yes/no dialog with the buttons "Continue" and
// "NewGame" 25 pixels apart and no answer hooks. Manage gives 1 for Continue (or Y), -1
// for New game (or N or Escape), on exactly one tick: the tick of the answer, or with a
// closing transition the tick it ends.
#pragma once

#include <memory>

#include "framework/widgets/message_dialogs.h"

class TDialogYesNoModified;
using TDialogYesNoModifiedRef = std::shared_ptr<TDialogYesNoModified>;

class TDialogYesNoModified : public TMessageDialog {
public:
    int ButtonGap = 25;

    // Not started; with withMenu the buttons are made at once.
    static TDialogYesNoModifiedRef Create(const String& caption, const TGameImageRef& background,
                                          int width, int height, int px, int withMenu);
    virtual int MenuCreate(int gap);
    virtual int YesClick();
    virtual int NoClick();
    virtual int ClickSound();
    int Manage() override;
};
