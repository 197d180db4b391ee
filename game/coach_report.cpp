// The coach's review as a person reads it in a terminal, and as JSON for
// programs: the command line's and the web page's worker's output.
#include "game/coach_report.h"

#include <cstdio>
#include <string>

namespace {

bool IsColour(CodeSpace space, PegValue peg) { return peg >= 1 && peg <= space.colors; }

// A row's pegs, No Peg as "-" (in JSON as 0).
std::string PegsText(CodeSpace space, const Code& c) {
  std::string text;
  for (int h = 1; h <= space.holes; ++h) text += IsColour(space, c[h]) ? static_cast<char>('0' + c[h]) : '-';
  return text;
}
std::string PegsJson(CodeSpace space, const Code& c) {
  std::string text = "[";
  for (int h = 1; h <= space.holes; ++h) {
    if (h > 1) text += ',';
    text += std::to_string(IsColour(space, c[h]) ? c[h] : 0);
  }
  return text + "]";
}
std::string CodeText(CodeSpace space, int index) { return PegsText(space, CodeFromIndex(space, index)); }
std::string CodeJson(CodeSpace space, int index) { return PegsJson(space, CodeFromIndex(space, index)); }

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string CoachText(const std::vector<GameReview>& reviews) {
  std::string out;
  if (reviews.empty()) return "No game was played in this run.\n";
  int number = 0;
  for (const GameReview& g : reviews) {
    ++number;
    char line[200];
    std::snprintf(line, sizeof line, "Game %d: %s, %d holes, %d colours, code %s\n", number,
                  g.duel ? "Duel" : "Solo", g.space.holes, g.space.colors,
                  g.code_shown ? CodeText(g.space, g.code).c_str() : "not shown");
    out += line;
    out += "row  guess  black white  before  after  fits  bits   expert  mean left  worst left\n";
    int n = 0;
    for (const RowReview& r : g.rows) {
      ++n;
      std::snprintf(line, sizeof line, "%3d  %-6s %5d %5d %7d %6d  %-4s %5.2f   %-6s %10.1f %11d\n", n,
                    PegsText(g.space, r.guess).c_str(), r.black, r.white, r.before, r.after,
                    r.fits ? "yes" : "no", r.bits, CodeText(g.space, r.expert_guess).c_str(), r.expert_mean,
                    r.expert_worst);
      out += line;
    }
    std::snprintf(line, sizeof line, "Rows used: %d.", static_cast<int>(g.rows.size()));
    out += line;
    if (g.code_shown) {
      std::snprintf(line, sizeof line, " The expert would have found this code in %d rows.", g.found_in);
      out += line;
    }
    if (g.best_row > 0) {
      std::snprintf(line, sizeof line, " Best row %d (%.2f bits), weakest row %d (%.2f bits).", g.best_row,
                    g.rows[static_cast<std::size_t>(g.best_row - 1)].bits, g.weakest_row,
                    g.rows[static_cast<std::size_t>(g.weakest_row - 1)].bits);
      out += line;
    }
    out += "\n\n";
  }
  return out;
}

std::string CoachJson(const std::vector<GameReview>& reviews) {
  std::string out = "{\"games\":[";
  for (std::size_t i = 0; i < reviews.size(); ++i) {
    const GameReview& g = reviews[i];
    if (i) out += ",";
    out += std::string("{\"mode\":\"") + (g.duel ? "duel" : "solo") +
           "\",\"holes\":" + std::to_string(g.space.holes) + ",\"colors\":" + std::to_string(g.space.colors) +
           ",\"code\":" + (g.code_shown ? CodeJson(g.space, g.code) : "null") +
           ",\"found_in\":" + (g.code_shown ? std::to_string(g.found_in) : "null") +
           ",\"rows_used\":" + std::to_string(g.rows.size()) +
           ",\"best_row\":" + (g.best_row ? std::to_string(g.best_row) : "null") +
           ",\"weakest_row\":" + (g.weakest_row ? std::to_string(g.weakest_row) : "null") + ",\"rows\":[";
    for (std::size_t k = 0; k < g.rows.size(); ++k) {
      const RowReview& r = g.rows[k];
      if (k) out += ",";
      out += std::string("{\"guess\":") + PegsJson(g.space, r.guess) +
             ",\"black\":" + std::to_string(r.black) + ",\"white\":" + std::to_string(r.white) +
             ",\"before\":" + std::to_string(r.before) + ",\"after\":" + std::to_string(r.after) +
             ",\"fits\":" + (r.fits ? "true" : "false") + ",\"bits\":" + Format("%.4f", r.bits) +
             ",\"expert\":{\"guess\":" + CodeJson(g.space, r.expert_guess) +
             ",\"mean\":" + Format("%.4f", r.expert_mean) + ",\"worst\":" + std::to_string(r.expert_worst) +
             "}}";
    }
    out += "],\"expert_left\":[";
    for (std::size_t k = 0; k < g.expert_left.size(); ++k)
      out += std::string(k ? "," : "") + std::to_string(g.expert_left[k]);
    out += "]}";
  }
  return out + "]}\n";
}
