// Whole games as a player plays them: a script builder that knows where the
// screen's buttons, palette and holes are, and readers that tell from the
// picture which message box is up and what the tallies panel shows.
//
// A run whose script ends while the program waits for a click (exit code 3)
// leaves the screen and the game's globals as they were at that wait, so a
// test plays up to a message, looks, and plays the same seed again further.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/state.h"
#include "input/screen_places.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"
#include "tests/support/seeded.h"
#include "tests/support/start_keys.h"
#include "tests/support/tones.h"

namespace played {

struct Point {
  int x, y;
};

constexpr Point MiddleOf(const ScreenRect& r) { return {CentreOf(r).x, CentreOf(r).y}; }

// Where the player clicks: the middle of each button.
constexpr Point kStart = MiddleOf(kStartButton), kStop = MiddleOf(kStopButton), kExit = MiddleOf(kExitButton);
constexpr Point kOk = MiddleOf(kOkButton), kRandom = MiddleOf(kRandomButton), kScore = MiddleOf(kScoreButton),
                kSetup = MiddleOf(kSetupButton);
constexpr Point kBar4{80, 339}, kBar5{110, 339}, kBar6{285, 339}, kBar7{315, 339}, kBar8{345, 339};
constexpr Point kSolo{560, 339}, kDuel{610, 339};

// Where the game puts the pointer: on O K for every turn and code entry, on
// START Game after a game, on the YES / NO line of MessageComputerWon (the numbers the
// game is checked against, so not taken from the game's table).
constexpr Point kPointerOnOk{59, 195}, kPointerOnStart{580, 110}, kPointerOnYesNo{580, 282};

// Palette entries 1..9, row by row.
inline Point PaletteEntry(int entry) { return {PaletteEntryCentre(entry).x, PaletteEntryCentre(entry).y}; }

using Pegs = std::vector<int>;

inline Pegs PegsOf(const Code& code, int holes) {
  Pegs pegs;
  for (int h = 1; h <= holes; ++h) pegs.push_back(code[h]);
  return pegs;
}

// Builds the script of one run. In keyboard mode every click becomes the
// cursor keys that walk the software cursor there, then Enter; the builder
// keeps track of the cursor, and the caller tells it where the game has put
// it (PointerAt) whenever the game moves it.
class Player {
 public:
  explicit Player(bool keyboard = false) : keyboard_(keyboard) {}

  bool keyboard() const { return keyboard_; }
  const std::string& script() const { return script_; }

  Player& Click(Point p) {
    if (!keyboard_) {
      script_ += "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
      return *this;
    }
    WalkTo(p);
    return Key("Enter");
  }
  Player& Key(const std::string& name) {
    script_ += "key " + name + "\n";
    return *this;
  }
  Player& PointerAt(Point p) {
    at_ = p;
    return *this;
  }

  // Setup, the given setup-bar buttons, O K.
  Player& Setup(std::initializer_list<Point> buttons) {
    Click(kSetup);
    for (Point b : buttons) {
      Click(b);
      if (b.x == kBar4.x) holes_ = 4;
      if (b.x == kBar5.x) holes_ = 5;
      if (b.x == kBar6.x) colours_ = 6;
      if (b.x == kBar7.x) colours_ = 7;
      if (b.x == kBar8.x) colours_ = 8;
      if (b.x == kSolo.x) solo_ = true;
      if (b.x == kDuel.x) solo_ = false;
    }
    return Click(kOk).PointerAt({580, 107});  // on START Game
  }

  // What the run begins with, when not the design's 4 holes, 6 colours, Duel
  // (a friend's challenge chooses its own).
  Player& StartsWith(int holes, int colours, bool solo) {
    holes_ = holes, colours_ = colours, solo_ = solo;
    return *this;
  }

  // START Game between games; the game then waits with the pointer on O K.
  Player& Start() { return Click(kStart).PointerAt(kPointerOnOk); }

  // The hidden code of a Duel game, peg by peg from the palette, then O K.
  Player& HideCode(const Pegs& pegs) {
    for (int h = 1; h <= holes_; ++h) Click(PaletteEntry(pegs[h - 1])).Click(HiddenHole(h));
    return Click(kOk).PointerAt(kPointerOnOk);
  }

  // Pegs into the current row, each from its palette entry (9 = No Peg).
  Player& Place(int row, const Pegs& pegs) {
    for (int h = 1; h <= holes_; ++h) Click(PaletteEntry(Entry(pegs[h - 1]))).Click(Hole(row, h));
    return *this;
  }
  Player& Ok() { return Click(kOk).PointerAt(kPointerOnOk); }
  Player& Guess(int row, const Pegs& pegs) { return Place(row, pegs).Ok(); }
  Player& NoPegRow(int row) {
    Click(PaletteEntry(colours_ + 1));
    for (int h = 1; h <= holes_; ++h) Click(Hole(row, h));
    return Ok();
  }
  // Clicks an earlier row, which copies it into the current one, then O K.
  Player& CopyRow(int row) { return Click(Hole(row, 1)).Ok(); }

  // Hole centres of the player's board and of the hidden-code row.
  Point Hole(int row, int hole) const {
    return At(
        HoleCentre(solo_ ? kPlayerBoardOriginSolo : kPlayerBoardOriginDuel, row, hole, holes_, Spacing()));
  }
  Point HiddenHole(int hole) const {
    return At(HoleCentre(kComputerBoardOrigin, HiddenCodeRow, hole, holes_, Spacing()));
  }

 private:
  int Spacing() const { return holes_ == 4 ? 33 : 29; }
  static Point At(ScreenPoint p) { return {p.x, p.y}; }
  int Entry(int peg) const { return peg == NoPeg ? colours_ + 1 : peg; }

  // Digit keys for the long way (80 x, 70 y), cursor keys for the rest
  // (15 x, 9 y); the cursor ends within 7 x 4 pixels of the point.
  void WalkTo(Point p) {
    Walk(at_.x, p.x, 80, "6", "4", 15, "Right", "Left");
    Walk(at_.y, p.y, 70, "2", "8", 9, "Down", "Up");
  }
  void Walk(int& at, int to, int long_step, const char* long_on, const char* long_back, int short_step,
            const char* short_on, const char* short_back) {
    for (; to - at >= long_step; at += long_step) Key(long_on);
    for (; at - to >= long_step; at -= long_step) Key(long_back);
    for (; to - at > short_step / 2; at += short_step) Key(short_on);
    for (; at - to > short_step / 2; at -= short_step) Key(short_back);
  }

  bool keyboard_;
  std::string script_;
  int holes_ = 4, colours_ = 6;
  bool solo_ = false;
  Point at_ = kPointerOnStart;  // a fresh run puts the pointer on START Game
};

// Runs the script with the seed; a script that stops at a wait gives 3.
inline int Play(const Player& player, uint32_t seed) {
  return headless::RunScript(
      PastTheWelcome(player.keyboard()) + player.script() + PastTheClosingScreen(player.keyboard()),
      Seeded(seed, player.keyboard()));
}

// What a seed hides: the computer's code, and in Duel the computer's first
// guess (the same whatever code the player enters peg by peg, since entering
// pegs draws no random numbers).
inline Code ComputerCodeOf(uint32_t seed) {
  Player p;
  p.Setup({kSolo}).Start();
  Play(p, seed);
  return ComputerCode;
}
inline Code FirstComputerGuessOf(uint32_t seed) {
  Player p;
  p.Start().HideCode({1, 2, 3, 4}).NoPegRow(1);
  Play(p, seed);
  return ComputerGuess;
}

// What the player sees at (x, y): the EGA colour number whose shown colour
// it is (grey is reported as 7, black as 6, as the program draws them).
inline int Seen(const std::vector<uint32_t>& frame, int x, int y) {
  uint32_t rgb = frame[y * gfx::kScreenWidth + x];
  for (int c : {7, 6, 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15})
    if (gfx::ShownRgb(c) == rgb) return c;
  return -1;
}
inline int Seen(int x, int y) { return Seen(headless::Frame(), x, y); }

// A board's pegs and score squares as they are seen. Boards stand at
// x 122 (the player's in Duel), 220 (in Solo) and 320 (the computer's), y 33.
constexpr int16_t kBoardTop = 33;

// The peg at a hole, read from its picture: a white rim 12 pixels left of the
// centre and the peg's colour inside (No Peg is grey); 0 for an empty hole.
// Row 11's pegs sit 3 pixels below the row's hole centre.
inline int PegSeen(const std::vector<uint32_t>& frame, int ox, int row, int hole, int holes) {
  const ScreenPoint centre =
      HoleCentre({static_cast<int16_t>(ox), kBoardTop}, row, hole, holes, holes == 4 ? 33 : 29);
  int x = centre.x, y = centre.y + (row == HiddenCodeRow ? kHiddenCodePegDrop : 0);
  if (Seen(frame, x - 12, y) != 15) return 0;
  int colour = Seen(frame, x - 7, y);
  for (int peg = 1; peg <= 9; ++peg)
    if (PegColorTable[peg] == colour) return peg;
  return -1;
}
inline Pegs RowSeen(int ox, int row, int holes) {
  auto frame = headless::Frame();
  Pegs pegs;
  for (int hole = 1; hole <= holes; ++hole) pegs.push_back(PegSeen(frame, ox, row, hole, holes));
  return pegs;
}

// The score a row's squares show: 10 for each black square, 1 for each white.
inline int ScoreSeen(int ox, int row) {
  auto frame = headless::Frame();
  int top = kBoardTop + 10 + kRowPitch * (row - 1);
  const Point squares[] = {
      {ox + 159, top}, {ox + 169, top}, {ox + 179, top}, {ox + 164, top + 10}, {ox + 174, top + 10}};
  int score = 0;
  for (Point sq : squares) {
    int c = Seen(frame, sq.x + 2, sq.y + 2);
    score += c == 6 ? 10 : c == 15 ? 1 : 0;
  }
  return score;
}

// The message box in the message area: its bottom edge and its fill. The
// boxes all start at (523,190) and end at x 637; kinds tell apart by the
// bottom and the fill.
struct Box {
  int bottom = 0;  // 0: no box
  int fill = -1;
  bool operator==(const Box&) const = default;
};
inline void PrintTo(const Box& b, std::ostream* os) {
  if (b.bottom == 0)
    *os << "no box";
  else
    *os << "box (523,190)-(637," << b.bottom << ") fill " << b.fill;
}

inline Box MessageBoxShown() {
  auto frame = headless::Frame();
  if (Seen(frame, 523, 190) == 7) return {};
  Box box;
  for (int y = 190; y <= 324; ++y)
    if (Seen(frame, 636, y) != 7) box.bottom = y;
  box.fill = Seen(frame, 528, box.bottom - 5);
  return box;
}

// The boxes of the message kinds as they are drawn.
constexpr Box kNoBox{};
constexpr Box kEmptyHoleBox{265, 7};               // a hole left empty
constexpr Box kPlayerWonBox{260, 2};               // the player has won
constexpr Box kComputerWonBox{320, 2};             // the computer has won: keep on trying?
constexpr Box kClickToClearBox{218, 2};            // "Click to Clear" after NO
constexpr Box kGameStoppedBox{275, 2};             // stopped
constexpr Box kOutOfRowsBox{270, 4};               // out of rows, nobody has won
constexpr Box kOutOfRowsAfterComputerBox{275, 4};  // out of rows after the computer's win
constexpr Box kFoundAfterComputerBox{
    275, 2};  // found after the computer's win (the same box as MessageGameStopped)
constexpr Box kWaitNotice{245, 7};

// Whether the text, drawn centred on (x, y) in this font, size and colour,
// is what the screen shows there: the text is drawn once more on the hidden
// page and the two are compared pixel by pixel over the text's extent (held
// within x from_x..to_x where a neighbour's blanks overlap it).
inline bool TextShown(int x, int y, const std::string& text, int font, int size, int colour, int from_x = 0,
                      int to_x = gfx::kScreenWidth - 1) {
  gfx::SetActivePage(1);
  gfx::SetViewPort(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, true);
  gfx::SetTextStyle(font, gfx::HorizDir, size);
  gfx::SetTextJustify(gfx::CenterText, gfx::CenterText);
  int w = gfx::TextWidth(text), h = gfx::TextHeight(text);
  int x1 = x - w / 2 - 1, x2 = x + w / 2 + 1, y1 = y - h / 2 - 1, y2 = y + h / 2 + 1;
  gfx::SetFillStyle(gfx::SolidFill, colour == 0 ? 7 : 0);
  gfx::Bar(x1, y1, x2, y2);
  gfx::SetColor(colour);
  gfx::OutTextXY(x, y, text);
  bool same = true;
  for (int py = y1; py <= y2; ++py)
    for (int px = std::max(x1, from_x); px <= std::min(x2, to_x); ++px) {
      int i = py * gfx::kScreenWidth + px;
      same = same && (gfx::PagePixels(0)[i] == colour) == (gfx::PagePixels(1)[i] == colour);
    }
  gfx::SetActivePage(0);
  return same;
}
// A line of a message box: white Small font, size 4, centred on x 580.
inline bool MessageLine(int y, const std::string& text) {
  return TextShown(580, y, text, gfx::SmallFont, 4, 15);
}

// The tallies panel read back: "heading 1 / heading 2 / left right", each
// line matched against the texts it can show. The two number fields overlap
// in their leading blanks; each is compared on its own side of x 575.
inline std::string TalliesShown() {
  auto match = [](int x, int y, const std::string& text, int from_x = 0, int to_x = 639) {
    return TextShown(x, y, text, gfx::DefaultFont, 1, 15, from_x, to_x);
  };
  auto number = [&](int x, int width, int from_x, int to_x) {
    char text[16];
    for (int v = 0; v < 100; ++v) {
      std::snprintf(text, sizeof text, "%*d", width, v);
      if (match(x, 65, text, from_x, to_x)) return std::to_string(v);
    }
    return std::string("?");
  };
  std::string heading1 = match(580, 33, "Games Won") ? "Games Won" : match(580, 33, "Games") ? "Games" : "?";
  std::string heading2 = match(580, 49, "YOU   PC")   ? "YOU   PC"
                         : match(580, 49, "Won Lost") ? "Won Lost"
                                                      : "?";
  return heading1 + " / " + heading2 + " / " + number(563, 3, 0, 575) + " " + number(593, 5, 576, 639);
}

// Frequencies of the sounded tones, and whether the log ends with these.
inline std::vector<int> Frequencies() {
  std::vector<int> f;
  for (const headless::Tone& t : SoundedTones()) f.push_back(t.freq_hz);
  return f;
}
inline std::vector<int> Repeat(int freq, int times) { return std::vector<int>(times, freq); }
inline std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline std::vector<int> LastTones(std::size_t n) {
  auto f = Frequencies();
  return std::vector<int>(f.end() - std::min(n, f.size()), f.end());
}
// Cue 4 (the outcome messages, MessageNoScoreYet and MessageCodeRefused, the wait notice): eight tones
// of 220 Hz, 10 ms each. Counts how often it was played.
inline int Cue4Count() {
  auto tones = SoundedTones();
  int count = 0;
  for (std::size_t i = 0; i + 8 <= tones.size(); ++i) {
    bool cue = true;
    for (std::size_t k = i; k < i + 8; ++k) cue = cue && tones[k].freq_hz == 220 && tones[k].length_ms == 10;
    if (cue) count++, i += 7;
  }
  return count;
}

}  // namespace played
