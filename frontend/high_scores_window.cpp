#include "frontend/high_scores_window.h"

#include <array>

#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/widgets/button_builders.h"
#include "frontend/frontend_dialogs.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

std::shared_ptr<THighScoresWindow> HighScoresWindow;

namespace {

const std::array<std::shared_ptr<TBramblewickDizeHighScoreList>*, 3> kTables = {
    &HighscoreListRelaxed, &HighscoreListNormal, &HighscoreListExpert};

constexpr int kNormal = 1;
// Inside the row: the place, the name after it, the score at the right end.
constexpr int kNameX = 40;
// The rule under a row lies between its descenders and the next row's tallest letters:
// the rows stand 20 px apart and the row font's letters cover their rows 1 to 17, which
// leaves rows 18 to 20, where the rule is drawn at half its picture's height.
constexpr float kRuleBelow = 19.5f;
constexpr float kRuleScaleY = 0.5f;
// A row lights up as it lands and fades back to the body colour.
constexpr int kBodyR = 55, kBodyG = 0, kBodyB = 0;
constexpr int kLitR = 210, kLitG = 140, kLitB = 20;

int Blend(int from, int to, float ratio) {
    return from + static_cast<int>(static_cast<float>(to - from) * ratio);
}

}  // namespace

void THighScoresWindow::AddRowButtons(const TMenuRef& menu) {
    menu->AddQuick(u"clear", u"clear");
}

int THighScoresWindow::Load() {
    TRoomPopup::Load();
    ClearQuestion.reset();
    // The player's own mode when it has a table, else normal.
    const int mode =
        currentProfile && currentProfile->savedata ? currentProfile->savedata->gameType : -1;
    Table = mode >= 0 && mode < static_cast<int>(kTables.size()) ? mode : kNormal;
    BuildTabs();
    BuildRows();
    return 0;
}

void THighScoresWindow::BuildTabs() {
    TabMenu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    for (const char16_t* tab : kTabs) zqAddRadioButton(TabMenu, tab, kTabs[Table], 0);
    TabMenu->MakeRow(kTabGap);
    TabMenu->CentreHoriz();
    TabMenu->SetY(static_cast<float>(kTabsY));
    for (const auto& b : *TabMenu)
        if (b) b->UseAlpha = 1;
}

std::shared_ptr<TBramblewickDizeHighScoreList> THighScoresWindow::CurrentTable() const {
    if (Table < 0 || Table >= static_cast<int>(kTables.size())) return nullptr;
    return *kTables[static_cast<size_t>(Table)];
}

int THighScoresWindow::BuildRows() {
    Rows = std::make_shared<TSlideLineList>();
    const auto table = CurrentTable();
    if (!table) return 0;
    int i = 0;
    for (const auto& entry : *table) {
        if (i == kRowsShown) break;
        if (!entry) continue;
        const int y = kRowsTop + i * kRowGap;
        // Even rows come in from the left, odd ones from the right.
        const int from = i % 2 == 0 ? -kTableWidth : ScreenWidth;
        const TSlideLineRef row = Rows->Add(u"", from, y, from, y, i * kRowDelayMs);
        row->AddPhaseSpecial(from, y, kTableX, y, kSlideMs);
        row->AddPhaseSpecial(kTableX, y, kTableX, y, kHoldMs);
        row->AttachObject(entry);
        ++i;
    }
    Rows->Start();
    return 0;
}

int THighScoresWindow::LogicContent() {
    if (ClearQuestion) {
        const int answer = ClearQuestion->Manage();
        if (answer == 0) return 0;
        ClearQuestion->Kill();
        ClearQuestion.reset();
        if (answer == 1) {
            if (const auto table = CurrentTable()) {
                table->Clear();
                table->CreateDefault();
                table->Save();
            }
            BuildRows();
        }
        return 0;
    }
    if (Rows) Rows->Manage();
    TabMenu->Manage(0, 0);
    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
        if (i == Table || !TabMenu->Clicked(kTabs[i])) continue;
        Table = i;
        zqReloadRadioButtons(TabMenu, kTabs[Table], 0);
        BuildRows();
    }
    if (Menu->Clicked(u"clear")) ClearQuestion = MakeDialogYesNo(GameString(u"Clear Highscore"));
    return 0;
}

int THighScoresWindow::DrawContent() {
    TabMenu->SetAlpha(Fade);
    TabMenu->Draw(0, 0);
    DrawRows();
    return 0;
}

void THighScoresWindow::DrawRows() {
    if (!Rows) return;
    int place = 0;
    for (const auto& row : *Rows) {
        ++place;
        if (!row) continue;
        const auto entry = std::static_pointer_cast<TBramblewickDizeHighScore>(row->AttachedObject);
        const float x = row->GetX(), y = row->GetY();
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(Fade);
        if (imgs && imgs->bonusLine) {
            plat::SetScale(1, kRuleScaleY);
            imgs->bonusLine->Draw(x + kTableWidth / 2.0f, y + kRuleBelow);
            plat::SetScale(1, 1);
        }
        const float lit = row->Active && row->CurrentPhase == 2 ? row->GetRatio() : 0.0f;
        plat::SetColor(Blend(kBodyR, kLitR, lit), Blend(kBodyG, kLitG, lit),
                       Blend(kBodyB, kLitB, lit));
        zqDrawBitmapText(plat::IntToString(place) + u".", x, y, BitMapFont20, 0, 0, 0, 0);
        if (entry) {
            zqDrawBitmapText(entry->Name, x + kNameX, y, BitMapFont20, 0, 0, 0, 0);
            zqDrawBitmapText(zqGetMoneyString(entry->Score), x + kTableWidth, y, BitMapFont20, 0, 1,
                             0, 0);
        }
    }
    plat::SetColor(255, 255, 255);
}

int THighScoresWindow::Draw() {
    TRoomPopup::Draw();
    // The question stands over the whole pop-up.
    if (Active && ClearQuestion) ClearQuestion->Draw();
    return 0;
}
