#include "frontend/options_window.h"

std::shared_ptr<TOptionsWindow> OptionsWindow = std::make_shared<TOptionsWindow>();

int TOptionsWindow::Load() {
    return 0;
}

int TOptionsWindow::Show(int playSound) {
    (void)playSound;
    Active = 1;
    return 0;
}

int TOptionsWindow::Logic() {
    return 0;
}

int TOptionsWindow::Draw() {
    return 0;
}

int TOptionsWindow::Close() {
    Active = 0;
    return 0;
}
