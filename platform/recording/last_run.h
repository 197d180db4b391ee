// Where the window keeps the last run it played, for the coach to read:
// $XDG_STATE_HOME/codeferret/last-run, or ~/.local/state/codeferret/last-run
// when XDG_STATE_HOME is not an absolute path; "" when HOME is not one
// either, and there is no such place.
#pragma once

#include <string>

namespace rec {

std::string LastRunPath();

}  // namespace rec
