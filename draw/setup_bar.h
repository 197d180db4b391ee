// The setup bar along the bottom edge: the three settings, the chosen value
// of each drawn pressed.
#pragma once

void DrawSetupBar();
