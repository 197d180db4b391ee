// The tallies panel: games won during this run, headed by mode.
#pragma once

void DrawTallies();
