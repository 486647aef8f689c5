// The closing answers the list choosers (players, saved games) share, asked in this
// order after their menu and list box ran: a double click plays the OK button's click
// and loads; the OK button loads; Escape plays the OK button's click and cancels; the
// Cancel button cancels. Loading gives OKClick's result (0 without a selection),
// cancelling -1, and cancelling with Escape escapeAnswer. No answer: nothing was decided.
#pragma once

#include <optional>

#include "framework/input_layer.h"
#include "framework/widgets/menu.h"

template <class Chooser>
std::optional<int> ChooserAnswer(Chooser& chooser, bool doubleClicked, const char16_t* okName,
                                 int escapeAnswer = -1) {
    if (doubleClicked) {
        chooser.ClickSound();
        return chooser.OKClick();
    }
    if (chooser.Menu->Clicked(okName)) return chooser.OKClick();
    if (KeyHit(KEY_ESCAPE)) {
        chooser.ClickSound();
        chooser.CancelClick();
        return escapeAnswer;
    }
    if (chooser.Menu->Clicked(u"Cancel")) {
        chooser.CancelClick();
        return -1;
    }
    return std::nullopt;
}
