// The coach's review as a person reads it in a terminal, and as JSON for
// programs: the command line's and the web page's worker's output.
#include "game/coach_report.h"

#include <cstdio>
#include <string>

namespace {

bool IsColour(CodeSpace space, PegValue peg) { return peg >= 1 && peg <= space.colors; }

// The pegs as the player sees them on the board (colour 5 is drawn in
// palette entry 6, which the game turns black).
constexpr const char* kColourNames[] = {"no peg", "red",    "white",     "blue",       "green",
                                        "black",  "yellow", "light red", "light green"};

// Whatever is not a colour of this game falls on entry 0, "no peg". The table ends at colour 8, so
// a space with more colours would need more names here.
std::string ColourOf(CodeSpace space, PegValue peg) { return kColourNames[IsColour(space, peg) ? peg : 0]; }

// A row's pegs by name: "red, red, white, blue".
std::string PegsText(CodeSpace space, const Code& c) {
  std::string text;
  for (int h = 1; h <= space.holes; ++h) text += (h > 1 ? ", " : "") + ColourOf(space, c[h]);
  return text;
}
// As JSON: the palette's numbers (No Peg 0), and the names beside them.
std::string PegsJson(CodeSpace space, const Code& c) {
  std::string text = "[";
  for (int h = 1; h <= space.holes; ++h) {
    if (h > 1) text += ',';
    // No Peg is written as 0 whatever value the game stores for it, so red, red, white and an
    // empty peg give [1,1,2,0].
    text += std::to_string(IsColour(space, c[h]) ? c[h] : 0);
  }
  return text + "]";
}
std::string NamesJson(CodeSpace space, const Code& c) {
  std::string text = "[";
  // The names go between the quotes unescaped, which holds as long as the table has no quote or
  // backslash in it.
  for (int h = 1; h <= space.holes; ++h) text += (h > 1 ? ",\"" : "\"") + ColourOf(space, c[h]) + "\"";
  return text + "]";
}

// The format must take exactly one double; "%.4f" turns 4 into "4.0000". A text longer than 31
// characters is cut short, not written past the buffer.
std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// What the columns mean, once before the first game.
constexpr const char* kHowToRead =
    "How to read the review:\n"
    "  before, after  codes still possible before the row, and after its score\n"
    "  fits           yes when the row could have been the code\n"
    "  bits           what the score told you: each bit halves the codes possible\n"
    "  mean left      codes the expert's play from there would leave, on average\n"
    "  worst left     codes the expert's play from there would leave, at worst\n"
    "  best, weakest  the rows that told most and least (the row that found the\n"
    "                 code is not judged: it could not have done better)\n\n";

}  // namespace

// Writes a table per game, in the order of the list and numbered from 1, with the judgement of its
// rows underneath.
std::string CoachText(const std::vector<GameReview>& reviews) {
  if (reviews.empty()) return "No game was played in this run.\n";
  std::string out = kHowToRead;
  int number = 0;
  for (const GameReview& g : reviews) {
    ++number;
    // The code's number is turned back into pegs just when it was shown; otherwise ReviewGame
    // leaves it at -1, which is no code.
    out += "Game " + std::to_string(number) + ": " + (g.duel ? "Duel" : "Solo") + ", " +
           std::to_string(g.space.holes) + " holes, " + std::to_string(g.space.colors) + " colours\n" +
           (g.code_shown ? "The code: " + PegsText(g.space, CodeFromIndex(g.space, g.code))
                         : std::string("The code was not shown.")) +
           "\n";
    out += "row  black white  before  after  fits   bits  mean left  worst left\n";
    int n = 0;
    char line[200];
    for (const RowReview& r : g.rows) {
      ++n;
      // The widths match the heading above, so that "mean left" and its figures both end in column
      // 55; change the two together.
      std::snprintf(line, sizeof line, "%3d  %5d %5d %7d %6d  %-4s %6.2f %10.1f %11d\n", n, r.black, r.white,
                    r.before, r.after, r.fits ? "yes" : "no", r.bits, r.expert_mean, r.expert_worst);
      out += line;
      out += "       you played:    " + PegsText(g.space, r.guess) + "\n";
      out += "       expert's play: " + PegsText(g.space, CodeFromIndex(g.space, r.expert_guess)) + "\n";
    }
    out += "Rows used: " + std::to_string(g.rows.size()) + ".";
    if (g.code_shown)
      out += " The expert would have found this code in " + std::to_string(g.found_in) + " rows.";
    out += "\n";
    // Row numbers count from 1 and 0 means there is none, hence the test before the - 1 that
    // indexes the rows.
    if (g.best_row > 0) {
      std::snprintf(line, sizeof line, "Best row %d (%.2f bits).", g.best_row,
                    g.rows[static_cast<std::size_t>(g.best_row - 1)].bits);
      out += line;
    }
    // There is no weakest row when the first row found the code. The text starts with a space
    // because it follows the best row on the same line; a game with a weakest row has a best one
    // too.
    if (g.weakest_row > 0) {
      std::snprintf(line, sizeof line, " Weakest row %d (%.2f bits).", g.weakest_row,
                    g.rows[static_cast<std::size_t>(g.weakest_row - 1)].bits);
      out += line;
    }
    // With rows, the first line break ends the line of best and weakest and the second leaves a
    // blank line. Without rows that line was not begun, so one break is enough.
    out += g.best_row > 0 ? "\n\n" : "\n";
  }
  return out;
}

// Writes all the games as one JSON object on a single line. Commas are put before an element,
// except the first, so that none trails at the end of a list.
std::string CoachJson(const std::vector<GameReview>& reviews) {
  std::string out = "{\"games\":[";
  for (std::size_t i = 0; i < reviews.size(); ++i) {
    const GameReview& g = reviews[i];
    // Code 0 merely keeps the index valid when the code was not shown; the pegs made from it are
    // not written, as both code fields then become null.
    const Code code = CodeFromIndex(g.space, g.code_shown ? g.code : 0);
    if (i) out += ",";
    // What is not known is null and not 0 or -1, so a reader cannot take it for a row or a code.
    // The std::string at the front is needed because two plain character pointers cannot be added.
    out += std::string("{\"mode\":\"") + (g.duel ? "duel" : "solo") +
           "\",\"holes\":" + std::to_string(g.space.holes) + ",\"colors\":" + std::to_string(g.space.colors) +
           ",\"code\":" + (g.code_shown ? PegsJson(g.space, code) : "null") +
           ",\"found_in\":" + (g.code_shown ? std::to_string(g.found_in) : "null") +
           ",\"rows_used\":" + std::to_string(g.rows.size()) +
           ",\"best_row\":" + (g.best_row ? std::to_string(g.best_row) : "null") +
           ",\"weakest_row\":" + (g.weakest_row ? std::to_string(g.weakest_row) : "null") +
           ",\"code_colours\":" + (g.code_shown ? NamesJson(g.space, code) : "null") +
           ",\"codes_at_start\":" + std::to_string(CodeTotal(g.space)) + ",\"rows\":[";
    for (std::size_t k = 0; k < g.rows.size(); ++k) {
      const RowReview& r = g.rows[k];
      const Code expert = CodeFromIndex(g.space, r.expert_guess);
      if (k) out += ",";
      // The two "guess_colours" fields belong to different objects: the first closes the expert's
      // play, the second names the player's own pegs.
      out += std::string("{\"guess\":") + PegsJson(g.space, r.guess) +
             ",\"black\":" + std::to_string(r.black) + ",\"white\":" + std::to_string(r.white) +
             ",\"before\":" + std::to_string(r.before) + ",\"after\":" + std::to_string(r.after) +
             ",\"fits\":" + (r.fits ? "true" : "false") + ",\"bits\":" + Format("%.4f", r.bits) +
             ",\"expert\":{\"guess\":" + PegsJson(g.space, expert) +
             ",\"mean\":" + Format("%.4f", r.expert_mean) + ",\"worst\":" + std::to_string(r.expert_worst) +
             ",\"guess_colours\":" + NamesJson(g.space, expert) +
             "},\"guess_colours\":" + NamesJson(g.space, r.guess) + "}";
    }
    // An empty list when the code was not shown, since the expert then had no code to play
    // against.
    out += "],\"expert_left\":[";
    for (std::size_t k = 0; k < g.expert_left.size(); ++k)
      out += std::string(k ? "," : "") + std::to_string(g.expert_left[k]);
    out += "]}";
  }
  return out + "]}\n";
}
