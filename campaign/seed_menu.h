// The seed menu's buttons, as the tool-bar step runs them: a seed with seeds in its
// bag is chosen (or dropped again) and the shop closes; every click is used up.
#pragma once

class TGameGUI;

int HandleSeedButtons(TGameGUI& gui);
