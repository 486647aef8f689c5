/*
 * Drives the dialog's one entry through two objects: the label Text holds the initial text, looks
 * and position, and the field TextInput does the typing. SetupText and SetLabelsXY pass values
 * from label to field, never back. SetupText looks up the buttons, so MenuCreate must come first.
 * Manage serves one layer at a time: follow-up screen, follow-up dialog, error dialog, transition,
 * field, then menu. Enter and a click on "OK" both go through OKClickTest, ProcessOKClickedFunc
 * and OKClick in that order, and a 0 from either of the first two keeps the dialog open.
 */
#include "framework/widgets/text_input_dialog.h"

#include "framework/draw_helpers.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

TDialogTextInputRef TDialogTextInput::Create(const String& caption, const String& initialText,
                                             int maxLength, const TGameImageRef& background,
                                             int width, int px, int py, int maxPixelWidth) {
    auto d = std::make_shared<TDialogTextInput>();
    d->Init(caption, background, width, 0, px, py);
    // Only carries the initial text for now: looks come in SetupText, the position in SetLabelsXY.
    d->Text = TLabel::CreateSpecial(initialText, 0, 0, 0, 0, 0);
    d->BoxColor = TColor::Create(0, 0, 0, 1.0f);
    d->TextInput = std::make_shared<TTextInput>();
    d->TextInput->MaxLength = maxLength;
    d->TextInput->MaxPixelWidth = maxPixelWidth;
    return d;
}

int TDialogTextInput::MenuCreate(int withCancel, int pairGap) {
    Menu = MakeDialogMenu();
    if (withCancel)
        Menu->AddPair(u"OK", u"Cancel", pairGap, u"");
    else
        Menu->AddQuick(u"OK", u"");
    Menu->FindButton(u"OK")->OKButton = 1;
    return MenuPosition();
}

int TDialogTextInput::SetupText(const plat::ImageFontPtr& font, const TColorRef& color,
                                const TShadowRef& shadow, int fixedWidth,
                                const TBitmapFontRef& bitmapFont) {
    Text->Init(font, color, shadow, fixedWidth, bitmapFont, nullptr, u"");
    Text->CalcSize();
    // The label is set up and measured first because the field takes its font, text and position
    // from it.
    TextInput->Init(Text->ImageFont, Text->Text, static_cast<int>(Text->X),
                    static_cast<int>(Text->Y), bitmapFont);
    // The framework's keys stay on until Start.
    Game->BlockKeys = 0;
    // Colour and shadow are copied into objects of the field's own, so it does not share the
    // caller's. Without a colour the one from Init stays.
    if (color) TextInput->TextCol->Copy(*color);
    if (shadow) {
        TextInput->TextShadow = std::make_shared<TShadow>();
        TextInput->TextShadow->Copy(*shadow);
    } else {
        TextInput->TextShadow.reset();
    }
    // A nonzero fixedWidth also turns on the dots for free places.
    TextInput->DrawDots = fixedWidth;
    TextInput->AllowNull = AllowNull;
    // Without a "Cancel" button Escape must not abort, or Manage would still close the dialog with
    // -1.
    if (!Menu->FindButton(u"Cancel")) TextInput->AllowEscToAbort = 0;
    // Texts may hold spaces.
    Menu->FindButton(u"OK")->OKButtonUseSpace = 0;
    return MenuPosition();
}

int TDialogTextInput::Start() {
    TDialog::Start();
    Game->BlockKeys = 1;
    return 0;
}

int TDialogTextInput::CalcSize() {
    TDialog::CalcSize();
    if (!Background) {
        const float menuHeight = Menu ? static_cast<float>(Menu->CalcHeight()) : 0.0f;
        // Without a background picture the height follows the content: caption 20, text 24, Gap
        // 30, Border 10 and menu 40 give 20 + 24 + 60 + 20 + 40 = 164.
        h = static_cast<int>(Caption->CalcHeight() + Text->CalcHeight() +
                             static_cast<float>(2 * Gap + 2 * Border) + menuHeight);
    }
    return 0;
}

int TDialogTextInput::SetLabelsXY() {
    TDialog::SetLabelsXY();
    // One nonzero value makes both count: TextOX 40 with TextOY 0 puts the entry at (40, 0).
    if (TextOX == 0 && TextOY == 0) {
        Text->X = static_cast<float>(x + BoxBorderH + TextBorder);
        Text->Y = Caption->Y + Caption->CalcHeight() + static_cast<float>(Gap);
    } else {
        Text->X = static_cast<float>(TextOX);
        Text->Y = static_cast<float>(TextOY);
    }
    // TextYOffset shifts only the typed text; Draw places the box by Text->Y, which stays.
    TextInput->X = static_cast<int>(Text->X);
    TextInput->Y = static_cast<int>(Text->Y + static_cast<float>(TextYOffset));
    return 0;
}

int TDialogTextInput::MenuPosition() {
    return PlaceMenu(OffsetX, OffsetY);
}

int TDialogTextInput::Manage() {
    if (Active == 0) return 0;
    if (OKClickedScreen) {
        if (OKClickedScreen->Logic() != 1) return 0;
        OKClickedScreen->Kill();
        Menu->ClearStates();
        return 1;
    }
    // The reference is dropped before OKClick, so a later tick does not manage the killed dialog
    // again.
    if (OKClickedDialog) {
        if (OKClickedDialog->Manage() == 0) return 0;
        OKClickedDialog->Kill();
        OKClickedDialog.reset();
        Menu->ClearStates();
        return OKClick();
    }
    if (DialogOK) {
        if (DialogOK->Manage() == 0) return 0;
        DialogOK->Kill();
        DialogOK.reset();
        Menu->ClearStates();
        Menu->ManageNoSound(0, 0);
        // Typing restarts once the error dialog is gone. Reset flushes the keys, so the one that
        // closed it does not land in the field.
        TextInput->Reset();
    }
    ManageTransitions();
    if (CloseResult != 0) return CloseResult;
    if (Disabled || Transitioning == 2) Menu->ManageFixedGlowOnly();
    // While a transition runs, neither the field nor the menu gets input.
    if (Transitioning > 0) return 0;
    auto ok = Menu->FindButton(u"OK");
    auto cancel = Menu->FindButton(u"Cancel");
    // The field is asked before the menu, so Enter and Escape count as its own answer and return
    // before the menu is managed.
    const int typed = TextInput->Manage();
    if (typed == 1) {
        if (ok) ok->SimulateClick();
        if (!OKClickTest()) return 0;
        return ProcessOKClickedFunc() == 0 ? 0 : OKClick();
    }
    if (typed == -1) {
        if (cancel) cancel->SimulateClick();
        return CancelClick();
    }
    Menu->Manage(0, 0);
    // Enter ends typing inside the field, a mouse click does not, hence Finish here. It follows
    // the test so that a refused text leaves the field open.
    if (Menu->Clicked(u"OK") && OKClickTest()) {
        TextInput->Finish();
        return ProcessOKClickedFunc() == 0 ? 0 : OKClick();
    }
    if (cancel) {
        const bool clicked = Menu->Clicked(u"Cancel") != 0;
        // Catches Escape when the field did not answer it with -1. No button was clicked then, so
        // the click sound is played by hand.
        if (clicked || (cancel->Active && KeyHit(KEY_ESCAPE))) {
            TextInput->Finish();
            if (!clicked) ClickSound();
            return CancelClick();
        }
    }
    return 0;
}

int TDialogTextInput::OKClickTest() {
    // Enter has made the field inactive; ForceDraw keeps its text on screen while the dialog
    // remains.
    TextInput->ForceDraw = 1;
    String& text = TextInput->Text;
    // Nothing but blanks is refused without a word, and the field goes on as it was.
    const size_t first = text.find_first_not_of(u' ');
    // npos stands for an empty text as well as for blanks only. With AllowNull set, a text of
    // blanks passes untrimmed.
    if (!AllowNull && first == String::npos) {
        Game->BlockKeys = 1;
        return 0;
    }
    // Blanks at either end are never meant, and would make " bob " look like "bob".
    if (first != String::npos) text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
    // The text may have shrunk, so the typing place is recomputed: " bob " becomes "bob" and
    // CurrentChar 4.
    TextInput->CurrentChar = static_cast<int>(text.size()) + 1;
    if (UppercaseFirstChar && !text.empty()) text[0] = plat::UpperChar(text[0]);
    // The hook sees the trimmed and upper-cased text. Only -1 refuses; other results pass.
    if (ErrorCheckFunc) {
        String message;
        if (ErrorCheckFunc(text, message) == -1) {
            // Without an error-dialog hook the refusal is silent, and typing goes on.
            if (ErrorDialogFunc) DialogOK = ErrorDialogFunc(message);
            if (DialogOK)
                DialogOK->ReenableEscapeKey = 0;
            else
                TextInput->Reset();
            // Finish sets BlockKeys to 0, so it is raised again for the typing that goes on.
            Game->BlockKeys = 1;
            return 0;
        }
    }
    return 1;
}

int TDialogTextInput::ProcessOKClickedFunc() {
    if (!OKClickedFunc) return 1;
    const int r = OKClickedFunc(*this);
    if (r < 1) {
        // Manage does nothing while Active is 0, so the dialog is kept on. A hook may set
        // OKClickedScreen or OKClickedDialog and return 0; the next Manage then runs that first.
        Active = 1;
        return 0;
    }
    return r;
}

int TDialogTextInput::OKClick() {
    ccFlushAll();
    return Close(1);
}

int TDialogTextInput::CancelClick() {
    TextInput->ForceDraw = 1;
    ccFlushAll();
    return Close(-1);
}

int TDialogTextInput::ClickSound() {
    if (auto ok = Menu ? Menu->FindButton(u"OK") : nullptr) ok->PlayClick();
    return 0;
}

int TDialogTextInput::Draw() {
    if (DrawDisabled == 0) {
        if (TDialog::Draw() == 0) return 0;
        // The box surrounds the entry: with w 400 and the default borders it is 380 wide, and a
        // 24-pixel text makes it 34 high.
        const float bx = static_cast<float>(x + BoxBorderH) + OffsetX;
        const float by = Text->Y - static_cast<float>(BoxBorderV) + OffsetY;
        const float bw = static_cast<float>(w - 2 * BoxBorderH);
        const float bh = static_cast<float>(2 * BoxBorderV) + Text->CalcHeight();
        if (DrawBox && BoxPicture && BoxPicture->image) {
            plat::DrawImageRect(BoxPicture->image, bx, by, bw, bh);
        } else if (DrawBox && BoxColor) {
            BoxColor->Apply();
            plat::DrawRect(bx, by, bw, bh);
            BoxColor->Restore();
        }
        // Copied on each draw so that the field moves along with the dialog's offset.
        TextInput->OffsetX = OffsetX;
        TextInput->OffsetY = OffsetY;
        TextInput->Draw();
        if (DialogOK) {
            if (DimWhenShowingDialogs) ccDimScreen(0.5f);
            DialogOK->Draw();
        }
    }
    if (OKClickedScreen) OKClickedScreen->Draw();
    if (OKClickedDialog) OKClickedDialog->Draw();
    return 1;
}

// TextInput is left in place, so the owner can still read the text afterwards.
int TDialogTextInput::Kill() {
    TDialog::Kill();
    if (Text) Text->Kill();
    BoxColor.reset();
    BoxPicture.reset();
    return 0;
}
