/*
 * Steps through a set of page pictures with a row of three buttons. Init builds the menu and the
 * empty page slots, and AddPage fills the slots in order. On each tick Logic first sets which
 * buttons apply to currPage, then lets the menu run, then acts on clicks. Both page-turning
 * methods go through TurnTo, which refuses a slot without a picture. Until Init has set a positive
 * page count, Logic and Draw do nothing.
 */
#include "studio/tutorial_window.h"

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/widgets/widget_sound.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

namespace {
constexpr int kButtonGap = 15;
constexpr int kButtonsBelow = 160;
constexpr int kTitleAbove = 177;

void SetActive(const TButtonRef& button, bool on) {
    if (button) button->Active = on ? 1 : 0;
}
}  // namespace

// The screen size is read once, at construction, so it must be set by then; a later change does
// not move the anchor.
QMTutorial::QMTutorial() : posx(ScreenWidth / 2), posy(ScreenHeight / 2) {}

int QMTutorial::Init(int showTutorial, int pageCount, const String& pagePrefix,
                     const String& titleImageName) {
    showThisTutorial = showTutorial;
    titleImage.reset();
    if (!titleImageName.empty()) {
        titleImage = ccLoadBitmap(Game->ImagePath + titleImageName + u".png", -1);
    }
    pageAddCounter = 0;
    currPage = 0;
    numPages = pageCount;

    // Init may run again for another tutorial, so the previous menu is killed before its
    // replacement is made.
    if (menu) menu->Kill();
    menu = TMenu::Create(u"", u"", 0, 0, 0);
    auto prev = menu->AddQuick(u"tutprev", u"tutprev");
    auto close = menu->AddQuick(u"tutclose", u"tutclose");
    auto next = menu->AddQuick(u"tutnext", u"tutnext");
    next->OKButton = 1;
    menu->MakeRow(kButtonGap);
    menu->SetY(static_cast<float>(posy + kButtonsBelow));
    // Close centred on the anchor, back and next beside it at the row's gap, so that
    // the two never overlap on a middle page.
    const float closeLeft = static_cast<float>(posx - close->w / 2);
    // With posx 400, a close button 100 wide and a back button 80 wide, close starts at 350, back
    // at 255 and next at 465.
    close->MoveTo(closeLeft, close->y);
    prev->MoveTo(closeLeft - kButtonGap - static_cast<float>(prev->w), prev->y);
    next->MoveTo(closeLeft + static_cast<float>(close->w + kButtonGap), next->y);

    pages.clear();
    if (numPages > 0) {
        // The slots start out null, which marks pages not added yet; AddPage assigns by index and
        // relies on the slot existing.
        pages.resize(static_cast<size_t>(numPages));
        if (!pagePrefix.empty()) {
            for (int i = 1; i <= numPages; ++i) AddPage(pagePrefix + plat::IntToString(i));
        }
    }
    isActive = 1;
    return 0;
}

int QMTutorial::AddPage(const String& pictureName) {
    if (pageAddCounter >= numPages) return 0;
    const int index = pageAddCounter;
    // Pages are drawn by their top-left corner.
    plat::AutoMidHandle(false);
    plat::ImagePtr picture;
    try {
        picture = ccLoadBitmap(Game->ImagePath + pictureName + u".png", -1);
    } catch (...) {
        // The setting outlives this call, so it must be switched back before the exception leaves,
        // or pictures loaded later would get the wrong handle.
        plat::AutoMidHandle(true);
        throw;
    }
    plat::AutoMidHandle(true);
    pages[static_cast<size_t>(index)] = picture;
    // The picture is already in its slot here, so an override of selectPage can use it. The
    // counter moves on afterwards, and a load that throws leaves it unchanged for the next
    // attempt.
    if (index == 0) selectPage(0);
    ++pageAddCounter;
    return index;
}

int QMTutorial::Logic() {
    if (numPages <= 0 || !menu) return 0;
    // A tutorial of one page is first and last at once, so close is its only active button.
    const bool last = currPage == numPages - 1;
    SetActive(menu->FindButton(u"tutprev"), currPage != 0);
    SetActive(menu->FindButton(u"tutnext"), !last);
    SetActive(menu->FindButton(u"tutclose"), last);
    menu->Manage(0, 0);
    if (menu->Clicked(u"tutprev")) PrevPage();
    if (menu->Clicked(u"tutclose")) Close();
    if (menu->Clicked(u"tutnext")) NextPage();
    return 0;
}

int QMTutorial::Draw() {
    if (numPages <= 0) return 0;
    if (titleImage) {
        plat::DrawImage(titleImage, static_cast<float>(posx),
                        static_cast<float>(posy - kTitleAbove), 0);
    }
    // A page that has not been added is skipped, while the title and the buttons are still drawn.
    if (currPage >= 0 && currPage < static_cast<int>(pages.size()) &&
        pages[static_cast<size_t>(currPage)]) {
        plat::DrawImage(pages[static_cast<size_t>(currPage)], static_cast<float>(posx),
                        static_cast<float>(posy), 0);
    }
    if (menu) menu->Draw(0, 0);
    return 0;
}

int QMTutorial::TurnTo(int page, const char16_t* sound) {
    if (page < 0 || page >= static_cast<int>(pages.size()) || !pages[static_cast<size_t>(page)]) {
        return 0;
    }
    // Set before selectPage runs, so an override finds currPage already on the new page.
    currPage = page;
    selectPage(currPage);
    PlayPooledSound(FindBankSound(sound));
    return 0;
}

int QMTutorial::PrevPage() {
    if (currPage == 0) return 0;
    return TurnTo(currPage - 1, u"tutprev");
}

int QMTutorial::NextPage() {
    if (currPage == numPages - 1) return 0;
    return TurnTo(currPage + 1, u"tutnext");
}

int QMTutorial::Close() {
    isActive = 0;
    return 0;
}

// Does nothing here; a derived class can override it to follow the page indexes passed by AddPage
// and TurnTo.
int QMTutorial::selectPage(int) {
    return 0;
}
