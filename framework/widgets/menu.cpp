/*
 * Stacks picture buttons down the screen, runs them each tick and answers by name which one was
 * clicked or is under the pointer. New buttons pass through DoAddNew, which places them at NextY,
 * and IncreaseHeight, which moves NextY on. Manage empties the two recorded names and refills them
 * from the buttons; Clicked and MouseOver look only at those names, so they are asked after
 * Manage. Centring measures the buttons first and then shifts them as a block, which replaces x,
 * y, w and h with measured values. The loops over the list skip null entries.
 */
#include "framework/widgets/menu.h"

#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/pointer.h"
#include "framework/widgets/widget_sound.h"
#include "platform/core/string_util.h"

const String TMenu::SoundExt = u".wav";

TMenuRef TMenu::Create(const String& mouseOverSound, const String& clickSound, float px, float py,
                       int gap) {
    auto m = std::make_shared<TMenu>();
    m->Init(mouseOverSound, clickSound, px, py, gap);
    return m;
}

int TMenu::Init(const String& mouseOverSound, const String& clickSound, float px, float py,
                int gap) {
    Clear();
    x = px;
    y = py;
    Gap = gap;
    // With AddGap back at 0, the first button added counts its own height only.
    AddGap = 0;
    h = 0;
    NextY = static_cast<int>(py);
    MouseOverName.clear();
    ClickedName.clear();
    // Each menu loads its own copies; the sound bank is not asked.
    if (!mouseOverSound.empty())
        SoundMouseOver = LoadWidgetSound(Game->SoundPath + mouseOverSound + SoundExt);
    if (!clickSound.empty()) SoundClick = LoadWidgetSound(Game->SoundPath + clickSound + SoundExt);
    return 0;
}

int TMenu::Kill() {
    for (const auto& b : *this)
        if (b) b->Kill();
    Clear();
    return 0;
}

int TMenu::SetButtonCaptionRoundCoords(int roundCoords, int roundX, int roundY) {
    for (const auto& b : *this) {
        if (!b || !b->Caption) continue;
        b->Caption->RoundCoords = roundCoords;
        b->Caption->RoundXCoord = roundX;
        b->Caption->RoundYCoord = roundY;
    }
    return 0;
}

int TMenu::SetShadow(int on, float offsetX, float offsetY, float alpha) {
    Shadow = on;
    ShadowX = offsetX;
    ShadowY = offsetY;
    ShadowAlpha = alpha;
    return 0;
}

int TMenu::ResetShadow(int on, float offsetX, float offsetY, float alpha) {
    for (const auto& b : *this)
        if (b) b->SetShadow(on, offsetX, offsetY, alpha);
    return 0;
}

// ResetShadow alters the buttons already present, and SetShadow stores the values that DoAddNew
// hands to later ones.
int TMenu::ChangeShadow(int on, float offsetX, float offsetY, float alpha) {
    ResetShadow(on, offsetX, offsetY, alpha);
    return SetShadow(on, offsetX, offsetY, alpha);
}

int TMenu::SetAlpha(float alpha) {
    for (const auto& b : *this)
        if (b) b->Alpha = alpha;
    return 0;
}

TButtonRef TMenu::DoAddNew(const String& image, const String& mouseOverImage, const String& name,
                           int frameWidth, int frameHeight, int frames) {
    auto b = std::make_shared<TButton>();
    b->UseMenuPath = 1;
    b->Load(image, mouseOverImage, u"", u"", frameWidth, frameHeight, frames);
    // NextY is read but not advanced, so two calls in a row land at the same height. AddPair
    // relies on this; other callers must follow with IncreaseHeight.
    b->CentreX(NextY);
    // Load was given empty sound names, because the buttons share the menu's two sounds.
    b->SoundMouseOver = SoundMouseOver;
    b->SoundClick = SoundClick;
    b->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
    if (!name.empty()) b->SetName(name);
    AddLast(b);
    return b;
}

// NextY always moves by height plus Gap, while h takes a gap only between buttons. From py 100
// with Gap 10, two buttons 40 high bring NextY to 150 and then 200, and h to 40 and then 90.
int TMenu::IncreaseHeight(const TButtonRef& button) {
    NextY += button->h + Gap;
    h += button->h;
    if (AddGap) h += Gap;
    AddGap = 1;
    return 0;
}

TButtonRef TMenu::AddNew(const String& image, const String& mouseOverImage, const String& name,
                         int frameWidth, int frameHeight, int frames) {
    auto b = DoAddNew(image, mouseOverImage, name, frameWidth, frameHeight, frames);
    IncreaseHeight(b);
    return b;
}

TButtonRef TMenu::AddQuick(const String& image, const String& name) {
    return AddNew(image, image + u"MO", name, 0, 0, 1);
}

TButtonRef TMenu::AddQuickAuto(const String& image, const String& name) {
    auto b = AddQuick(image, name);
    // The extra pictures are looked for in the folder the button reports, and one that is not
    // there is skipped.
    const String folder = b->GetPath();
    if (ccFileExists(folder + image + u"_disabled" + TButton::Ext))
        b->LoadDisabled(image + u"_disabled");
    if (ccFileExists(folder + image + u"_down" + TButton::Ext))
        b->LoadMouseClick(image + u"_down", 200);
    return b;
}

int TMenu::AddPair(const String& leftImage, const String& rightImage, int gap,
                   const String& namePrefix) {
    auto left = DoAddNew(leftImage, leftImage + u"MO", u"", 0, 0, 1);
    auto right = DoAddNew(rightImage, rightImage + u"MO", u"", 0, 0, 1);
    if (!namePrefix.empty()) {
        left->SetName(namePrefix + left->name);
        right->SetName(namePrefix + right->name);
    }
    // Both buttons were centred on their own, so the right one is now placed from the left: with
    // left x 270, width 100 and gap 50 it goes to 420.
    right->x = left->x + static_cast<float>(left->w + gap);
    // The row is counted once, by its taller button, so the next one clears both.
    IncreaseHeight(left->h > right->h ? left : right);
    return 0;
}

TButtonRef TMenu::FindButton(const String& name) {
    // Only the searched name is upper-cased here; a button whose stored name is not upper case is
    // never found.
    const String key = plat::Upper(name);
    for (const auto& b : *this)
        if (b && b->name == key) return b;
    return nullptr;
}

int TMenu::Clicked(const String& name) {
    if (plat::Upper(name) != ClickedName) return 0;
    // Using up the click makes a second question for the same name in this tick answer 0. With
    // ClearClickedName at 0 the answer stays 1 until the name is next cleared.
    if (ClearClickedName == 1) ClickedName.clear();
    return 1;
}

int TMenu::MouseOver(const String& name) {
    if (plat::Upper(name) != MouseOverName) return 0;
    if (ClearMouseOverName == 1) MouseOverName.clear();
    return 1;
}

// ---- Layout -------------------------------------------------------------------------

int TMenu::StoreOriginalCoords() {
    for (const auto& b : *this)
        if (b) b->StoreOriginalCoords();
    OX = x;
    OY = y;
    return 0;
}

int TMenu::CalcLeft() {
    // Starts above any expected coordinate so that the first button replaces it; an empty menu
    // leaves x at 10000.
    x = 10000;
    for (const auto& b : *this)
        if (b && b->x < x) x = b->x;
    return 0;
}

int TMenu::CalcTop() {
    y = 10000;
    for (const auto& b : *this)
        if (b && b->y < y) y = b->y;
    return 0;
}

int TMenu::CalcCoords() {
    CalcLeft();
    return CalcTop();
}

// Measures the real left edge first, so the stored x need not be current. Buttons at 120 and 200
// with newX 50 both move by -70, to 50 and 130, keeping their spacing.
int TMenu::SetX(float newX) {
    CalcLeft();
    const float dx = newX - x;
    x = newX;
    for (const auto& b : *this)
        if (b) b->MoveBy(dx, 0);
    return 0;
}

int TMenu::SetY(float newY) {
    CalcTop();
    const float dy = newY - y;
    y = newY;
    for (const auto& b : *this)
        if (b) b->MoveBy(0, dy);
    return 0;
}

// Measures from the leftmost edge to the rightmost one, using each button's w without its ScaleX.
// Buttons at 100 and 250, each 80 wide, give 330 - 100 = 230.
int TMenu::CalcWidth() {
    int left = 10000, right = -10000;
    for (const auto& b : *this) {
        if (!b) continue;
        if (b->x < static_cast<float>(left)) left = static_cast<int>(b->x);
        const float edge = b->x + static_cast<float>(b->w);
        if (edge > static_cast<float>(right)) right = static_cast<int>(edge);
    }
    w = right - left;
    return w;
}

int TMenu::CalcHeight() {
    int top = 10000, bottom = -10000;
    for (const auto& b : *this) {
        if (!b) continue;
        if (b->y < static_cast<float>(top)) top = static_cast<int>(b->y);
        const float edge = b->y + static_cast<float>(b->h);
        if (edge > static_cast<float>(bottom)) bottom = static_cast<int>(edge);
    }
    h = bottom - top;
    return h;
}

int TMenu::CentreHoriz() {
    CalcWidth();
    // The division is done in whole numbers: a 301 wide menu on an 800 wide screen goes to 249.
    return SetX(static_cast<float>((ScreenWidth - w) / 2));
}

int TMenu::CentreVert() {
    CalcHeight();
    return SetY(static_cast<float>((ScreenHeight - h) / 2));
}

int TMenu::Centre() {
    CentreHoriz();
    return CentreVert();
}

int TMenu::MakeRow(int gap) {
    // The total counts a button's own width before it is placed.
    float total = 0;
    for (const auto& b : *this) {
        if (!b) continue;
        total += static_cast<float>(b->w + gap);
        // Two buttons 100 wide with gap 10 go to 110 and 220. The offset of the first does not
        // matter, since Centre shifts the whole row.
        b->MoveTo(total, 0);
    }
    return Centre();
}

int TMenu::MakeColumn(int gap) {
    float total = 0;
    for (const auto& b : *this) {
        if (!b) continue;
        total += static_cast<float>(b->h + gap);
        // All share x 0 and are centred as one block, so buttons of different widths line up on
        // their left edges.
        b->MoveTo(0, total);
    }
    return Centre();
}

// Scales positions about the menu's x and y, starting from the stored ox and oy, so repeated calls
// do not add up. StoreOriginalCoords must come first. With x 100, ox 300 and scaleX 0.5 the button
// goes to 200.
int TMenu::ScaleMenu(float scaleX, float scaleY) {
    for (const auto& b : *this) {
        if (!b) continue;
        b->ScaleX = scaleX;
        b->ScaleY = scaleY;
        b->x = x + (b->ox - x) * scaleX;
        b->y = y + (b->oy - y) * scaleY;
    }
    return 0;
}

int TMenu::SetPairX(const String& leftName, const String& rightName, int px) {
    auto left = FindButton(leftName);
    auto right = FindButton(rightName);
    if (!left || !right) return 0;
    // The shift is cut to whole pixels before the right button gets it: moving the left from 100
    // to 140 takes the right from 250 to 290. If either name is not found, neither moves.
    const int d = static_cast<int>(static_cast<float>(px) - left->x);
    left->x = static_cast<float>(px);
    right->x += static_cast<float>(d);
    return 0;
}

// ---- States -------------------------------------------------------------------------

int TMenu::ClearGlow() {
    for (const auto& b : *this)
        if (b) b->Glow = 0;
    return 0;
}

int TMenu::ClearMouseClick() {
    for (const auto& b : *this) {
        if (!b) continue;
        b->Clicked = 0;
        b->MouseClickCounter = 0;
    }
    return 0;
}

int TMenu::ClearMouseOver() {
    for (const auto& b : *this)
        if (b) b->MouseOver = 0;
    return 0;
}

int TMenu::ClearScale() {
    for (const auto& b : *this)
        if (b) b->ScaleOnMO = 1.0f;
    return 0;
}

// Resets the buttons only. MouseOverName and ClickedName keep what the last managed tick recorded.
int TMenu::ClearStates() {
    ClearGlow();
    ClearMouseClick();
    ClearMouseOver();
    return ClearScale();
}

// ---- Per tick and per frame ---------------------------------------------------------

int TMenu::Manage(float offsetX, float offsetY) {
    // During a fade or with input off, only buttons with a fixed glow are stepped, so that their
    // glow keeps moving.
    if ((Game->GameFade && Game->GameFade->Active != 0) || AcceptInput == 0) {
        ManageFixedGlowOnly();
        return 0;
    }
    if (Game->Mouse->Active == 0) return 0;
    // Cleared before the loop, so a click that nobody asked about lasts until the next managed
    // tick and no longer.
    MouseOverName.clear();
    ClickedName.clear();
    for (const auto& b : *this) {
        if (!b) continue;
        b->offx = offsetX;
        b->offy = offsetY;
        if (NoSound == 1)
            b->ManageNoSound();
        else
            b->Manage();
        // A later button overwrites an earlier one, so when several report the same state the last
        // in the list wins.
        if (b->MouseOver) MouseOverName = b->name;
        if (b->Clicked) ClickedName = b->name;
    }
    return 1;
}

int TMenu::ManageNoSound(float offsetX, float offsetY) {
    NoSound = 1;
    Manage(offsetX, offsetY);
    // Put back to 0 whatever it was before, so a NoSound set by the owner does not outlast this
    // call.
    NoSound = 0;
    return 0;
}

int TMenu::ManageFixedGlowOnly() {
    for (const auto& b : *this)
        if (b && b->FixedGlowOnMO == 1) b->ManageGlow();
    return 0;
}

int TMenu::ManageScaleOnMO() {
    for (const auto& b : *this)
        if (b) b->ManageScaleOnMO();
    return 0;
}

int TMenu::Precache() {
    for (const auto& b : *this)
        if (b) b->Precache();
    return 0;
}

int TMenu::Draw(float offsetX, float offsetY) {
    for (const auto& b : *this) {
        if (!b) continue;
        // The offsets are written again here, so drawing uses those passed to Draw and not the
        // ones from Manage.
        b->offx = offsetX;
        b->offy = offsetY;
        b->Draw();
    }
    return 0;
}
