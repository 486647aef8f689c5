// The seed menu: the panel of six seed buttons that slides out of the tool bar over
// 300 ms and back, and the seeds button that shows whether it is open.
#include "campaign/seed_menu.h"

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "dize/game_progress.h"
#include "dize/objects/crop_field.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"

namespace {

constexpr int kSlideMs = 300;

// The seed buttons in the order their clicks are taken, with the seed each chooses.
constexpr struct {
    const char16_t* name;
    int seed;
} kSeedButtons[] = {{u"btnFlower", TSoil::plantFlower},
                    {u"btnOrange", TSoil::plantOrange},
                    {u"btnCorn", TSoil::plantCorn},
                    {u"btnWheat", TSoil::plantWheat},
                    {u"btnStrawberry", TSoil::plantStrawberry},
                    {u"btnMelon", TSoil::plantWatermelon}};

// Starts the slide in the direction given, or turns a running one round where it is.
void Slide(TGameGUI& gui, int closing) {
    if (!gui.cropsMenuCounter) gui.cropsMenuCounter = std::make_shared<TAnimation>();
    TAnimation& counter = *gui.cropsMenuCounter;
    if (counter.Active) {
        counter.Reverse = closing;
    } else {
        counter.Init(kSlideMs, 0, closing, 0, 0);
        counter.Start();
    }
}

void NewCropsButton(TGameGUI& gui, const char16_t* picture, const char16_t* mouseOver) {
    gui.btnCrops = zqMakeButton(picture, mouseOver, 0, 0, 1);
    gui.btnCrops->x = TGameGUI::BUTTON_CROPS_X;
    gui.btnCrops->y = TGameGUI::BUTTON_CROPS_Y;
}

}  // namespace

int TGameGUI::OpenCropsMenu(int, int) {
    showCropsMenu = 1;
    Slide(*this, 0);
    NewCropsButton(*this, u"btnCropsClose", u"btnCropsCloseMO");
    return 0;
}

int TGameGUI::CloseCropsMenu(int, int) {
    showCropsMenu = 0;
    Slide(*this, 1);
    NewCropsButton(*this, u"btnCrops", u"btnCropsMO");
    return 0;
}

int TGameGUI::mouseIsAboveCropsMenu() {
    if (!kmouse) return 0;
    return kmouse->x > 953 && kmouse->x < 1022 && kmouse->y > 416 && kmouse->y < 718 ? 1 : 0;
}

int HandleSeedButtons(TGameGUI& gui) {
    if (!gui.cropsMenu) return 0;
    const auto farm = gameplay ? gameplay->farmplay : nullptr;
    const TGameProgress* progress = TGameProgress::Running();
    for (const auto& [name, seed] : kSeedButtons) {
        if (!gui.cropsMenu->Clicked(name)) continue;
        if (progress && progress->numCrops[static_cast<size_t>(seed)] > 0 && farm && farm->player) {
            farm->player->ToggleSowing(seed);
            farm->TurnOffShop();
        }
        // The press never reaches the field under the button.
        if (kmouse) kmouse->UseLeftClick();
    }
    return 0;
}
