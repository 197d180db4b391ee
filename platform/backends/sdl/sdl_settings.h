// The desktop game's settings from the environment, and what it tells the
// player about a setting it cannot use: what was wrong and what it does
// instead. Plain C++ so that it can be checked without a window.
#pragma once

#include <cstring>
#include <string>

namespace sdlset {

// The largest window scale: 16 x (640 x 480).
constexpr int kMaxScale = 16;

struct Choice {
  int value;
  std::string complaint;  // empty when the setting was used as given
};

// A value quoted for a message: at most a few dozen characters, control
// bytes and anything outside printable ASCII written as \xNN.
inline std::string Quote(const char* text) {
  constexpr size_t kMaxShown = 40;
  std::string out = "\"";
  size_t i = 0;
  for (; text[i] && i < kMaxShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += "\"";
  if (text[i]) out += "... (" + std::to_string(std::strlen(text + i)) + " more bytes)";
  return out;
}

// CODEFERRET_SCALE: a whole number from 1 to 16 (spaces around it allowed);
// unset or empty, the scale that fits the desktop.
inline Choice ParseScale(const char* text, int fitting) {
  if (!text) return Choice{fitting, {}};
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return Choice{fitting, {}};
  long value = 0;
  bool digits = false, too_big = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    digits = true;
    value = value * 10 + (*p - '0');
    if (value > 1000000) too_big = true, value = 1000000;
  }
  while (*p == ' ' || *p == '\t') ++p;
  std::string instead = "using scale " + std::to_string(fitting) + " (the largest that fits the desktop)";
  if (!digits || *p) {
    return Choice{fitting, "CODEFERRET_SCALE=" + Quote(text) + " is not a whole number from 1 to " +
                               std::to_string(kMaxScale) + "; " + instead};
  }
  if (value < 1 || value > kMaxScale || too_big) {
    return Choice{fitting, "CODEFERRET_SCALE=" + Quote(text) + " is out of range (1 to " +
                               std::to_string(kMaxScale) + "); " + instead};
  }
  return Choice{static_cast<int>(value), {}};
}

// A scale whose window the desktop cannot hold comes down to the largest
// that fits (usable_w x usable_h: the desktop's usable area).
inline Choice FitScaleToDesktop(int scale, int usable_w, int usable_h, int fitting) {
  if (scale <= fitting) return Choice{scale, {}};
  return Choice{fitting, "CODEFERRET_SCALE=" + std::to_string(scale) + " makes a window of " +
                             std::to_string(640 * scale) + " x " + std::to_string(480 * scale) +
                             ", larger than the desktop's " + std::to_string(usable_w) + " x " +
                             std::to_string(usable_h) + "; using scale " + std::to_string(fitting) +
                             " (the largest that fits the desktop)"};
}

// CODEFERRET_FIT: "whole" shows the picture at the largest whole scale that
// fits, black bars around it; "fill" fills the window, smoothed; unset or
// empty, as remembered (the whole scale unless "fill" was chosen). value: -1 unset (as remembered), 0 whole,
// 1 fill.
inline Choice ParseFit(const char* text) {
  if (!text || !*text) return Choice{-1, {}};
  if (std::string(text) == "whole") return Choice{0, {}};
  if (std::string(text) == "fill") return Choice{1, {}};
  return Choice{-1, "CODEFERRET_FIT=" + Quote(text) +
                        " is neither \"whole\" (the largest whole scale) nor \"fill\"; ignored"};
}

// CODEFERRET_MARKS: 1 shows a symbol on every peg, 0 none; unset or empty,
// as remembered. value: -1 unset, else 0 or 1.
inline Choice ParseMarks(const char* text) {
  if (!text || !*text) return Choice{-1, {}};
  if (std::string(text) == "1") return Choice{1, {}};
  if (std::string(text) == "0") return Choice{0, {}};
  return Choice{
      -1, "CODEFERRET_MARKS=" + Quote(text) + " is neither 1 (marks on the pegs) nor 0 (none); ignored"};
}

// CODEFERRET_NO_MOUSE: 1 plays without the mouse, 0 (or empty, or unset)
// with it. value: 1 when a mouse is installed.
inline Choice ParseNoMouse(const char* text) {
  if (!text || !*text || std::string(text) == "0") return Choice{1, {}};
  if (std::string(text) == "1") return Choice{0, {}};
  return Choice{1, "CODEFERRET_NO_MOUSE=" + Quote(text) +
                       " is neither 1 (play without the mouse) nor 0 (with it); playing with the mouse"};
}

// CODEFERRET_DAILY: 1 plays the day's code, 0 (or empty, or unset) not.
inline Choice ParseDaily(const char* text) {
  if (!text || !*text || std::string(text) == "0") return Choice{0, {}};
  if (std::string(text) == "1") return Choice{1, {}};
  return Choice{0,
                "CODEFERRET_DAILY=" + Quote(text) + " is neither 1 (the day's code) nor 0; not playing it"};
}

// CODEFERRET_SEED: a whole number 0..4294967295 seeds the game, for a game
// that can be played again; unset or empty, the clock does. value: -1 for
// the clock, else the seed.
struct SeedChoice {
  long long value;
  std::string complaint;
};
inline SeedChoice ParseSeed(const char* text) {
  if (!text || !*text) return SeedChoice{-1, {}};
  long long value = 0;
  bool too_big = false;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 0xFFFFFFFFll) too_big = true, value = 0;
  }
  if (p == text || *p || too_big) {
    return SeedChoice{-1, "CODEFERRET_SEED=" + Quote(text) +
                              " is not a whole number from 0 to 4294967295; seeding from the clock"};
  }
  return SeedChoice{value, {}};
}

// Why no window can be opened, for the player: which display was tried, or
// the video driver asked for by SDL_VIDEODRIVER (driver), with SDL's words.
inline std::string NoDisplayReport(const std::string& sdl_error, const char* display, const char* wayland,
                                   const char* driver = nullptr) {
  std::string why;
  if (driver && *driver) {
    const std::string name = driver;
    why = "no display: SDL says: " + (sdl_error.empty() ? std::string("it shows nothing") : sdl_error) +
          "; that is the video driver SDL_VIDEODRIVER=" + Quote(driver) + " asks for";
    if (name == "x11" && display && *display) {
      why += ", at DISPLAY=" + Quote(display) + " (is it running, and may this user use it?)";
    } else if (name == "x11") {
      why += ", and DISPLAY is not set";
    } else if (name == "wayland" && wayland && *wayland) {
      why += ", at WAYLAND_DISPLAY=" + Quote(wayland) + " (is the compositor running?)";
    } else if (name == "wayland") {
      why += ", and WAYLAND_DISPLAY is not set: no Wayland compositor is named";
    }
    return why + "; without SDL_VIDEODRIVER, SDL chooses one itself";
  }
  if (display && *display) {
    why = "no display: cannot connect to the X server at DISPLAY=" + Quote(display) +
          " (is it running, and may this user use it?)";
  } else if (wayland && *wayland) {
    why = "no display: cannot connect to the Wayland compositor at WAYLAND_DISPLAY=" + Quote(wayland);
  } else {
    return "no display (set DISPLAY or WAYLAND_DISPLAY)";
  }
  if (!sdl_error.empty()) why += "; SDL says: " + sdl_error;
  return why;
}

}  // namespace sdlset
