// The two ready-made dialogs: a message with one "OK" button (result 1) and a question
// with "Yes" and "No" (1 or -1), each with an optional hook per answer.
#pragma once

#include <functional>
#include <memory>

#include "framework/widgets/dialog.h"

// What the two share: the height from the caption, a gap and the menu, and the menu
// centred at the bottom of the box.
class TMessageDialog : public TDialog {
public:
    // Space between the caption and the menu when the height is computed.
    int Gap = 50;

    int CalcSize() override;
    int MenuPosition() override;

protected:
    // The base step. True when the subclass reads its keys and buttons in this tick;
    // otherwise result is what Manage returns (0, or the close result once it is set).
    bool ManageOpen(int& result);
};

class TDialogOK;
using TDialogOKRef = std::shared_ptr<TDialogOK>;

class TDialogOK : public TMessageDialog {
public:
    // 1: a press of any mouse button anywhere closes the dialog like "OK".
    int ClickAnywhereCloses = 0;

    // Made with its menu, not started.
    static TDialogOKRef Create(const String& caption, const TGameImageRef& background, int width,
                               int height, int px);
    virtual int MenuCreate();
    // Input flushed, then Close(1).
    virtual int OKClick();
    // 0 until the dialog has closed, then its result on that one tick.
    int Manage() override;
};

class TDialogYesNo;
using TDialogYesNoRef = std::shared_ptr<TDialogYesNo>;

class TDialogYesNo : public TMessageDialog {
public:
    int ButtonGap = 50;
    std::function<int()> YesFunc;
    std::function<int()> NoFunc;

    // With makeMenu 0 the owner calls MenuCreate before Start.
    static TDialogYesNoRef Create(const String& caption, const TGameImageRef& background, int width,
                                  int height, int px, int makeMenu, int buttonGap);
    virtual int MenuCreate(int gap);
    // Input flushed, the hook, then Close(1) or Close(-1).
    virtual int YesClick();
    virtual int NoClick();
    virtual int ClickSound();
    // Escape or N: no; Y: yes; then the buttons, "No" first.
    int Manage() override;
};
