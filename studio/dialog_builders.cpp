/*
 * Builds the game's ready-styled dialogs: messages, a yes/no question and two name prompts. The
 * public functions pick wording, background and limits, and the helpers above them apply the
 * shared look. Message and yes/no dialogs are started here before they are returned, whereas the
 * prompts come back without a Start call. The image bank, the font and Game with its logic clock
 * must exist before any of these is called.
 */
#include "studio/dialog_builders.h"

#include "framework/game.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/widgets/player_name.h"
#include "platform/core/string_util.h"
#include "studio/startup_globals.h"

namespace {

TGameImageRef Background(const char16_t* name) {
    return images->Find(name);
}

TShadowRef TextShadow() {
    return TShadow::Create(1.0f, 1.0f, 0.6f);
}

// The looks every builder shares, then the dialog opened in place at once.
void StyleAndStart(TDialog& d, int red, int green, int blue) {
    d.DrawHighlight = 0;
    d.Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    d.SetupCaption(FontCalibri20, TColor::Create(red, green, blue, 1.0f), TextShadow(), nullptr);
    d.Start();
    // The time spent building is not caught up by the next logic step.
    Game->FixedRateLogic->Init();
}

TDialogOKRef MessageDialog(const String& message, const char16_t* background, int red, int green,
                           int blue) {
    auto d = TDialogOK::Create(message, Background(background), 0, 0, 0);
    StyleAndStart(*d, red, green, blue);
    return d;
}

// Filled by position in braces, so the order of the fields matters: two swapped numbers would
// still compile.
struct PromptStyle {
    const char16_t* background;
    int maxLength;
    int allowNull;
    int boxBorderH;
};

// Shared by both prompts. The clock is reset on entry and again at the end, so the time taken by
// the building in between does not count either.
TDialogTextInputRef NamePrompt(int withCancel, const String& caption, const PromptStyle& style) {
    Game->FixedRateLogic->Init();
    auto d = TDialogTextInput::Create(caption, u"", style.maxLength, Background(style.background),
                                      0, 0, 0, 0);
    d->DrawHighlight = 0;
    d->Gap = 11;
    d->AllowNull = style.allowNull;
    d->MenuCreate(withCancel, 50);
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    d->SetupCaption(FontCalibri20, TColor::Create(255, 255, 255, 1.0f), TextShadow(), nullptr);
    d->SetupText(FontCalibri20, TColor::Create(255, 255, 255, 1.0f), TextShadow(), 0, nullptr);
    d->TextInput->DotCol = TColor::Create(255, 255, 255, 1.0f);
    d->TextInput->AllowExtendedChars = 1;
    d->BoxBorderH = style.boxBorderH;
    Game->FixedRateLogic->Init();
    return d;
}

}  // namespace

TDialogOKRef zqErrorDialog(const String& message) {
    return MessageDialog(message, u"inputlong", 255, 0, 0);
}

TDialogOKRef zqMakeDialogOK(const String& message) {
    return MessageDialog(message, u"input", 255, 255, 255);
}

TDialogOKRef zqMakeLongDialogOK(const String& message) {
    return MessageDialog(message, u"inputlong", 255, 255, 255);
}

TDialogYesNoRef zqMakeDialogYesNo(const String& message) {
    // Key presses still waiting are dropped before the question exists, so that an earlier press
    // cannot answer it.
    FlushKeys();
    auto d = TDialogYesNo::Create(message, Background(u"inputlong"), 0, 0, 0, 1, 50);
    StyleAndStart(*d, 255, 255, 255);
    return d;
}

// The number is joined straight onto the text, so the text has to bring its own space: "Place "
// with 3 gives "Place 3!". Up to 13 characters are taken, and AllowNull is on.
TDialogTextInputRef zqEnterHighscoreNamePrompt(int withCancel, int number, const String& text) {
    return NamePrompt(withCancel, text + plat::IntToString(number) + u"!",
                      {u"inputlong", 13, 1, 80});
}

TDialogTextInputRef zqEnterSaveGameNamePrompt(int withCancel, const String& caption) {
    auto d = NamePrompt(withCancel, caption, {u"input", 14, 0, 40});
    // Only this prompt bans characters and turns AllowNull off; the high-score prompt leaves
    // BannedChars as the dialog made it.
    d->TextInput->BannedChars = kPlayerNameBannedChars;
    return d;
}
