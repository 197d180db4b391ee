// The help viewer: the pages of the help file CODEFERR.HLP, one at a time on
// the second display page, turned with the keyboard; Esc goes back to the
// main screen, untouched on the first page.
#pragma once

void HelpViewer();
