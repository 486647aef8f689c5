// The trophy room's high-score pop-up: the relaxed, normal or expert table, chosen by
// three tabs, its ten rows sliding in from alternate sides, and a button that resets the
// chosen table to its defaults after asking.
#pragma once

#include <memory>

#include "campaign/high_score_list.h"
#include "framework/slide_lines.h"
#include "framework/widgets/message_dialogs.h"
#include "frontend/room_popup.h"

class THighScoresWindow : public TRoomPopup {
public:
    // The tab buttons, relaxed, normal and expert in mode order.
    static constexpr const char16_t* kTabs[3] = {u"scorerelaxed", u"scorenormal", u"scoreexpert"};
    static constexpr int kTabsY = 236;
    static constexpr int kTabGap = 12;
    // The rows: 20 px apart from the first one's top, across the width of the rules.
    static constexpr int kRowsTop = 290;
    static constexpr int kRowGap = 20;
    static constexpr int kTableX = 292;
    static constexpr int kTableWidth = 440;
    // The list shows the table's ten places: a table read from a longer file shows its
    // first ten, which end above the pop-up's buttons.
    static constexpr int kRowsShown = TBramblewickDizeHighScoreList::numPositions;
    static_assert(kRowsTop + kRowsShown * kRowGap <= TRoomPopup::kButtonsY);
    // Row i waits i times this, slides in over kSlideMs, then lights up and fades back.
    static constexpr int kRowDelayMs = 30;
    static constexpr int kSlideMs = 600;
    static constexpr int kHoldMs = 500;

    // 0 relaxed, 1 normal, 2 expert.
    int Table = 1;
    std::shared_ptr<TMenu> TabMenu;
    std::shared_ptr<TSlideLineList> Rows;
    // "Clear Highscore": yes resets the table.
    TDialogYesNoRef ClearQuestion;

    int Load() override;
    int Draw() override;

    // The table shown (none for a table that is not there).
    std::shared_ptr<TBramblewickDizeHighScoreList> CurrentTable() const;
    // The rows of the table shown, sliding in from the start.
    int BuildRows();

protected:
    int LogicContent() override;
    int DrawContent() override;
    String TitleKey() const override { return u"Highscores Header"; }
    void AddRowButtons(const TMenuRef& menu) override;
    bool Questioning() const override { return ClearQuestion != nullptr; }

private:
    void BuildTabs();
    void DrawRows();
};

extern std::shared_ptr<THighScoresWindow> HighScoresWindow;
