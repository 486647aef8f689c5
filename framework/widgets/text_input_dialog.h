// The modal dialog that asks for one line of text: a caption, a box holding a text
// entry field and "OK" (and optionally "Cancel"). Before it accepts a text it can
// upper-case the first letter, ask a check hook, and show an error dialog made by a
// second hook; after a passed check a third hook, a screen or a further dialog may run
// before it closes. Manage gives 1 for OK, -1 for Cancel; the owner then reads
// TextInput->Text.
#pragma once

#include <functional>
#include <memory>

#include "framework/screen.h"
#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/text_input.h"

class TDialogTextInput;
using TDialogTextInputRef = std::shared_ptr<TDialogTextInput>;

class TDialogTextInput : public TDialog {
public:
    // The entry's looks (font, colour, shadow, position, height); its text is the
    // initial text. Never drawn itself.
    TLabelRef Text;
    int CharWidth = 0;
    // Below the caption; counted twice in the height.
    int Gap = 30;
    TColorRef BoxColor;
    // Drawn stretched over the box in place of BoxColor when set.
    TGameImageRef BoxPicture;
    int DrawBox = 1;
    int BoxBorderH = 10;
    int BoxBorderV = 5;
    int TextBorder = 10;
    TTextInputRef TextInput;
    int TextYOffset = 0;
    // An empty or blank text is accepted (set before SetupText).
    int AllowNull = 0;
    // -1 refuses the text, with the message saying why.
    std::function<int(const String& text, String& message)> ErrorCheckFunc;
    // Makes the error dialog for a refused text. Unset: the refusal is silent.
    std::function<TDialogOKRef(const String& message)> ErrorDialogFunc;
    TDialogOKRef DialogOK;
    // Fixed position of the entry; both 0 places it below the caption.
    int TextOX = 0, TextOY = 0;
    // Runs after a passed check; 1 or more lets the dialog close.
    std::function<int(TDialogTextInput&)> OKClickedFunc;
    std::shared_ptr<TScreen> OKClickedScreen;
    TDialogRef OKClickedDialog;
    int DrawDisabled = 0;
    int UppercaseFirstChar = 1;
    int DimWhenShowingDialogs = 0;

    // Not usable yet: the owner calls MenuCreate, then SetupText, then Start.
    static TDialogTextInputRef Create(const String& caption, const String& initialText,
                                      int maxLength, const TGameImageRef& background, int width,
                                      int px, int py, int maxPixelWidth);
    virtual int MenuCreate(int withCancel, int pairGap);
    // Needs the menu. Opens the field; Space no longer presses "OK".
    virtual int SetupText(const plat::ImageFontPtr& font, const TColorRef& color,
                          const TShadowRef& shadow, int fixedWidth,
                          const TBitmapFontRef& bitmapFont);
    int Start() override;
    int CalcSize() override;
    int SetLabelsXY() override;
    int MenuPosition() override;
    // 1 OK, -1 Cancel, 0 still open.
    int Manage() override;
    int Draw() override;
    int Kill() override;
    virtual int ProcessOKClickedFunc();
    // 1 accepts the text, 0 refuses it.
    virtual int OKClickTest();
    virtual int OKClick();
    virtual int CancelClick();
    virtual int ClickSound();
};
