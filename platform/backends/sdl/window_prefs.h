// What the window remembers between runs: its scale, full screen, how the
// picture fills it and the pegs' marks, in a small file of `name = value`
// lines under $XDG_CONFIG_HOME/codeferret/ (or ~/.config/codeferret/); and
// the opponent, which only the player writes there (opponent = expert), for
// a Duel against the expert every time.
// The game's own settings and tallies are not kept: each run starts as the
// game always has. Plain C++ so that it can be checked without a window.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/backends/sdl/sdl_settings.h"

namespace prefs {

struct WindowPrefs {
  int scale = 0;  // 0: the largest that fits the desktop
  bool full_screen = false;
  bool fill = false;
  bool marks = false;
  bool expert = false;  // opponent = expert; the game itself never changes it
  bool operator==(const WindowPrefs&) const = default;
};

// Which settings the player of this game has changed since it started.
struct ChangedPrefs {
  bool scale = false, full_screen = false, fill = false, marks = false;
};

inline void NoteChanges(const WindowPrefs& before, const WindowPrefs& after, ChangedPrefs& changed) {
  changed.scale = changed.scale || before.scale != after.scale;
  changed.full_screen = changed.full_screen || before.full_screen != after.full_screen;
  changed.fill = changed.fill || before.fill != after.fill;
  changed.marks = changed.marks || before.marks != after.marks;
}

// What the file holds now (another game may have written it meanwhile) with
// this game's own changes on top: two games never erase each other's choices.
inline WindowPrefs WithChanges(WindowPrefs now, const WindowPrefs& mine, const ChangedPrefs& changed) {
  if (changed.scale) now.scale = mine.scale;
  if (changed.full_screen) now.full_screen = mine.full_screen;
  if (changed.fill) now.fill = mine.fill;
  if (changed.marks) now.marks = mine.marks;
  return now;
}

// The file, or "" when neither XDG_CONFIG_HOME nor HOME says where.
inline std::string PrefsPath(const char* xdg_config_home, const char* home) {
  // A relative XDG_CONFIG_HOME is invalid and to be ignored.
  if (xdg_config_home && xdg_config_home[0] == '/')
    return std::string(xdg_config_home) + "/codeferret/window";
  if (home && home[0] == '/') return std::string(home) + "/.config/codeferret/window";
  return "";
}

inline std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The file's lines; false, with why (line and what is wrong), when one is
// not understood, and then nothing of the file is used.
inline bool ParsePrefs(const std::string& text, WindowPrefs& out, std::string& why) {
  WindowPrefs got;
  size_t at = 0;
  for (int line = 1; at < text.size(); ++line) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = Trim(text.substr(at, end - at));
    at = end + 1;
    if (l.empty() || l[0] == '#') continue;
    size_t eq = l.find('=');
    std::string key = eq == std::string::npos ? l : Trim(l.substr(0, eq));
    std::string value = eq == std::string::npos ? "" : Trim(l.substr(eq + 1));
    auto bad = [&](const std::string& what) {
      why = "line " + std::to_string(line) + ": " + what;
      return false;
    };
    if (eq == std::string::npos) return bad(sdlset::Quote(l.c_str()) + " is not name = value");
    auto flag = [&](bool& to) {
      if (value != "0" && value != "1") return bad(key + " is 0 or 1, not " + sdlset::Quote(value.c_str()));
      to = value == "1";
      return true;
    };
    if (key == "scale") {
      if (value == "fit") {
        got.scale = 0;
        continue;
      }
      sdlset::Choice s = sdlset::ParseScale(value.c_str(), 0);
      if (!s.complaint.empty() || value.empty())
        return bad("scale is fit or a whole number from 1 to " + std::to_string(sdlset::kMaxScale) +
                   ", not " + sdlset::Quote(value.c_str()));
      got.scale = s.value;
    } else if (key == "full_screen") {
      if (!flag(got.full_screen)) return false;
    } else if (key == "marks") {
      if (!flag(got.marks)) return false;
    } else if (key == "opponent") {
      if (value != "standard" && value != "expert")
        return bad("opponent is standard or expert, not " + sdlset::Quote(value.c_str()));
      got.expert = value == "expert";
    } else if (key == "fit") {
      if (value != "whole" && value != "fill")
        return bad("fit is whole or fill, not " + sdlset::Quote(value.c_str()));
      got.fill = value == "fill";
    } else {
      return bad("no setting is called " + sdlset::Quote(key.c_str()));
    }
  }
  out = got;
  return true;
}

inline std::string FormatPrefs(const WindowPrefs& p) {
  return "# The Codeferret window as it was last left; the CODEFERRET_* variables win over it.\n"
         "scale = " +
         (p.scale > 0 ? std::to_string(p.scale) : std::string("fit")) +
         "\n"
         "full_screen = " +
         (p.full_screen ? "1" : "0") + "\nfit = " + (p.fill ? "fill" : "whole") +
         "\nmarks = " + (p.marks ? "1" : "0") + "\nopponent = " + (p.expert ? "expert" : "standard") + "\n";
}

}  // namespace prefs
