/*
 * Shows the window that introduces a level: its title, a description or a tip, the time limit, the
 * payment and the number of customers. Show chooses the text, starts the opening timeline and
 * saves the profile; Hide closes the window, marks it as shown in the running game and then lets
 * the level's start message have its turn. In between, the draw methods place everything relative
 * to fallMenuY, so the whole window moves as one.
 */
#include "campaign/level_start_window.h"

#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/level_messages.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

constexpr int kFlashGrey = 65;

// The leading digits of a level name as a number ("004" is 4); 0 without digits. Level
// names are short; a long run of digits stops growing instead of overflowing.
int LevelNumberOf(const String& name) {
    int n = 0;
    for (char16_t c : name) {
        if (c < u'0' || c > u'9') break;
        // The largest value that still grows is 99999999, and one more digit makes it at most
        // 999999999, which fits an int.
        if (n < 100000000) n = n * 10 + (c - u'0');
    }
    return n;
}

// The campaign's last level is the last level entry before its end entry.
bool IsLastLevelEntry(const TScreenList& list) {
    if (!list.List || !list.CurrentScreen) return false;
    TCurrentScreenRef last;
    for (const auto& entry : *list.List) {
        if (!entry) continue;
        if (entry->ScreenType == TCurrentScreen::SCREENTYPE_END) break;
        if (entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL) last = entry;
    }
    return last && last == list.CurrentScreen;
}

void DrawLabelAndValue(const char16_t* label, const String& value, float y) {
    plat::SetColor(55, 0, 0);
    zqDrawBitmapText(GameString(label), 530, y, BitMapFont16, 0, 1, 0, 0);
    // An empty value draws the label alone, which leaves room for the caller to put a picture
    // there.
    if (!value.empty()) {
        plat::SetColor(0, 0, 255);
        zqDrawBitmapText(value, 540, y, BitMapFont16, 0, 0, 0, 0);
    }
    // White again, so that pictures drawn next are not tinted.
    plat::SetColor(255, 255, 255);
}

}  // namespace

TRoundStartWindow::TRoundStartWindow()
    : TLevelWindowMotion({TFarmplay::dizeStateBeforeLevel, u"start", 91.0f, -150.0f}) {}

int TRoundStartWindow::Init() {
    BuildMenu();
    Menu->Centre();
    // Set after Centre, so this height is the one that stands.
    Menu->SetY(512);
    return 0;
}

// Only the first pick is random; after it the tips follow in order and wrap from
// START_MESSAGES_COUNT to 1, so none repeats until all have been shown. -1 means that no tip has
// been picked yet.
String TRoundStartWindow::GetRandomLevelStartText() {
    if (LastStartMessage == -1) {
        LastStartMessage = plat::Rand(1, START_MESSAGES_COUNT);
    } else {
        ++LastStartMessage;
        if (LastStartMessage > START_MESSAGES_COUNT || LastStartMessage < 1) LastStartMessage = 1;
    }
    return GameString(u"Round Start Message Contents " + plat::IntToString(LastStartMessage));
}

// Does nothing in free mode. A level with a description of its own shows that and does not use up
// a tip.
int TRoundStartWindow::Show() {
    if (FreeModeRunning()) return 0;
    const TLevelData* level = WindowLevelData();
    DescriptionText = level ? level->DescriptionText : String();
    if (DescriptionText.empty()) DescriptionText = GetRandomLevelStartText();
    // The last two lengths, 250 each, are the phases in which DrawContents makes the panel glow.
    OpenWindow({150, 150, 150, 250, 250}, 1);
    // Lets LogicSound play the opening sound once more for this opening.
    HasPlayedSound = 0;
    // The save comes before the flag below is raised: what is unsaved is the level that starts
    // now, not the progress just written.
    if (currentProfile) currentProfile->Save();
    // The level that now begins is not in the files yet.
    if (TSaveData* record = CurrentRecord()) record->hasUnsavedGameplay = 1;
    return 0;
}

int TRoundStartWindow::Hide() {
    CloseWindow();
    if (TGameProgress* progress = TGameProgress::Running()) progress->hasShownLevelStartWindow = 1;
    // Play while the tutorial teaches is not kept. A skipped tutorial still runs its closing step
    // at every later level start; that level's play must be kept like any other.
    if (Tutorial && Tutorial->IsTeaching()) {
        if (TSaveData* record = CurrentRecord()) record->hasUnsavedGameplay = 0;
    }
    // Called after CloseWindow, so a start message comes up when this window is already closing.
    if (LevelMessages) LevelMessages->CheckStartupMessage();
    fallMenuY = kHiddenY;
    fallStep = 0;
    return 0;
}

int TRoundStartWindow::LogicSound() {
    // Waits until the window is active, then plays once; the flag stays set until the next Show.
    if (active == 1 && HasPlayedSound == 0) {
        PlaySound(u"opendialog");
        HasPlayedSound = 1;
    }
    return 0;
}

// While the tutorial runs it decides whether this tick's click may pass.
int TRoundStartWindow::ClickMayPass() {
    // The tutorial is asked only while it is active, and only its answer 0 holds the click back.
    // Without a tutorial every click passes.
    return Tutorial && Tutorial->Active && Tutorial->CheckMouseClick() == 0 ? 0 : 1;
}

// Closing by the player starts the level clock.
void TRoundStartWindow::ClosedByPlayer() {
    if (TFarmplay* farm = WindowFarm()) farm->ShownRoundStart();
}

// Without a screen list the title is the bare label. The last level has a text of its own; any
// other gets its number without leading zeros, so "004" shows as 4.
String TRoundStartWindow::LevelTitle() {
    if (!gameplay || !gameplay->ScreenList) return GameString(u"Round Start Level Field");
    TScreenList& list = *gameplay->ScreenList;
    if (IsLastLevelEntry(list)) return GameString(u"Round Start Last Level");
    return GameString(u"Round Start Level Field") +
           plat::IntToString(LevelNumberOf(list.GetCurrentLevelNo()));
}

int TRoundStartWindow::DrawBackground() {
    DrawWindowPicture(ImageSlot(&TImages::backgroundPopup), 512, fallMenuY - 25, 0.725f, 0.911f);
    return 0;
}

int TRoundStartWindow::DrawContents() {
    const float y = fallMenuY;
    DrawWindowPicture(ImageSlot(&TImages::bonusArea), 509, y - 25, 1.0f, 0.971f);
    // The panel glows up and down in the timeline's last two phases.
    if (ShowAnimation && (ShowAnimation->CurrentPhase == 3 || ShowAnimation->CurrentPhase == 4)) {
        // The two phases use opposite formulas, so the grey runs one way in phase 3 and back in
        // phase 4. At a ratio of 0.25 phase 3 gives 16 and phase 4 gives 48, both cut to whole
        // numbers.
        const float inv = ShowAnimation->GetRatioInv();
        const float grey =
            ShowAnimation->CurrentPhase == 3 ? kFlashGrey * inv : kFlashGrey - kFlashGrey * inv;
        const int c = static_cast<int>(grey);
        plat::SetBlend(plat::LIGHTBLEND);
        plat::SetColor(c, c, c);
        DrawWindowPicture(ImageSlot(&TImages::bonusArea), 509, y - 25, 1.0f, 0.971f);
        // Blend and colour must both go back, or the rest of the window would be drawn in the
        // glow's dim grey.
        plat::SetBlend(plat::ALPHABLEND);
        plat::SetColor(255, 255, 255);
    }
    DrawWindowPicture(ImageSlot(&TImages::bonusline2), 509, y - 129, 0.803f, 1.0f);
    DrawWindowPicture(ImageSlot(&TImages::bonusline2), 509, y + 79, 0.803f, 1.0f);
    // The line picture used for the horizontal rules also serves, turned by 90 degrees, as the two
    // upright sides. Rotation returns to 0 before the title is drawn.
    plat::SetRotation(90);
    DrawWindowPicture(ImageSlot(&TImages::bonusline2), 670, y - 25, 0.519f, 1.0f);
    DrawWindowPicture(ImageSlot(&TImages::bonusline2), 347, y - 25, 0.519f, 1.0f);
    plat::SetRotation(0);
    zqDrawBitmapText(LevelTitle(), 512, y - 186, BitMapFont45, 1, 0, 1, 0);
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(u"\"" + DescriptionText + u"\"", 556, y - 121, BitMapFont16, 0, 0,
                                  1, 0, 0);
    plat::SetColor(255, 255, 255);
    DrawWindowPicture(ImageSlot(&TImages::character1h), 400, y - 72);
    DrawWindowPicture(ImageSlot(&TImages::bonusline2), 509, y - 13, 0.803f, 1.0f);
    DrawWindowPicture(ImageSlot(&TImages::bonusline2), 509, y + 21, 0.803f, 1.0f);
    const TLevelData* level = WindowLevelData();
    // Without level data the window still draws, with zeros for time, payment and customers.
    const int timeLimit = level ? level->TimeLimit : 0;
    const int payment = level ? level->PaymentScore : 0;
    const int customers = level && level->CustomerList ? int(level->CustomerList->Count()) : 0;
    // Game type 0 shows the infinite picture in place of a time, whatever limit the level data
    // holds.
    if (TGameProgress::RunningGameType() == 0) {
        DrawLabelAndValue(u"Round Start Time Field", String(), y + 28);
        DrawWindowPicture(ImageSlot(&TImages::infinite), 558, y + 40);
    } else {
        // TimeLimit is in seconds and the formatter is given thousandths: a limit of 90 is passed
        // as 90000.
        DrawLabelAndValue(u"Round Start Time Field", zqTimeGetString(timeLimit * 1000), y + 28);
    }
    DrawLabelAndValue(u"Round Start Payment Field", zqGetMoneyString(payment), y + 48);
    DrawLabelAndValue(u"Number Customers", plat::IntToString(customers), y - 8);
    return 0;
}
