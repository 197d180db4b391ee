#include "platform/program.h"

// Placeholder entry until the start-up and the loops are in.
void ProgramMain() {}
