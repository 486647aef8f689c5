/*
 * Shows the chapters up to the current one and zooms into that one on the way to its level. Init
 * sets the chapter, money and texts, Load makes the buttons, and Start begins the fade and the
 * music. ContinueToLevel creates ZoomAnimation, whose presence is the state the rest turns on:
 * Logic then drives the camera instead of the buttons, Draw leaves out the texts, and at the
 * animation's end HandOver makes the level screen current. The main menu button and Escape lead to
 * the title screen instead.
 */
#include "frontend/map_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/game_play.h"
#include "campaign/level_window_motion.h"
#include "campaign/running_game.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/widget_sound.h"
#include "frontend/campaign_hand_over.h"
#include "frontend/centred_picture.h"
#include "frontend/game_screen.h"
#include "frontend/title_screen.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_catalogue.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

std::shared_ptr<TMapScreen> MapScreen;

namespace {

// Members rather than pictures, so that the slot is read from imgs at each draw. Entry 0 is
// chapter 1.
constexpr QMImageRef TImages::*kMapOpen[TMapScreen::kChapters] = {
    &TImages::mapChapter1, &TImages::mapChapter2, &TImages::mapChapter3, &TImages::mapChapter4,
    &TImages::mapChapter5, &TImages::mapChapter6, &TImages::mapChapter7, &TImages::mapChapter8};
constexpr QMImageRef TImages::*kMapLocked[TMapScreen::kChapters] = {
    &TImages::mapChapter1d, &TImages::mapChapter2d, &TImages::mapChapter3d, &TImages::mapChapter4d,
    &TImages::mapChapter5d, &TImages::mapChapter6d, &TImages::mapChapter7d, &TImages::mapChapter8d};

// The text box in the lower left corner, its text inside it; the money and the two
// buttons on the right.
// The box is placed by its centre.
constexpr float kMapTextBoxX = 250, kMapTextBoxY = 670;
constexpr float kMapTitleX = 60, kMapTitleY = 603;
constexpr float kMapLinesY = 648;
constexpr float kMapMoneyX = 760, kMapMoneyY = 598;
constexpr float kMapContinueX = 790, kMapContinueY = 646;
constexpr float kMapMainMenuX = 755, kMapMainMenuY = 712;

QMImageRef MapSlot(QMImageRef TImages::*member) {
    return imgs ? (*imgs).*member : nullptr;
}

// A picture centred on the world point (x, y) under the zoom.
void DrawAt(const QMImageRef& picture, const TCameraZoom& camera, float x, float y) {
    DrawPictureCentred(picture, camera.GetX(x), camera.GetY(y), camera.Viewscale);
}

void StopMapSounds() {
    // The cast gives null when there is no game or it is of another type, and then nothing is
    // stopped.
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
}

void ShowTheFarmFromNowOn() {
    if (gameplay) gameplay->JustStartedNewGame = 0;
}

}  // namespace

int TMapScreen::Init(int chapter, int money) {
    // Chapter - 1 indexes the picture and position tables, so it is held to 1 to kChapters here: 0
    // becomes 1. Chapter 3 reads the texts "Map Chapter 3 Title" and "Map Chapter 3".
    Chapter = std::clamp(chapter, 1, kChapters);
    Money = money;
    const String key = u"Map Chapter " + plat::IntToString(Chapter);
    ChapterTitle = GameString(key + u" Title");
    ChapterText = GameString(key);
    Camera->Clear();
    ZoomAnimation.reset();
    return 0;
}

int TMapScreen::Load() {
    DeleteImages(ReleaseFor::MapScreen);
    name = u"map";
    Camera->Clear();
    ZoomAnimation.reset();
    Glow = QMGlow::Create(0.5f, 1.0f, 0, 360, 0);
    btnContinue = zqMakeButton(u"continue", u"continueMO", 0, 0, 1);
    btnContinue->SetPosition(kMapContinueX, kMapContinueY);
    btnMainMenu = zqMakeButton(u"backtomenu", u"backtomenuMO", 0, 0, 1);
    btnMainMenu->SetPosition(kMapMainMenuX, kMapMainMenuY);
    return 0;
}

int TMapScreen::Start() {
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    ShowTheFarmFromNowOn();
    if (gameplay) gameplay->PlayStreamMusic(u"screens.ogg", 1, 1);
    return 0;
}

int TMapScreen::Zooming() const {
    return ZoomAnimation ? 1 : 0;
}

float TMapScreen::ZoomAmount() const {
    if (!ZoomAnimation) return 1.0f;
    // The ratio is clamped because past 1 the cosine would turn and the view would swing back out.
    const float progress = std::clamp(ZoomAnimation->GetRatio(), 0.0f, 1.0f);
    // Half a sine wave: slow at both ends.
    const float eased = 0.5f - 0.5f * std::cos(progress * std::numbers::pi_v<float>);
    // At a quarter of the time the cosine is about 0.707 and eased about 0.146; halfway eased is
    // 0.5, and at the end 1, which gives 1 + kZoomGain.
    return 1.0f + kZoomGain * eased;
}

void TMapScreen::ContinueToLevel() {
    // A second call during the zoom would start it over and play the sound again.
    if (ZoomAnimation) return;
    StopMapSounds();
    ShowTheFarmFromNowOn();
    PlayPooledSound(FindBankSound(u"zoom"));
    ZoomAnimation = TAnimation::Create(kZoomMs, 0, 1, 0, 0);
    ZoomAnimation->Start();
    // Mid-zoom the level screen is moments away: Escape no longer leaves.
    Game->IgnoreEscapeKey = 1;
}

void TMapScreen::BackToMainMenu() {
    if (ZoomAnimation) return;
    StopMapSounds();
    Game->MusicFadeOutSet(FADE_SPEED);
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = TitleScreen;
}

// Unlike BackToMainMenu this starts no fade itself but returns the fade's speed to the caller.
int TMapScreen::SetEscDestination() {
    StopMapSounds();
    Game->MusicFadeOutSet(FADE_SPEED);
    Game->DestinationTScreen = TitleScreen;
    return FADE_SPEED;
}

// Dropping the animation and clearing the camera puts the map back at rest, and the drawing scale
// returns to 1 before the level draws. Destination and current screen are both set, so the change
// takes place here instead of waiting for a fade to end; the fade started last is for the level
// screen.
void TMapScreen::HandOver() {
    ZoomAnimation.reset();
    Camera->Clear();
    plat::SetScale(1, 1);
    SetNextCampaignScreen();
    RaiseCampaignIndex();
    Game->DestinationTScreen = GameScreen;
    Game->CurrentTScreen = GameScreen;
    // The level screen is not started again, and its Start is what would take Escape
    // from the framework: without this the first Escape on the farm would end the game.
    Game->IgnoreEscapeKey = 1;
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 1, 0, nullptr);
}

int TMapScreen::Logic() {
    if (Glow) Glow->Logic();
    if (ZoomAnimation) {
        // The view follows the target set a tick before.
        Camera->SetViewScale();
        ZoomAnimation->Manage();
        const float x = kChapterX[static_cast<size_t>(Chapter - 1)];
        const float y = kChapterY[static_cast<size_t>(Chapter - 1)];
        // Tested after Manage and before the camera is aimed: returning right after HandOver keeps
        // the cleared camera from being given a new target.
        if (!ZoomAnimation->Active) {
            HandOver();
            return 0;
        }
        Camera->Zoom(x, y, ZoomAmount());
        plat::SetScale(1, 1);
        return 0;
    }
    // During a fade the buttons are not managed, so a click cannot start another way out while the
    // screen is coming or going.
    if (Game->GameFade->Active) return 0;
    btnContinue->Manage();
    btnMainMenu->Manage();
    if (btnContinue->Clicked) {
        btnContinue->ClearClick();
        ContinueToLevel();
    } else if (btnMainMenu->Clicked) {
        btnMainMenu->ClearClick();
        BackToMainMenu();
    }
    return 0;
}

void TMapScreen::DrawChapters() {
    plat::SetScale(Camera->Viewscale, Camera->Viewscale);
    DrawAt(MapSlot(&TImages::backgroundMap), *Camera, static_cast<float>(ScreenWidth2),
           static_cast<float>(ScreenHeight2));
    for (int i = 0; i < kChapters; ++i) {
        // With Chapter 3, i from 0 to 2 takes the open pictures and from 3 upwards the locked
        // ones.
        const QMImageRef picture = MapSlot(i < Chapter ? kMapOpen[i] : kMapLocked[i]);
        DrawAt(picture, *Camera, kChapterX[size_t(i)], kChapterY[size_t(i)]);
    }
    // The current chapter once more, pulsing.
    if (Glow) {
        Glow->Process1_StartGlow();
        DrawAt(MapSlot(kMapOpen[Chapter - 1]), *Camera, kChapterX[size_t(Chapter - 1)],
               kChapterY[size_t(Chapter - 1)]);
        Glow->Process2_EndGlow();
    }
    // The scale is shared drawing state; left as it was, it would zoom whatever is drawn after the
    // map as well.
    plat::SetScale(1, 1);
}

void TMapScreen::DrawTexts() {
    DrawPictureCentred(MapSlot(&TImages::textBox), kMapTextBoxX, kMapTextBoxY);
    // Dark ink on the parchment.
    plat::SetColor(55, 0, 0);
    zqDrawBitmapText(ChapterTitle, kMapTitleX, kMapTitleY, BitMapFont25b, 0, 0, 0, 0);
    zqDrawMultiLineTextBitmapFont(ChapterText, kMapTitleX, kMapLinesY, BitMapFont20, 0, 0, 0, 0, 0);
    plat::SetColor(255, 255, 255);
    zqDrawBitmapText(GameString(u"Map Money"), kMapMoneyX, kMapMoneyY, BitMapFont20, 0, 0, 1, 0);
    // The amount stands 90 to the right of its label and 4 higher, at 850, 594, and moves with it.
    zqDrawBitmapText(zqGetMoneyString(Money), kMapMoneyX + 90, kMapMoneyY - 4, BitMapFont25b, 0, 0,
                     1, 0);
    // The buttons disappear with the texts during the zoom, which matches Logic: it does not
    // manage them then either.
    btnContinue->Draw();
    btnMainMenu->Draw();
}

int TMapScreen::Draw() {
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    DrawChapters();
    // The texts and the buttons give way to the zoom.
    if (!ZoomAnimation) DrawTexts();
    return 0;
}
