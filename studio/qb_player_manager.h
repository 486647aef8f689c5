// The game's own "Choose Player" dialog over the framework's player chooser: its button
// row ("OK", "Create", "Delete", "Cancel", no shadow, no picture prefix), its header
// (the caption drawn again over the header picture) and its after-delete hook. The list and
// the choices follow the studio's player rules (studio/player_chooser.h): the profile
// folder's ".dat" files, the current player selected, the chooser staying open after a
// new player was made.
#pragma once

#include <functional>
#include <memory>

#include "framework/widgets/player_manager.h"
#include "studio/player_chooser.h"

class QBPlayerManager;
using QBPlayerManagerRef = std::shared_ptr<QBPlayerManager>;

class QBPlayerManager : public TPlayerManager {
public:
    // The characters a new player's name refuses as they are typed.
    static const String kBannedNameChars;

    // Runs after a player file was deleted, while the list still selects that player.
    std::function<int(QBPlayerManager&)> CustomDeleteFunction;
    // Shown when OK is pressed with nobody selected, so that the press gets an answer;
    // empty: the press does nothing.
    String MessageNoSelection;

    // Not started: the list filled with the current player selected, at (px, py).
    static QBPlayerManagerRef Create(const String& caption, const TGameImageRef& background,
                                     int width, int px, int py, int limit, const String& prefix);
    // Both arguments are ignored.
    int MenuCreate(int gap, const String& prefix) override;
    // The header picture, then the caption again on top of it.
    int DrawHeader() override;
    int FillList() override;
    int HighlightCurrentPlayer() override;
    int OKClick() override;
    int CancelClick() override;
    // The "no more players" message at the limit, else the name prompt.
    int CreateProfile() override;
    // After "Yes": the selected player's file, the delete hook, a fresh list.
    int DeleteProfile() override;

protected:
    // Escape closes the chooser like Cancel, but the tick reports nothing: the owner sees
    // the close through Active.
    int EscapeAnswer() const override { return 0; }

private:
    // The studio's rules over this dialog's list.
    QMPlayerList Rules();
    void TakeList(const QMPlayerList& rules);
};
