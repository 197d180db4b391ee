// The Setup dialog between games: clicks on the setup bar change the number
// of holes, the number of colours and the mode at once; O K ends it.
#pragma once

// MessageSetupDialog: the instruction box, then the dialog.
void ShowSetupInstructions();

// Runs until O K is clicked; every other button, Help and EXIT to DOS
// included, does nothing meanwhile.
void SetupDialog();
