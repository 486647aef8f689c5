// The save-game chooser: a modal dialog listing the saved games of one folder (the
// files with one extension, shown without it) in an eight-row list box with "Up" and
// "Down" arrows, and the buttons "Cancel", "Delete" and "Load". A double click loads,
// Enter presses Load, Escape cancels, and Delete asks through a yes/no dialog before it
// deletes the chosen file.
#pragma once

#include <functional>
#include <memory>

#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/studio_list_box.h"

class TSaveGameManager;
using TSaveGameManagerRef = std::shared_ptr<TSaveGameManager>;

class TSaveGameManager : public TDialog {
public:
    int ButtonGap = 10;
    int BoxBorderH = 20;
    int BoxBorderV = 20;
    // Fixed screen y of the list's top; 0 centres it between the caption and the buttons.
    int BoxY = 0;
    int DimWhenActive = 0;
    int DimWhenShowingDialogs = 0;
    // Names are shown exactly as stored; kept for owners that read it.
    int UpperFirstChar = 1;
    // Without the dot, compared exactly.
    String Extension = u"dat";
    // Ends with a path separator.
    String Directory;
    String DeleteMessage = u"Do you want to delete this file?";
    QMListBoxRef ListBox;
    // Kept for the owner; the chooser never calls it.
    std::function<TDialogOKRef(const String& message)> ErrorDialogFunc;
    // A message over the chooser; only the owner sets it.
    TDialogOKRef DialogOK;
    // Builds and starts the delete confirmation.
    std::function<TDialogYesNoRef(const String& message)> DialogYesNoFunc;
    TDialogYesNoRef DialogYesNo;
    TMenuRef MenuArrowUp, MenuArrowDown;
    // Screen x of both arrows; -1 is worked out at the first Start.
    int NavButtonsXPosition = -1;

    // Reads the folder once. Without a background picture the owner sets the height.
    static TSaveGameManagerRef Create(const String& caption, const TGameImageRef& background,
                                      int width, int px, int py, const String& extension,
                                      const String& directory, const String& deleteMessage);
    // Opens it, places the list and the arrows, fits the window to the list and forgets
    // an earlier double click.
    int Start() override;
    int CalcSize() override;
    int MenuPosition() override;
    // 1 Load with a name selected (ListBox.Value), -1 cancelled, else 0.
    int Manage() override;
    // 0 while the dialog is not active.
    int Draw() override;
    int Kill() override;
    virtual int MenuArrowCreate();
    virtual int BoxSize();
    virtual int MenuCreate();
    // The folder's files with exactly the extension, in the folder's order.
    virtual int FillList();
    virtual int DeleteSaveGameCheck();
    virtual int OKClick();
    virtual int CancelClick();
    virtual int ClickSound();

    // The file of a listed name: Directory + name + "." + Extension.
    String FilePath(const String& name) const;

private:
    TMenuRef ArrowMenu(const char16_t* name) const;
    void AfterSubDialog();
    void DeleteChosen();
};
