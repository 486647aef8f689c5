// The list of every customer still waiting, in queue order, each with the portrait and
// the goods still owed, and under them the totals still owed of each good. It holds
// play until its "ok" button (or Enter, Space, Escape) closes it; nothing of the level
// changes while it is open.
#pragma once

#include "campaign/level_window_motion.h"

class TCustomerListWindow : public TLevelWindowMotion {
public:
    static constexpr int ROW_COUNT = 8;
    static constexpr int ROW_START_X = 279;
    static constexpr int ROW_START_Y = 218;
    static constexpr int TOTAL_START_Y = 544;
    static constexpr int kColumnWidth = 271;
    static constexpr int kRowHeight = 41;
    static constexpr int kProductStep = 52;
    static constexpr int kTotalStep = 65;

    TCustomerListWindow();

    int Init() override;
    int Show() override;
    int Hide() override;
    int LogicMenu() override;
    int DrawBackground() override;
    int DrawContents() override;
    virtual int DrawCustomers();
};
