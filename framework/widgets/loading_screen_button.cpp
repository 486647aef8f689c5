/*
 * Forwards each loading-screen button call to an ordinary TButton held as a member. Only two flags
 * are copied across: OKButton goes in before the button runs, and Clicked comes back out
 * afterwards.
 */
#include "framework/widgets/loading_screen_button.h"

int TLoadingScreenButton::Load(const String& picture, const String& overPicture,
                               const String& overSound, const String& clickSound, int frameWidth,
                               int frameHeight, int frames) {
    return Button->Load(picture, overPicture, overSound, clickSound, frameWidth, frameHeight,
                        frames);
}

int TLoadingScreenButton::CentreX(int top) {
    return Button->CentreX(top);
}

int TLoadingScreenButton::Manage() {
    // The screen sets the flag after the load; the button reads its own copy.
    Button->OKButton = OKButton;
    Button->Manage();
    Clicked = Button->Clicked;
    return 0;
}

int TLoadingScreenButton::SimulateClick() {
    Button->SimulateClick();
    // Copied again here, since a simulated click happens outside Manage.
    Clicked = Button->Clicked;
    return 0;
}

int TLoadingScreenButton::Draw() {
    return Button->Draw();
}

int TLoadingScreenButton::Kill() {
    return Button->Kill();
}

void InstallLoadingScreenButton() {
    // Each call of the maker builds a fresh object with its own TButton.
    TLoadingScreen::ButtonMaker = [] { return std::make_shared<TLoadingScreenButton>(); };
}
