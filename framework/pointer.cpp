/*
 * Holds the pointer's position and button state, hands out presses to the controls that ask, and
 * draws the pointer. Update fills the state from polled input, and in windowed mode Draw takes the
 * position from the system cursor. UsedButtons masks held buttons in GetMb, while mb and mh are
 * plain sums that are right only after CalcButtonTotals has followed a change to the single
 * buttons.
 */
#include "framework/pointer.h"

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/particles.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"

TMousePointer::TMousePointer() : ParticleList(std::make_shared<TParticleList>()) {}
TMousePointer::~TMousePointer() = default;

int TMousePointer::On() {
    Active = 1;
    return 0;
}

int TMousePointer::Off() {
    Active = 0;
    if (ParticleList) ParticleList->Clear();
    return 0;
}

// Set Ext, offsetx and offsety beforehand, as they are read only here. Without a Game the name is
// used with no folder.
int TMousePointer::Load(const String& name) {
    const String folder = Game ? Game->ImagePath : String();
    plat::ImagePtr picture = ccLoadBitmap(folder + name + Ext, -1);
    Image = picture;
    plat::SetImageHandle(Image, static_cast<float>(offsetx), static_cast<float>(offsety));
    CalcSize();
    return 0;
}

int TMousePointer::CalcSize() {
    w = plat::ImageWidth(Image);
    h = plat::ImageHeight(Image);
    return 0;
}

int TMousePointer::Update() {
    plat::Input& in = *plat::Platform().input;
    x = in.MouseX();
    y = in.MouseY();
    b1 = in.PolledMouseDown(1) ? 1 : 0;
    b2 = in.PolledMouseDown(2) ? 1 : 0;
    b3 = in.PolledMouseDown(3) ? 1 : 0;
    h1 = in.PolledMouseHits(1);
    h2 = in.PolledMouseHits(2);
    h3 = in.PolledMouseHits(3);
    CalcButtonTotals();
    const int held[] = {b1, b2, b3};
    const int hits[] = {h1, h2, h3};
    for (int button = 1; button <= 3; ++button) {
        // A used mark lasts only through an unbroken hold: a new press or a released button clears
        // it.
        if (hits[button - 1] > 0 || held[button - 1] == 0) FreeButton(button);
    }
    return 0;
}

int TMousePointer::Manage() {
    if (!Active) return 0;
    if (ParticleFunc) {
        ParticleFunc();
        // Runs after the emitter, so new sparkles get their first step in the same tick.
        if (ParticleList) ParticleList->Manage();
    }
    return 1;
}

int TMousePointer::UpdateCoords() {
    const auto cursor = ccGetCursorPosOSX();
    if (!cursor || !Game) return 0;
    // The cursor's Y is turned over against the desktop height: with height 1080, Y 300 and
    // ClientY 100, y becomes 780 - 100 = 680.
    const int turnedY = Game->DesktopHeight - cursor->Y;
    Game->SetClientCoords();
    x = cursor->X - Game->ClientX;
    y = turnedY - Game->ClientY;
    return 0;
}

int TMousePointer::ClearButtons() {
    b1 = b2 = b3 = 0;
    mb = 0;
    UsedButtons = 0;
    ClearMouseHit();
    return 0;
}

int TMousePointer::ClearMouseHit() {
    h1 = h2 = h3 = 0;
    mh = 0;
    return 0;
}

int TMousePointer::GetMb() {
    if (UsedButtons == 0) return mb;
    // With left and right held and UsedButtons 1, only the right button counts and the result is
    // 1.
    return (b1 && !(UsedButtons & 1) ? 1 : 0) + (b2 && !(UsedButtons & 2) ? 1 : 0) +
           (b3 && !(UsedButtons & 4) ? 1 : 0);
}

int TMousePointer::GetMh(int clear) {
    const int presses = mh;
    if (clear) ClearMouseHit();
    return presses;
}

int TMousePointer::UsePress() {
    // Adds to the marks already set; left and middle held give 1 + 4 = 5.
    UsedButtons |= (b1 ? 1 : 0) | (b2 ? 2 : 0) | (b3 ? 4 : 0);
    return 0;
}

int TMousePointer::ButtonUsed(int button) const {
    // The range test comes first because button 0 would shift by -1, which is undefined.
    return button >= 1 && button <= 3 && (UsedButtons & (1 << (button - 1))) != 0 ? 1 : 0;
}

int TMousePointer::FreeButton(int button) {
    if (button >= 1 && button <= 3) UsedButtons &= ~(1 << (button - 1));
    return 0;
}

int TMousePointer::CalcButtonTotals() {
    mb = b1 + b2 + b3;
    mh = h1 + h2 + h3;
    return 0;
}

int TMousePointer::Draw() {
    // Comes before the Active test, so an inactive pointer still follows the cursor in a window.
    if (Game && Game->FullScreen == 0) UpdateCoords();
    if (!Active) return 0;
    if (ParticleList) ParticleList->Draw();  // the sparkles lie under the pointer
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetRotation(static_cast<float>(Rotation));
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (Image2) {
        plat::SetScale(Image2Scale, Image2Scale);
        plat::DrawImage(Image2, px + static_cast<float>(Image2xoff),
                        py + static_cast<float>(Image2yoff), Image2Frame);
        // Put back so that the main picture, drawn over this one, is not scaled with it.
        plat::SetScale(1.0f, 1.0f);
    }
    if (Image) {
        plat::DrawImage(Image, px, py, ImageFrame);
    } else {
        plat::Plot(px, py);
    }
    // Reset before the hook, so that UserDraw does not draw turned.
    plat::SetRotation(0.0f);
    if (UserDraw) UserDraw(x, y);
    return 0;
}
