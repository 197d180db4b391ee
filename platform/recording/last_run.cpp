/*
 * Only builds the path from the environment: a variable unset, empty or relative is passed over,
 * and no folder is made.
 */
#include "platform/recording/last_run.h"

#include <cstdlib>

namespace rec {

std::string LastRunPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/codeferret/last-run";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/state/codeferret/last-run";
  return "";
}

}  // namespace rec
