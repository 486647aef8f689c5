// The title's motions: the intro, the clouds, the bird, the logo, cat and hen, the
// main menu's rise and the falling window of the mode chooser.
#include "campaign/game_play.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/sound_bank.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/options_window.h"
#include "frontend/title_screen.h"
#include "platform/system/random.h"

namespace {

constexpr float kSignRestY = 480;
// y grows downwards, so the negative speeds send a sign or the window back up after touching its
// line; the rising menu is the mirror case and needs a positive one.
constexpr float kSignBounceSpeed = -0.75f;
constexpr float kSignHopSpeed = -1.1f;
constexpr float kWindowStartY = -150;
constexpr float kWindowStartSpeed = 3.5f;
constexpr float kWindowBounceSpeed = -0.95f;
constexpr float kMenuBounceSpeed = 0.75f;

std::shared_ptr<TAnimation> PhasedTimer(int first, std::initializer_list<int> more) {
    auto timer = TAnimation::Create(first, 0, 0, 0, 0);
    for (int length : more) timer->AddPhase(length);
    timer->Start();
    return timer;
}

// A timer that restarts whenever it has run through.
void StepLooping(std::shared_ptr<TAnimation>& timer, int first, std::initializer_list<int> more) {
    if (!timer) timer = PhasedTimer(first, more);
    timer->Manage();
    if (timer->Finished) timer->Reset();
}

void StartFlight(TLinePosition& flight) {
    // Both heights are drawn anew for each flight, at least 26 since 25 is added to a roll from 1
    // up, so the path slants differently from one crossing to the next.
    const float y1 = static_cast<float>(plat::Rand(1, 225) + 25);
    const float y2 = static_cast<float>(plat::Rand(1, 225) + 25);
    flight.Start(2048, y1, -1024, y2, 0, 20000, 0, 0, 0, 1);
}

}  // namespace

void TTitleScreen::StartIntroTimer(int ms) {
    introTimer->Init(ms, 0, 0, 0, 0);
    introTimer->Start();
}

// Works through introStep 0 to 11, where a step does its motion each tick and moves on when its
// timer has run out. The lengths given to StartIntroTimer add up to 11000 ms, from the first wait
// of 500 to the last pan of 1250.
int TTitleScreen::LogicIntro() {
    introTimer->Manage();
    // Read before the switch, since a step restarts the timer as it ends; the next step then gets
    // the answer for its own span on a later tick.
    const bool runOut = introTimer->Active == 0;
    const float a = IntroDropSpeedIncrease;
    switch (introStep) {
        case 0:
            StartIntroTimer(500);
            if (gameplay) gameplay->PlayStreamMusic(u"title.ogg", 1, 1);
            introStep = 1;
            break;
        case 1:
            if (runOut) {
                introSignY = -300;
                back1x = 0;
                StartIntroTimer(1500);
                introStep = 2;
            }
            break;
        case 2:
            DropWithOneBounce(introSignY, IntroDropIncrease, IntroBounced, a, kSignRestY,
                              kSignBounceSpeed, false);
            if (runOut) {
                StartIntroTimer(1850);
                // Already marked as bounced, the sign only settles when it comes down from the
                // hop. The speed of -1.1 waits unused through step 3, which moves nothing, and
                // takes effect in step 4.
                IntroBounced = 1;
                IntroDropIncrease = kSignHopSpeed;
                introStep = 3;
            }
            break;
        case 3:
            if (runOut) {
                StartIntroTimer(300);
                introStep = 4;
            }
            break;
        case 4:
            DropWithOneBounce(introSignY, IntroDropIncrease, IntroBounced, a, kSignRestY,
                              kSignBounceSpeed, false);
            if (runOut) {
                // The step ends by time and not by landing, so the sign is put on its line from
                // whatever height it has reached.
                introSignY = kSignRestY;
                StartIntroTimer(800);
                // Both signs share the speed and the bounce flag. Without this reset the second
                // would start with the first one's leftover speed and not bounce.
                IntroBounced = 0;
                IntroDropIncrease = 0.1f;
                introStep = 5;
            }
            break;
        case 5:
            if (runOut) {
                StartIntroTimer(1250);
                introStep = 6;
            }
            break;
        case 6:
            // Pans the first half of the way while the second sign falls; step 10 pans the other
            // half, from 1024 to 2048.
            xcounter = 1024 * introTimer->GetRatioInv();
            back1x = -xcounter;
            DropWithOneBounce(introSignY2, IntroDropIncrease, IntroBounced, a, kSignRestY,
                              kSignBounceSpeed, false);
            if (runOut) {
                xcounter = 1024;
                StartIntroTimer(2350);
                IntroBounced = 1;
                IntroDropIncrease = kSignHopSpeed;
                introStep = 7;
            }
            break;
        case 7:
            if (runOut) {
                StartIntroTimer(300);
                introStep = 8;
            }
            break;
        case 8:
            DropWithOneBounce(introSignY2, IntroDropIncrease, IntroBounced, a, kSignRestY,
                              kSignBounceSpeed, false);
            if (runOut) {
                introSignY2 = kSignRestY;
                StartIntroTimer(900);
                introStep = 9;
            }
            break;
        case 9:
            if (runOut) {
                StartIntroTimer(1250);
                introStep = 10;
            }
            break;
        case 10:
            xcounter = 1024 + 1024 * introTimer->GetRatioInv();
            if (runOut) {
                xcounter = 2048;
                introStep = 11;
            }
            break;
        default:
            showIntro = 0;
            FirstTime = 0;
            break;
    }
    const int left = kmouse ? kmouse->LeftClick() : 0;
    const int right = kmouse ? kmouse->RightClick() : 0;
    if (KeyHit(KEY_ENTER) || KeyHit(KEY_ESCAPE) || left || right) {
        showIntro = 0;
        FirstTime = 0;
        // The press that cut the intro short does nothing on the title it uncovers.
        if (left) kmouse->UseLeftClick();
        if (right) kmouse->UseRightClick();
    }
    // A shortened intro may stop with the pan anywhere, while the menu view needs it at its end.
    if (!showIntro) xcounter = 2048;
    return 0;
}

int TTitleScreen::LogicClouds() {
    cloud1x -= 0.25f * Delta;
    if (cloud1x < -1024) cloud1x = 1024;
    // The second copy lies 1024 to the left or right of the first, so the two always join: with
    // the first at 300 it goes to -724, with the first at -300 to 724.
    cloud2x = cloud1x >= 0 ? cloud1x - 1024 : cloud1x + 1024;
    return 0;
}

int TTitleScreen::DrawClouds() {
    if (!clouds) return 0;
    clouds->Draw(cloud1x, 0);
    clouds->Draw(cloud2x, 0);
    return 0;
}

int TTitleScreen::LogicBird() {
    if (BirdAnimation) BirdAnimation->Logic();
    if (!BirdMove) {
        BirdMove = std::make_shared<TLinePosition>();
        StartFlight(*BirdMove);
    }
    BirdMove->Manage();
    if (BirdMove->IsFinished()) StartFlight(*BirdMove);
    return 0;
}

int TTitleScreen::DrawBird() {
    // BirdAnimation is null when Load did not find the picture, and BirdMove until LogicBird has
    // run once, which the entry and intro views put off.
    if (BirdAnimation && BirdMove)
        BirdAnimation->Draw(BirdMove->GetCurrentX(0), BirdMove->GetCurrentY(0));
    return 0;
}

int TTitleScreen::LogicTitleEffects() {
    if (LogoGlow) LogoGlow->Logic();
    StepLooping(catAnimation, 4000, {2000, 150, 500, 150, 5000});
    StepLooping(henAnimation, 8000, {4000, 150, 5000});
    if (!LogoAnimation) LogoAnimation = PhasedTimer(1000, {1000});
    LogoAnimation->Manage();
    // Rising flips the signs: the speed starts at -0.1 and falls by 0.0175 a tick until the menu
    // has climbed from 850 to 420, then 0.75 pushes it down once before it climbs back.
    DropWithOneBounce(MenuCurrentPositionY, MenuDropIncrease, MenuBounced, -MenuDropSpeedIncrease,
                      MenuPositionY, kMenuBounceSpeed, true);
    if (auto* menu = static_cast<TMenu*>(Menu.get()); menu && menu->y != MenuCurrentPositionY) {
        if (btnContinue) btnContinue->y = MenuCurrentPositionY - 56;
        menu->SetY(MenuCurrentPositionY);
    }
    return 0;
}

int TTitleScreen::LogicFalling() {
    switch (fallStep) {
        case 0:
            fallMenuY = kWindowStartY;
            WindowBounced = 0;
            FallDropIncrease = kWindowStartSpeed;
            if (!refreshedButtons) SetCorrectButtonDisabled();
            fallStep = 1;
            break;
        case 1: {
            prevFallMenuY = fallMenuY;
            // The flag goes from 0 to 1 just on the first touch, so comparing it across the call
            // plays the landing sound once per fall.
            const int bouncedBefore = WindowBounced;
            DropWithOneBounce(fallMenuY, FallDropIncrease, WindowBounced, IntroDropSpeedIncrease,
                              static_cast<float>(ScreenHeight2), kWindowBounceSpeed, false);
            if (!bouncedBefore && WindowBounced && sounds && Game->Channels) {
                Game->Channels->PlayGameSound(sounds->Find(u"windowland"), nullptr, 1.0f, 0.0f);
            }
            // A single tick on the line is not rest, because the first touch is followed by a
            // bounce. Two in a row mean the window has stayed down.
            if (fallMenuY == static_cast<float>(ScreenHeight2) && prevFallMenuY == fallMenuY)
                fallStep = 2;
            break;
        }
        default:
            doMenuFalling = 0;
            fallStep = 0;
            break;
    }
    return 0;
}
