// What the screens between the levels (the comics, the chapter map, the bonus game) do
// when they hand the campaign back to the level screen.
#pragma once

// The running game's campaign index one entry on (never past the largest int); nothing
// without a running game.
void RaiseCampaignIndex();
