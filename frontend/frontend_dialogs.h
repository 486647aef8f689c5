// The front end's modal dialogs in one look: the picture "dialog" ("dialog2" for the
// name prompt), a dark red caption in the 20-pixel TrueType font, no highlight frame,
// the button row at y 400, and the logic clock restarted once the dialog is built so
// that the time spent building it is not caught up as play time.
//
// The caller owns what a builder returns: it calls Manage once per tick until it gives
// a result, Draw every frame, then Kill.
#pragma once

#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/text_input_dialog.h"

// The campaign jump prompt "Warp Zone!": "OK" and "Cancel" 50 px apart whatever the
// flag; Space confirms like Enter. Not started.
TDialogTextInputRef WarpZonePrompt(int withCancel);
// The player-name prompt (caption: text "Enter Name"): "OK" alone for 0, "OK" and
// "Cancel" 10 px apart for 1; Space types a space; the name check and its error
// dialog are installed, and the refused name characters too. Not started.
TDialogTextInputRef EnterNamePrompt(int withCancel);
// A message with "OK", started. The two are the same.
TDialogOKRef ErrorDialog(const String& text);
TDialogOKRef MakeDialogOK(const String& text);
// A question with "Yes" and "No" 10 px apart, started; keys pressed before it was made
// are flushed first so that they cannot answer it.
TDialogYesNoRef MakeDialogYesNo(const String& text);
