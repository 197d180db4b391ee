// The fixed frame of the game's one working screen.
#pragma once

void DrawMainScreen();
