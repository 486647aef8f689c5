/*
 * Lists the saved games of one folder by file extension and lets the player load or delete one.
 * Create fills the list; Start then places the list box and builds the arrow menus around it, so
 * it has to run before Manage, which uses those menus unchecked. Manage lets an open message or
 * question finish first, then handles the list, the buttons and the scrolling. StartList and
 * EndList are the first and last visible lines, and the arrows move them together. Loading itself
 * is left to the owner, who acts on the answer 1 and the selection.
 */
#include "framework/widgets/save_game_manager.h"

#include <algorithm>

#include "framework/draw_helpers.h"
#include "framework/input_layer.h"
#include "framework/widgets/chooser_answer.h"
#include "platform/io/filesystem.h"

TSaveGameManagerRef TSaveGameManager::Create(const String& caption, const TGameImageRef& background,
                                             int width, int px, int py, const String& extension,
                                             const String& directory, const String& deleteMessage) {
    auto d = std::make_shared<TSaveGameManager>();
    d->Directory = directory;
    d->Init(caption, background, width, 0, px, py);
    d->ListBox = QMListBox::Create(5, 0, 1, 500);
    d->MenuCreate();
    // Needed before FillList, which compares each file's ending with it.
    d->Extension = extension;
    d->FillList();
    d->DeleteMessage = deleteMessage;
    d->x = px;
    d->y = py;
    return d;
}

// "saves/", "slot1" and "sav" give "saves/slot1.sav". Directory must therefore end with its
// separator, and Extension has no dot of its own.
String TSaveGameManager::FilePath(const String& name) const {
    return Directory + name + u"." + Extension;
}

int TSaveGameManager::MenuCreate() {
    Menu = MakeDialogMenu();
    for (const char16_t* name : {u"Cancel", u"Delete", u"Load"}) Menu->AddQuick(name, u"");
    Menu->MakeRow(ButtonGap);
    Menu->FindButton(u"Load")->OKButton = 1;
    return MenuPosition();
}

int TSaveGameManager::MenuPosition() {
    return PlaceMenu(0, 0);
}

int TSaveGameManager::CalcSize() {
    return TDialog::CalcSize();
}

int TSaveGameManager::Start() {
    TDialog::Start();
    // The box is placed before the arrow menus are made, because they take their positions from
    // its edges.
    BoxSize();
    MenuArrowCreate();
    const int last = static_cast<int>(ListBox->Strings.size()) - 1;
    // The last visible line may not lie past the last name: three saved games allow at most 2, and
    // an empty list gives -1.
    if (ListBox->EndList > last) ListBox->EndList = last;
    // A double click from an earlier opening would load again at once.
    ListBox->DoubleClicked = -1;
    return 0;
}

int TSaveGameManager::BoxSize() {
    const float captionH = Caption->H;
    const auto menuH = static_cast<float>(Menu->CalcHeight());
    ListBox->SetCoords(
        static_cast<float>(x + BoxBorderH),
        static_cast<float>(y + Border) + captionH + static_cast<float>(BoxBorderV),
        static_cast<float>(w - 2 * BoxBorderH),
        static_cast<float>(h - 2 * Border) - captionH - menuH - static_cast<float>(2 * BoxBorderV));
    ListBox->CalcLineHeight();
    const float captionBottom = Caption->Y + captionH;
    const int space = static_cast<int>(Menu->y - captionBottom);
    // Centred by default: with 200 between caption and buttons and a box of 160, it starts 20
    // below the caption. Any other BoxY is used directly as the coordinate.
    if (BoxY == 0)
        ListBox->Box->Y = captionBottom + (static_cast<float>(space) - ListBox->Box->H) / 2;
    else
        ListBox->Box->Y = static_cast<float>(BoxY);
    return 0;
}

TMenuRef TSaveGameManager::ArrowMenu(const char16_t* name) const {
    auto menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    menu->AddQuick(name, u"");
    return menu;
}

int TSaveGameManager::MenuArrowCreate() {
    const auto& box = *ListBox->Box;
    MenuArrowUp = ArrowMenu(u"Up");
    auto up = MenuArrowUp->FindButton(u"Up");
    // Up sits directly on the top edge of the box, so its own height is taken off; Down starts at
    // the bottom edge.
    MenuArrowUp->SetY(box.Y - static_cast<float>(up->h));
    // With -1 the button lines up with the right edge: a box at 100, 300 wide, and a button of 40
    // give 360. The result is kept, so Down and later openings use the same position. Other
    // negative values leave X as ArrowMenu set it.
    if (NavButtonsXPosition == -1) NavButtonsXPosition = static_cast<int>(box.X + box.W) - up->w;
    if (NavButtonsXPosition >= 0) MenuArrowUp->SetX(static_cast<float>(NavButtonsXPosition));
    MenuArrowDown = ArrowMenu(u"Down");
    MenuArrowDown->SetY(box.Y + box.H);
    if (NavButtonsXPosition >= 0) MenuArrowDown->SetX(static_cast<float>(NavButtonsXPosition));
    return 0;
}

int TSaveGameManager::FillList() {
    ListBox->Strings.clear();
    if (const auto entries = plat::ListFolder(Directory)) {
        for (const String& entry : *entries) {
            if (entry == u"." || entry == u"..") continue;
            const size_t dot = entry.rfind(u'.');
            // The ending after the last dot must match exactly, including case; "a.b.sav" is
            // listed as "a.b".
            if (dot == String::npos || entry.compare(dot + 1, String::npos, Extension) != 0)
                continue;
            // Only files: a folder of that name is no saved game and is never deleted.
            if (plat::FileType(Directory + entry) != plat::kFileRegular) continue;
            ListBox->Strings.push_back(entry.substr(0, dot));
        }
    }
    // An index from before would point at a different file in the new list.
    ListBox->ClearIndex();
    return 0;
}

int TSaveGameManager::DeleteSaveGameCheck() {
    if (ListBox->Index == -1) return 0;
    // Without a hook for the question nothing is deleted.
    if (!DialogYesNoFunc) {
        ccEnablePolledInput();
        ccDisablePolledInput();
        return 0;
    }
    DialogYesNo = DialogYesNoFunc(DeleteMessage);
    if (DialogYesNo) DialogYesNo->ReenableEscapeKey = 0;
    return 0;
}

// The selection is left in place for the owner to read after the dialog has closed.
int TSaveGameManager::OKClick() {
    if (ListBox->Index == -1) return 0;
    Close(1);
    return 1;
}

// Closes exactly as OKClick does; only the returned 0 tells that nothing was chosen.
int TSaveGameManager::CancelClick() {
    Close(1);
    return 0;
}

int TSaveGameManager::ClickSound() {
    if (auto load = Menu ? Menu->FindButton(u"Load") : nullptr) load->PlayClick();
    return 0;
}

void TSaveGameManager::AfterSubDialog() {
    Menu->ManageNoSound(0, 0);
}

void TSaveGameManager::DeleteChosen() {
    const int count = static_cast<int>(ListBox->Strings.size());
    const int index = ListBox->Index;
    // The selected entry names the file; it was listed as a file of this folder.
    if (index >= 0 && index < count) {
        const String path = FilePath(ListBox->Strings[static_cast<size_t>(index)]);
        // The type is looked up again, since the folder may have changed after it was listed.
        if (plat::FileType(path) == plat::kFileRegular) plat::DeleteFile(path);
    }
    ListBox->ClearIndex();
    FillList();
    // The view goes back to the top. EndList is the smaller of the box's last line and the last
    // name: two remaining games give 1, none gives -1.
    ListBox->StartList = 0;
    ListBox->EndList =
        std::min(QMListBox::LastItemInList, static_cast<int>(ListBox->Strings.size()) - 1);
    ListBox->Index = -1;
}

int TSaveGameManager::Manage() {
    if (DialogOK) {
        if (DialogOK->Manage() == 0) return 0;
        DialogOK->Kill();
        DialogOK.reset();
        AfterSubDialog();
    }
    if (DialogYesNo) {
        const int answer = DialogYesNo->Manage();
        if (answer == 0) return 0;
        DialogYesNo->Kill();
        DialogYesNo.reset();
        AfterSubDialog();
        // Runs only after the question is gone; a refusal just lets the tick go on.
        if (answer == 1) DeleteChosen();
    }
    if (TDialog::Manage() == 0) return 0;
    MenuArrowUp->Manage(0, 0);
    MenuArrowDown->Manage(0, 0);
    ListBox->Manage();
    // A double click on a line counts as pressing Load. Start resets DoubleClicked to -1 so that
    // only clicks of this opening get here.
    if (const auto answer = ChooserAnswer(*this, ListBox->DoubleClicked != -1, u"Load"))
        return *answer;
    if (Menu->Clicked(u"Delete")) DeleteSaveGameCheck();
    auto& list = *ListBox;
    if (MenuArrowUp->Clicked(u"Up")) {
        if (list.StartList == 0) return 0;
        --list.StartList;
        --list.EndList;
    }
    if (MenuArrowDown->Clicked(u"Down")) {
        if (list.EndList >= static_cast<int>(list.Strings.size()) - 1) return 0;
        ++list.StartList;
        ++list.EndList;
    }
    return 0;
}

int TSaveGameManager::Draw() {
    if (Active && DimWhenActive == 1) ccDimScreen(0.5f);
    if (TDialog::Draw() == 0) return 0;
    ListBox->Draw();
    if (MenuArrowUp) MenuArrowUp->Draw(0, 0);
    if (MenuArrowDown) MenuArrowDown->Draw(0, 0);
    const bool subOpen = (DialogOK && DialogOK->Active) || (DialogYesNo && DialogYesNo->Active);
    // Dimmed after the list and arrows but before the sub-dialogs, so only what lies behind them
    // gets darker.
    if (DimWhenShowingDialogs == 1 && subOpen) ccDimScreen(0.5f);
    if (DialogOK) DialogOK->Draw();
    if (DialogYesNo) DialogYesNo->Draw();
    return 1;
}

int TSaveGameManager::Kill() {
    TDialog::Kill();
    if (ListBox) ListBox->Kill();
    return 0;
}
