// The trophy room's comic gallery: the ten story comics as strips, the ones the player
// has unlocked in colour (the one under the pointer framed), the others locked. A click
// on an unlocked strip plays that comic, which comes back to the trophy room.
#pragma once

#include <memory>

#include "frontend/room_popup.h"

class TComicStripWindow : public TRoomPopup {
public:
    static constexpr int kStrips = 10;
    // Rows of four, three and three strips, centred, from the first row's centre.
    static constexpr int kFirstRowY = 282;
    static constexpr int kColumnGap = 128;
    static constexpr int kRowGap = 92;

    // The centre of strip n (1 to 10).
    static void StripCentre(int n, float& x, float& y);
    // The studio mouse over a strip centred on (x, y), edges included: every strip is
    // tested at the size of the first one, loaded for the test when it is not.
    int IsMouseOverStrip(float x, float y);
    // 1 when the current player has unlocked comic n (1 to 10).
    static int Unlocked(int n);

protected:
    int LogicContent() override;
    int DrawContent() override;
    String TitleKey() const override { return u"Comic Strips Header"; }
};

extern std::shared_ptr<TComicStripWindow> ComicStripWindow;
