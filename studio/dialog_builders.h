// The studio's one-call dialogs: a styled, started message or question for a text
// (the form of the error and confirmation hooks of the choosers and the text-entry
// dialog), and the two ready-made name prompts, built but not started. Backgrounds
// come from the framework's image bank, the texts are in FontCalibri20.
#pragma once

#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/text_input_dialog.h"

// A message in red on "inputlong".
TDialogOKRef zqErrorDialog(const String& message);
// A message in white on "input".
TDialogOKRef zqMakeDialogOK(const String& message);
// A message in white on "inputlong".
TDialogOKRef zqMakeLongDialogOK(const String& message);
// A question in white on "inputlong"; keys hit before the call are dropped.
TDialogYesNoRef zqMakeDialogYesNo(const String& message);

// A name for a high-score table: the caption is text + the number + "!", up to 13
// characters, an empty name accepted.
TDialogTextInputRef zqEnterHighscoreNamePrompt(int withCancel, int number, const String& text);
// A name for a saved game: up to 14 characters, none of the file-name-unsafe ones.
TDialogTextInputRef zqEnterSaveGameNamePrompt(int withCancel, const String& caption);
