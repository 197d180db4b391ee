// The Setup dialog between games: clicks on the setup bar change the number
// of holes, the number of colours and the mode at once; O K ends it.
#pragma once

#include <cstdint>

// MessageSetupDialog: the instruction box, then the dialog.
void ShowSetupInstructions();

// Runs until O K is clicked; every other button, Help and EXIT to DOS
// included, does nothing meanwhile.
void SetupDialog();

// What a click on the bar chooses, as the bar's buttons show it: 4 or 5
// holes, 6 to 8 colours, Solo or Duel.
void SelectHoles(int16_t holes);
void SelectColours(int16_t colours);
void SelectSolo(bool solo);
