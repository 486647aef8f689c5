/*
 * Builds modal dialogs from the framework's generic ones and returns them laid out. Both text
 * prompts go through BuildPrompt, with a PromptLook holding their differences, and come back
 * unstarted. The messages and the question go through FinishMessage, which starts them, and then
 * get their buttons and caption height. In both paths the row's position is set before the last
 * MenuCreate.
 */
#include "frontend/frontend_dialogs.h"

#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/records.h"
#include "platform/core/object.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/player_chooser.h"
#include "studio/qb_player_manager.h"
#include "studio/startup_globals.h"

namespace {

constexpr int kButtonRowY = 400;

void RestartLogicClock() {
    if (Game && Game->FixedRateLogic) Game->FixedRateLogic->Init();
}

// The picture is loaded when its record has none yet. Without the database or the record the
// result is null, and the dialog is created with a null picture.
TGameImageRef DialogPicture(const String& name) {
    QMImageRef record = imdb ? imdb->FindImage(name) : nullptr;
    if (record && !record->image) imdb->Load(record);
    return record ? record->image : nullptr;
}

TColorRef DarkRed() {
    return TColor::Create(55, 0, 0, 1.0f);
}

TColorRef White() {
    return TColor::Create(255, 255, 255, 1.0f);
}

// The two text prompts differ only in these.
struct PromptLook {
    String caption;
    const char16_t* picture;
    int boxBorder;
    int menuXShift;
    // Below 0 the second row keeps the caller's cancel flag; 0 or 1 overrules it, as the warp
    // prompt's 1 does.
    int secondRowCancel;
    int secondRowGap;
    int okUsesSpace;
    bool nameChecks;
};

// A player's name is shown in the bitmap fonts of the welcome line: a character that font
// does not hold would silently go missing there, so it cannot be typed.
int NameCharDrawable(char16_t c) {
    // With no font loaded every character passes. Codes up to 255 index the font's table directly,
    // higher ones are looked up with FindChar; either way the slot must hold that very character.
    // 'A' is 65, so ID[65] has to be 65. Index 0 is refused.
    const TBitmapFontRef& font = BitMapFont20;
    if (!font) return 1;
    const int index = c <= 255 ? c : font->FindChar(String(1, c));
    return index > 0 && index < font->ArraySize && font->ID[static_cast<size_t>(index)] == c ? 1
                                                                                             : 0;
}

TDialogTextInputRef BuildPrompt(int withCancel, const PromptLook& look) {
    RestartLogicClock();
    auto d = TDialogTextInput::Create(look.caption, String(), 10, DialogPicture(look.picture), 0, 0,
                                      0, 0);
    d->TextInput->AllowExtendedChars = 1;
    d->Gap = 11;
    d->MenuCreate(withCancel, 50);
    d->DrawHighlight = 0;
    d->Shadow = TShadow::Create(2, 2, 0.5f);
    d->SetupCaption(FontCalibri20, DarkRed(), nullptr, nullptr);
    d->SetupText(FontCalibri20, White(), TShadow::Create(2, 2, 0.5f), 0, nullptr);
    d->BoxBorderH = look.boxBorder;
    if (look.nameChecks) {
        // The white name stands on a dark wooden field of the game's own.
        if (Game) d->BoxPicture = TGameImage::Create(Game->ImagePath + u"namefield.png", -1, 0);
        d->ErrorCheckFunc = CheckPlayerName;
        d->ErrorDialogFunc = ErrorDialog;
        // Whoever opens a name prompt, a typed name never holds a character a file name
        // cannot take.
        d->TextInput->BannedChars = QBPlayerManager::kBannedNameChars;
        d->TextInput->AcceptCharFunc = NameCharDrawable;
    }
    d->TextInput->CursorCol = White();
    d->MenuOX = d->MenuGetCentredX() + look.menuXShift;
    d->MenuOY = kButtonRowY;
    // The row is built a second time, now with its position set and the look's own flag and gap:
    // WarpZonePrompt(0) first builds without Cancel, then with it at a gap of 50. OK is looked up
    // after this, so that the Space setting lands on the row built last.
    d->MenuCreate(look.secondRowCancel < 0 ? withCancel : look.secondRowCancel, look.secondRowGap);
    if (auto ok = d->Menu ? d->Menu->FindButton(u"OK") : nullptr)
        ok->OKButtonUseSpace = look.okUsesSpace;
    RestartLogicClock();
    return d;
}

// The buttons are left to the caller, because a message and a question create them with different
// arguments; MenuOX and MenuOY are set by then.
template <typename D>
void FinishMessage(D& d) {
    d.DrawHighlight = 0;
    d.Shadow = TShadow::Create(3, 3, 0.4f);
    d.SetupCaption(FontCalibri20, DarkRed(), nullptr, nullptr);
    d.Start();
    d.MenuOX = d.MenuGetCentredX();
    d.MenuOY = kButtonRowY;
}

}  // namespace

TDialogTextInputRef WarpZonePrompt(int withCancel) {
    return BuildPrompt(withCancel, PromptLook{u"Warp Zone!", u"dialog", 90, 0, 1, 50, 1, false});
}

TDialogTextInputRef EnterNamePrompt(int withCancel) {
    const String caption = GameText ? GameText->FindString(u"Enter Name") : String();
    return BuildPrompt(withCancel, PromptLook{caption, u"dialog2", 60, 10, -1, 10, 0, true});
}

TDialogOKRef ErrorDialog(const String& text) {
    auto d = TDialogOK::Create(text, DialogPicture(u"dialog"), 0, 0, 0);
    FinishMessage(*d);
    d->MenuCreate();
    d->Caption->Y = 350;
    RestartLogicClock();
    return d;
}

TDialogOKRef MakeDialogOK(const String& text) {
    return ErrorDialog(text);
}

TDialogYesNoRef MakeDialogYesNo(const String& text) {
    FlushKeys();
    auto d = TDialogYesNo::Create(text, DialogPicture(u"dialog"), 0, 0, 0, 1, 50);
    FinishMessage(*d);
    d->MenuCreate(10);
    d->Caption->Y = 350;
    RestartLogicClock();
    return d;
}
