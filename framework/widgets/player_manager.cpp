/*
 * Builds its list of players from the profile folder and runs the chooser one tick at a time.
 * Manage serves an open message, question or name prompt first and goes no further while it waits
 * for an answer; after that it handles the base dialog, the list and the buttons. Lines of the
 * list stand for files, so every change on disk is followed by FillList, and the selection is set
 * again afterwards. Accepting or cancelling writes the result to Game->ProfileName and, when there
 * is one, Game->CurrentProfile. Create must be followed by Start, because the list box gets its
 * place only there.
 */
#include "framework/widgets/player_manager.h"

#include <algorithm>

#include "framework/draw_helpers.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/widgets/chooser_answer.h"
#include "framework/widgets/player_name.h"
#include "framework/widgets/profile.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"

namespace {
constexpr int KEY_DELETE = 46;
}

TPlayerManagerRef TPlayerManager::Create(const String& caption, const TGameImageRef& background,
                                         int width, int height, int px, int limit,
                                         const String& buttonImage) {
    auto d = std::make_shared<TPlayerManager>();
    d->Init(caption, background, width, height, px, 0);
    d->ListBox = TListBox::Create(10, 5, 0, 1, 500);
    d->MenuCreate(d->ButtonGap, buttonImage);
    d->Limit = limit;
    d->ListBox->Limit = limit;
    // The list must be filled before HighlightCurrentPlayer, which searches the names just read.
    d->FillList();
    d->HighlightCurrentPlayer();
    return d;
}

int TPlayerManager::MenuCreate(int gap, const String& buttonImage) {
    Menu = MakeDialogMenu();
    for (const char16_t* name : {u"OK", u"Create", u"Delete", u"Cancel"})
        Menu->AddQuick(buttonImage.empty() ? String(name) : buttonImage, name);
    Menu->MakeRow(ButtonGap);
    Menu->FindButton(u"OK")->OKButton = 1;
    return MenuPosition();
}

int TPlayerManager::Start() {
    TDialog::Start();
    return BoxSize();
}

int TPlayerManager::CalcSize() {
    return TDialog::CalcSize();
}

int TPlayerManager::MenuPosition() {
    return PlaceMenu(0, 0);
}

int TPlayerManager::BoxSize() {
    const float captionH = Caption->H;
    const float menuH = static_cast<float>(Menu->h);
    // The list gets what is left after both borders, the caption and the buttons. With h 400,
    // Border 10, a caption of 30, a menu of 40 and BoxBorderV 20 its height is 400 - 20 - 30 - 40
    // - 40 = 270, starting 60 below y.
    ListBox->SetCoords(
        static_cast<float>(x + BoxBorderH),
        static_cast<float>(y + Border) + captionH + static_cast<float>(BoxBorderV),
        static_cast<float>(w - 2 * BoxBorderH),
        static_cast<float>(h - 2 * Border) - captionH - menuH - static_cast<float>(2 * BoxBorderV));
    ListBox->CalcLineHeight();
    ListBox->LineHeight += LineHeightAddition;
    const int space = static_cast<int>(Menu->y - (Caption->Y + captionH));
    ListBox->Box->X += static_cast<float>(BoxXTweak);
    // Half of the spare room goes above the box: a space of 300 and a box of 270 put it 15 below
    // the caption. A BoxY other than 0 is taken as the coordinate itself, not as an offset from
    // the dialog.
    if (BoxY == 0)
        ListBox->Box->Y = Caption->Y + captionH + (static_cast<float>(space) - ListBox->Box->H) / 2;
    else
        ListBox->Box->Y = static_cast<float>(BoxY);
    return 0;
}

int TPlayerManager::FillList() {
    ListBox->Strings.clear();
    const auto entries = plat::ListFolder(Game->ProfilePath);
    // The old names are already gone, so a folder that cannot be listed leaves an empty list.
    if (!entries) return 0;
    for (const String& entry : *entries) {
        if (entry == u"." || entry == u"..") continue;
        // The last dot counts, so "a.b.dat" is listed as "a.b". The comparison is case-sensitive
        // and passes over "Ann.DAT"; a file called just ".dat" gives an empty name, which the name
        // rule below refuses.
        const size_t dot = entry.rfind(u'.');
        if (dot == String::npos || entry.compare(dot + 1, String::npos, u"dat") != 0) continue;
        String name = entry.substr(0, dot);
        // A listed name becomes a path when it is chosen.
        if (!ccIsUsablePlayerName(name)) continue;
        ListBox->Strings.push_back(std::move(name));
    }
    return 0;
}

int TPlayerManager::HighlightCurrentPlayer() {
    // Cleared before the search, so that a missing profile or an unlisted name leaves nothing
    // selected.
    ListBox->ClearIndex();
    if (!Game->CurrentProfile) return 0;
    const auto& names = ListBox->Strings;
    const auto found = std::find(names.begin(), names.end(), Game->CurrentProfile->Name);
    if (found != names.end()) ListBox->SetIndex(static_cast<int>(found - names.begin()));
    return 0;
}

int TPlayerManager::CreateProfile() {
    // With a Limit of 10 the tenth player can still be made, and the prompt is refused once ten
    // are listed.
    if (Limit > 0 && static_cast<int>(ListBox->Strings.size()) >= Limit) {
        ShowMessage(MessageCannotCreate);
        return 0;
    }
    // Without a prompt hook there is nothing to open.
    if (!EnterNamePromptFunc) return 1;
    EnterName = EnterNamePromptFunc(1);
    if (!EnterName) return 1;
    // The field is set up before the prompt starts. The extra characters are appended after
    // MakeCharsFileNameSafe, so they add to the banned ones instead of replacing them.
    if (auto& field = EnterName->TextInput) {
        field->UppercaseFirstCharAsTyped = UpperFirstChar;
        field->MakeCharsFileNameSafe();
        field->BannedChars += ExtraBannedChars;
    }
    if (EnterName->Menu) EnterName->Menu->ManageNoSound(0, 0);
    EnterName->Start();
    EnterName->ReenableEscapeKey = 0;
    return 1;
}

// The current profile is left alone even when its own file is the one deleted: OKClick later puts
// the selected player in its place, CancelClick the first listed one.
int TPlayerManager::DeleteProfile() {
    const int index = ListBox->Index;
    if (index < 0 || index >= static_cast<int>(ListBox->Strings.size())) return 0;
    // A copy, so the name stays valid even when the owner's hook refills the list.
    const String name = ListBox->Strings[static_cast<size_t>(index)];
    // The hook runs while the player's file still exists, so it can read it or find what belongs
    // to it.
    if (DeleteProfileUserFunction) DeleteProfileUserFunction(name);
    // Listed names passed the player-name rule, so the path stays in the profile folder.
    if (ccIsUsablePlayerName(name)) plat::DeleteFile(Game->ProfilePath + name + u".dat");
    ListBox->ClearIndex();
    FillList();
    const int last = static_cast<int>(ListBox->Strings.size()) - 1;
    ListBox->SetIndex(std::min(index, last));
    return 0;
}

void TPlayerManager::ShowMessage(const String& text) {
    if (ErrorDialogFunc) {
        // This way does not block: the message is only stored here, and Manage runs it on the
        // following ticks. A hook that returns null shows nothing, and the blocking box is not
        // used in its place.
        DialogOK = ErrorDialogFunc(text);
        if (DialogOK) DialogOK->ReenableEscapeKey = 0;
        return;
    }
    ccEnablePolledInput();
    ccDialogOK(text, 400, 100);
    ccDisablePolledInput();
}

int TPlayerManager::DeleteProfileCheck() {
    if (ListBox->Index == -1) return 0;
    if (ListBox->Strings.size() == 1) {
        ShowMessage(MessageCannotDelete);
    } else if (DialogYesNoFunc) {
        // Only opens the question. The answer arrives in Manage on a later tick, and DeleteProfile
        // is called from there.
        DialogYesNo = DialogYesNoFunc(MessageConfirmDelete);
        if (DialogYesNo) DialogYesNo->ReenableEscapeKey = 0;
    } else {
        // No question box of its own: nothing is asked and nothing deleted.
        ccEnablePolledInput();
        ccDisablePolledInput();
    }
    return 0;
}

int TPlayerManager::OKClick() {
    if (ListBox->Index == -1) return 0;
    const String name = ListBox->Value;
    Game->ProfileName = name;
    if (Game->CurrentProfile) {
        // The name has to change before Load, which finds the player's file by it.
        Game->CurrentProfile->Name = name;
        Game->CurrentProfile->Load();
    }
    Game->IniUpdate(1);
    Close(1);
    return 1;
}

int TPlayerManager::CancelClick() {
    const auto& profile = Game->CurrentProfile;
    const auto& names = ListBox->Strings;
    // Cancelling normally changes nothing. Only when the current player has gone from the list,
    // for example deleted in this dialog, is another one loaded and the settings written.
    if (profile && std::find(names.begin(), names.end(), profile->Name) == names.end()) {
        const String first = names.empty() ? String() : names.front();
        Game->ProfileName = first;
        profile->Name = first;
        // With nobody left there is no player file to read.
        if (!first.empty()) profile->Load();
        Game->IniUpdate(1);
    }
    Close(1);
    return 0;
}

int TPlayerManager::ClickSound() {
    if (auto ok = Menu ? Menu->FindButton(u"OK") : nullptr) ok->PlayClick();
    return 0;
}

void TPlayerManager::AfterSubDialog() {
    Menu->ManageNoSound(0, 0);
    Menu->ClearMouseClick();
}

// The sub-dialogs' Manage gives 0 while they are open, and that ends the tick here, so neither the
// list nor the buttons react beneath them. Any other answer closes the sub-dialog, and the rest of
// the tick goes on as usual.
int TPlayerManager::Manage() {
    if (DialogOK) {
        if (DialogOK->Manage() == 0) {
            Menu->ManageFixedGlowOnly();
            return 0;
        }
        DialogOK->Kill();
        DialogOK.reset();
        AfterSubDialog();
    }
    if (DialogYesNo) {
        const int answer = DialogYesNo->Manage();
        if (answer == 0) {
            Menu->ManageFixedGlowOnly();
            return 0;
        }
        DialogYesNo->Kill();
        DialogYesNo.reset();
        AfterSubDialog();
        // The question is released first, so it is no longer open when the list is read again.
        if (answer == 1) DeleteProfile();
    }
    if (EnterName) {
        const int answer = EnterName->Manage();
        if (answer == 0) {
            Menu->ManageFixedGlowOnly();
            return 0;
        }
        if (answer == 1) {
            // Copied out of the prompt, since the first letter is changed before the name goes to
            // the owner's hook.
            String text = EnterName->TextInput->Text;
            if (UpperFirstChar && !text.empty()) text[0] = plat::UpperChar(text[0]);
            if (CreateProfileFunc) CreateProfileFunc(text);
            // The new player appears only if the hook wrote a file for it, and is selected only if
            // the hook also made it the current profile. Otherwise the highlight goes back to
            // whoever is current.
            FillList();
            HighlightCurrentPlayer();
        }
        EnterName->Kill();
        EnterName.reset();
        AfterSubDialog();
        // Accepts whatever line is selected now. Without a selection OKClick gives 0 and the
        // chooser stays open.
        if (answer == 1 && AutoAcceptAfterCreate) return OKClick();
    }
    if (TDialog::Manage() == 0) return 0;
    // After the menu, so that the menu sees a click before the list box takes it.
    ListBox->Manage();
    // A double click on a line counts as pressing OK; DoubleClicked is -1 when there was none. An
    // empty answer means that the chooser was not closed in this tick, so the other buttons are
    // looked at.
    if (const auto answer =
            ChooserAnswer(*this, ListBox->DoubleClicked != -1, u"OK", EscapeAnswer()))
        return *answer;
    if (Menu->Clicked(u"Create") && CreateProfile() == 0) return 0;
    if (Menu->Clicked(u"Delete") || KeyHit(KEY_DELETE)) DeleteProfileCheck();
    return 0;
}

int TPlayerManager::Draw() {
    // DrawDisabled hides the chooser itself, while open sub-dialogs are still drawn below.
    if (DrawDisabled == 0) {
        if (Active && DimWhenActive == 1) ccDimScreen(0.5f);
        // The base class is kept from showing the menu, because it is drawn further down, over the
        // list, the front frame and the header.
        MenuShow = 0;
        if (TDialog::Draw() == 0) return 0;
        ListBox->Draw();
        if (FrontFrame && FrontFrame->image)
            plat::DrawImage(FrontFrame->image, static_cast<float>(FrontFrameX),
                            static_cast<float>(FrontFrameY), 0);
        DrawHeader();
        Menu->Draw(0, 0);
        const bool promptOpen = EnterName && EnterName->Active;
        const bool questionOpen =
            (DialogOK && DialogOK->Active) || (DialogYesNo && DialogYesNo->Active);
        // Either flag dims behind the name prompt, but only DimWhenShowingDialogs dims behind a
        // message or question. The dimming comes before the sub-dialogs are drawn, so they keep
        // their full brightness.
        if ((DimWhenShowingDialogs || DimWhenShowingEnterNamePrompt) && promptOpen)
            ccDimScreen(0.5f);
        if (DimWhenShowingDialogs && questionOpen) ccDimScreen(0.5f);
    }
    if (EnterName) EnterName->Draw();
    if (DialogOK) DialogOK->Draw();
    if (DialogYesNo) DialogYesNo->Draw();
    return 1;
}

int TPlayerManager::DrawHeader() {
    if (Header && Header->image)
        plat::DrawImage(Header->image, static_cast<float>(HeaderX), static_cast<float>(HeaderY), 0);
    return 0;
}

int TPlayerManager::Kill() {
    TDialog::Kill();
    if (ListBox) ListBox->Kill();
    FrontFrame.reset();
    Header.reset();
    return 0;
}
