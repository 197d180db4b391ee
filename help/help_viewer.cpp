#include "help/help_viewer.h"

// The pages come with the help file; until then Help returns at once, with
// the main screen untouched.
void HelpViewer() {}
