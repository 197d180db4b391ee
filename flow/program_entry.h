// The program's entry and the between-games loop.
#pragma once

void OptionsLoop();
