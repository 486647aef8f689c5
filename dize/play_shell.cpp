#include "dize/play_shell.h"

std::shared_ptr<TPlayShell> TPlayShell::Current;

std::shared_ptr<TFarmplay> TPlayShell::Farm() {
    return Current ? Current->Farmplay() : nullptr;
}

TPlayWindow* TPlayShell::WindowOf(Window which) {
    return Current ? Current->GetWindow(which) : nullptr;
}
