// The dialog for choosing the current player: a list box of the players (one file
// named after the player with ".dat" in Game.ProfilePath) above the buttons "OK",
// "Create", "Delete" and "Cancel". Messages, the delete question and the name prompt
// come from hooks, so that the owner decides their looks and texts; while one of them
// is open the chooser only waits for it.
//
// The game's own chooser derives from it and makes and deletes players in its own
// Manage; this class's CreateProfile, DeleteProfile and HighlightCurrentPlayer are the
// framework's own versions.
#pragma once

#include <functional>
#include <memory>

#include "framework/widgets/list_box.h"
#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/text_input_dialog.h"

class TPlayerManager;
using TPlayerManagerRef = std::shared_ptr<TPlayerManager>;

class TPlayerManager : public TDialog {
public:
    // The most players; 0 no limit. Also the list box's window.
    int Limit = 10;
    int ButtonGap = 10;
    int BoxBorderH = 20;
    int BoxBorderV = 20;
    int BoxXTweak = 0;
    // 0 centres the list between the caption and the buttons.
    int BoxY = 0;
    int DimWhenActive = 0;
    int DimWhenShowingDialogs = 0;
    int DimWhenShowingEnterNamePrompt = 0;
    int UpperFirstChar = 1;
    String ExtraBannedChars;
    TGameImageRef FrontFrame;
    int FrontFrameX = 0, FrontFrameY = 0;
    // Drawn over the list (the dialog's own header sprite stays unused).
    TGameImageRef Header;
    int HeaderX = 0, HeaderY = 0;
    TListBoxRef ListBox;
    int LineHeightAddition = 0;
    std::function<TDialogOKRef(const String& text)> ErrorDialogFunc;
    TDialogOKRef DialogOK;
    std::function<TDialogYesNoRef(const String& text)> DialogYesNoFunc;
    TDialogYesNoRef DialogYesNo;
    // Called with 1: a prompt with OK and Cancel.
    std::function<TDialogTextInputRef(int withCancel)> EnterNamePromptFunc;
    TDialogTextInputRef EnterName;
    std::function<int(const String& name)> CreateProfileFunc;
    int DrawDisabled = 0;
    int AutoAcceptAfterCreate = 1;
    std::function<int(const String& name)> DeleteProfileUserFunction;
    String MessageCannotCreate = u"You cannot create any more players!";
    String MessageCannotDelete = u"The list must contain at least one player!";
    String MessageConfirmDelete = u"Are you sure you want to delete this player?";

    // Not started. With a background picture its size replaces width and height.
    static TPlayerManagerRef Create(const String& caption, const TGameImageRef& background,
                                    int width, int height, int px, int limit,
                                    const String& buttonImage);
    int Start() override;
    int CalcSize() override;
    int MenuPosition() override;
    // 1 a player was chosen, -1 cancelled, else 0.
    int Manage() override;
    // 0 when the chooser is not active (and DrawDisabled is 0): then nothing is drawn.
    int Draw() override;
    // The header picture at (HeaderX, HeaderY) when one is set.
    virtual int DrawHeader();
    // Open sub-dialogs are not killed here.
    int Kill() override;
    // A full list shows MessageCannotCreate (0, which tells Manage to stop); otherwise
    // the name prompt opens, banning the file-name-unsafe characters and
    // ExtraBannedChars (1).
    virtual int CreateProfile();
    // Sizes the list box between the caption and the buttons.
    virtual int BoxSize();
    // An empty buttonImage gives each button the picture of its own name.
    virtual int MenuCreate(int gap, const String& buttonImage);
    // The profile folder's ".dat" players in the folder's order; the selection stays.
    virtual int FillList();
    // Selects the current player's line (case-sensitive), or nothing.
    virtual int HighlightCurrentPlayer();
    // Runs after "Yes" on the delete question: the owner's hook, the player's file, the
    // list read again, and the same line selected (the new last one when it was last).
    virtual int DeleteProfile();
    // Nothing without a selection; the only listed player is never deleted.
    virtual int DeleteProfileCheck();
    // Without a selection 0; else the player becomes current, the settings are written,
    // and the dialog closes: 1.
    virtual int OKClick();
    // A current player no longer listed is replaced by the first listed one. Closes.
    virtual int CancelClick();
    virtual int ClickSound();

protected:
    // What Manage returns on the tick Escape closes the chooser.
    virtual int EscapeAnswer() const { return -1; }
    // MessageCannotCreate and MessageCannotDelete: through ErrorDialogFunc, or the
    // framework's blocking message box when it is unset.
    void ShowMessage(const String& text);
    // After a sub-dialog: the menu once without sounds, its clicks forgotten.
    void AfterSubDialog();
};
