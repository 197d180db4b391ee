// The program's start: the graphics brought up, the title screen, the
// start values and the main screen.
#pragma once

void GraphicsStartup();
