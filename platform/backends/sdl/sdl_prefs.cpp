// The window's remembered settings: read once at the start (a bad or
// unreadable file is said once and ignored), written whenever the player
// changes one (F11, F2, a resize to another whole scale). The CODEFERRET_*
// variables win over the file for the run, and do not change it. The file
// is replaced whole (a new file renamed over it), never written in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/sdl/window_prefs.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/peg_marks.h"

namespace {

prefs::WindowPrefs g_stored;    // what the file holds, with the player's changes
prefs::ChangedPrefs g_changed;  // what this game's player changed
std::string g_path;
bool g_write_failed_said = false;

void Say(const std::string& what) { std::fprintf(stderr, "codeferret: %s\n", what.c_str()); }

// Only a plain file of a few lines: a pipe or a device would hang the start.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& why) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= 4096;
  if (!ok) {
    why = S_ISREG(st.st_mode) ? "larger than 4096 bytes" : "not a plain file";
  } else {
    char buf[4097];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      why = std::strerror(errno);
      ok = false;
    } else {
      text.assign(buf, static_cast<size_t>(n));
    }
  }
  close(fd);
  return ok;
}

bool MakeFolderOf(const std::string& file, std::string& why) {
  for (size_t at = 1; (at = file.find('/', at)) != std::string::npos; ++at) {
    std::string dir = file.substr(0, at);
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot make the folder " + plainfile::QuotePath(dir) + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// Read again just before it is written, so that what another game has kept
// since this one started stays, and only this player's changes are put on it.
void Write() {
  if (g_path.empty()) return;
  std::string text, why;
  prefs::WindowPrefs now;
  if (ReadSmallFile(g_path, text, why) && prefs::ParsePrefs(text, now, why))
    g_stored = prefs::WithChanges(now, g_stored, g_changed);
  bool ok = MakeFolderOf(g_path, why) && plainfile::Replace(g_path, prefs::FormatPrefs(g_stored), why);
  if (!ok && !g_write_failed_said) {
    g_write_failed_said = true;
    Say("cannot keep the window's settings: " + why);
  }
}

}  // namespace

namespace sdlbk {

void LoadWindowPrefs() {
  g_path = prefs::PrefsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  std::string text, why;
  // No file yet is no error: nothing has been changed.
  if (!g_path.empty() && access(g_path.c_str(), F_OK) == 0) {
    if (!ReadSmallFile(g_path, text, why) || !prefs::ParsePrefs(text, g_stored, why)) {
      g_stored = prefs::WindowPrefs{};
      Say("ignoring the window's settings in " + plainfile::QuotePath(g_path) + ": " + why);
    }
  }
  sdlset::Choice marks = sdlset::ParseMarks(std::getenv("CODEFERRET_MARKS"));
  if (!marks.complaint.empty()) Say(marks.complaint);
  plat::SetPegMarksShown(marks.value >= 0 ? marks.value == 1 : g_stored.marks);
}

const prefs::WindowPrefs& StoredPrefs() { return g_stored; }

void ChangeStoredPrefs(const prefs::WindowPrefs& changed) {
  if (changed == g_stored) return;
  prefs::NoteChanges(g_stored, changed, g_changed);
  g_stored = changed;
  Write();
}

void ToggleMarks() {
  bool shown = !plat::PegMarksShown();
  plat::SetPegMarksShown(shown);
  prefs::WindowPrefs p = g_stored;
  p.marks = shown;
  ChangeStoredPrefs(p);
}

}  // namespace sdlbk
