/*
 * Runs the player-list dialog by lending its list to the studio's player rules and taking the
 * result back. Rules copies the list box's names and selection into a short-lived QMPlayerList, a
 * method there makes the decision, and TakeList writes names and selection back where the dialog
 * stays open. A switch of player happens on the shared current profile, so OK and Cancel close
 * without copying anything back.
 */
#include "studio/qb_player_manager.h"

#include "framework/game.h"
#include "framework/globals.h"
#include "platform/core/object.h"
#include "platform/graphics/graphics.h"
#include "studio/profile.h"

const String QBPlayerManager::kBannedNameChars = u"\"|*\\/:;~?<>";

QBPlayerManagerRef QBPlayerManager::Create(const String& caption, const TGameImageRef& background,
                                           int width, int px, int py, int limit, const String&) {
    auto d = std::make_shared<QBPlayerManager>();
    d->Init(caption, background, width, px, py, 0);
    d->ListBox = TListBox::Create(10, 5, 0, 1, 500);
    d->MenuCreate(d->ButtonGap, String());
    d->Limit = limit;
    d->ListBox->Limit = limit;
    // A new player stays on the list as the current one; the chooser stays open.
    d->AutoAcceptAfterCreate = 0;
    d->FillList();
    d->x = px;
    d->y = py;
    return d;
}

int QBPlayerManager::MenuCreate(int, const String&) {
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    Menu->SetShadow(0, 0, 0, 0);
    for (const char16_t* name : {u"OK", u"Create", u"Delete", u"Cancel"})
        Menu->AddQuick(name, name);
    Menu->MakeRow(ButtonGap);
    Menu->FindButton(u"OK")->OKButton = 1;
    return MenuPosition();
}

int QBPlayerManager::DrawHeader() {
    // Without a header picture the caption is not drawn here either.
    if (!Header || !Header->image) return 0;
    TPlayerManager::DrawHeader();
    // The title stands on the banner.
    if (Caption) Caption->Draw(OffsetX, OffsetY, 1);
    return 0;
}

// The delete hook captures this dialog, so the returned rules must not outlive it.
QMPlayerList QBPlayerManager::Rules() {
    QMPlayerList rules;
    rules.Strings = ListBox->Strings;
    rules.Index = ListBox->Index;
    rules.Limit = Limit;
    rules.UpperFirstChar = UpperFirstChar;
    rules.CustomDeleteFunction = [this](QMPlayerList&) {
        return CustomDeleteFunction ? CustomDeleteFunction(*this) : 0;
    };
    return rules;
}

void QBPlayerManager::TakeList(const QMPlayerList& rules) {
    ListBox->Strings = rules.Strings;
    // Clearing first matters when rules.Index is -1: SetIndex is then skipped, and the old
    // selection would otherwise point into the new names.
    ListBox->ClearIndex();
    if (rules.Index >= 0) ListBox->SetIndex(rules.Index);
}

int QBPlayerManager::FillList() {
    QMPlayerList rules = Rules();
    rules.FillList();
    TakeList(rules);
    return 0;
}

int QBPlayerManager::HighlightCurrentPlayer() {
    return FillList();
}

int QBPlayerManager::OKClick() {
    QMPlayerList rules = Rules();
    // A 0 means that no player is selected.
    if (rules.OKClick() == 0) {
        if (!MessageNoSelection.empty()) ShowMessage(MessageNoSelection);
        return 0;
    }
    Close(1);
    return 1;
}

int QBPlayerManager::CancelClick() {
    QMPlayerList rules = Rules();
    rules.CancelClick();
    Close(1);
    return 0;
}

int QBPlayerManager::CreateProfile() {
    if (Rules().CreateRefused()) {
        ShowMessage(MessageCannotCreate);
        return 0;
    }
    if (!EnterNamePromptFunc) return 0;
    EnterName = EnterNamePromptFunc(1);
    if (!EnterName) return 0;
    // The prompt is set up before Start, so the first typed character already meets the banned
    // list.
    EnterName->TextInput->BannedChars = kBannedNameChars;
    EnterName->TextInput->AllowExtendedChars = 1;
    EnterName->ReenableEscapeKey = 0;
    EnterName->Start();
    return 0;
}

int QBPlayerManager::DeleteProfile() {
    QMPlayerList rules = Rules();
    // The list box changes only at TakeList, so the delete hook still finds the old names there.
    rules.DeleteConfirmed();
    TakeList(rules);
    return 0;
}
