// The file the window keeps its last run in, for the coach: how it is looked
// at before a run, made the last run, and cleared up after a game that was
// killed. The recorder (rec::OpenLastRun) writes the run itself.
#pragma once

#include <string>

namespace lastrun {

enum class Place {
  Usable,       // nothing there yet, or a plain file: a run may replace it
  KeepNothing,  // a link to /dev/null: the player keeps no record
  Refused,      // a link elsewhere, a folder, a pipe...: left alone (why says)
};
Place LookAt(const std::string& path, std::string& why);

// Removes the files beside path that a game which no longer runs left
// (a game holds a lock on its own while it runs). A run it had played is
// already path, or was replaced by a later one; nothing else is lost.
void ClearLeftovers(const std::string& path);

// Makes the run in temp (still being written through fd) path: flushed,
// linked under a new name beside it, and that renamed over path, so that the
// game goes on writing into the same file. False with why.
bool Publish(int fd, const std::string& temp, const std::string& path, std::string& why);

// At the run's end: when it played a row, temp is renamed over path once
// more (the last game to end wins) and its own name goes; else it is removed
// and path stays as it was. False with why.
bool Finish(int fd, const std::string& temp, const std::string& path, bool played, std::string& why);

}  // namespace lastrun
