// The help viewer: the pages of the help file, on the second display page.
#pragma once

void HelpViewer();
