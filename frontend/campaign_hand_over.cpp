/*
 * Advances the campaign index, testing it against the largest int first, since signed overflow is
 * undefined.
 */
#include "frontend/campaign_hand_over.h"

#include <limits>

#include "dize/game_progress.h"

void RaiseCampaignIndex() {
    if (TGameProgress* progress = TGameProgress::Running();
        progress && progress->ScreenListIndex < std::numeric_limits<int>::max()) {
        ++progress->ScreenListIndex;
    }
}
