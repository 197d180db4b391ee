// codeferret-coach (run as codeferret --coach): replays a recorded run on the
// headless backend, hears every row the player scored, and tells what each
// was worth. See docs/coach.md.
//   codeferret --coach [--json] [--chart FILE.png] [RECORDING]

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/program_entry.h"
#include "game/coach.h"
#include "game/coach_chart.h"
#include "game/coach_report.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/headless/png.h"
#include "platform/recording/last_run.h"
#include "platform/recording/script.h"
#include "platform/run/program.h"

namespace {

constexpr const char* kUsage = "usage: codeferret --coach [--json] [--chart FILE.png] [RECORDING]\n";

bool ReadWhole(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text.append(buffer, got);
    if (text.size() > headless::kMaxScriptBytes) break;
  }
  bool ok = !std::ferror(f) && text.size() <= headless::kMaxScriptBytes;
  std::fclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  plat::SetProgramEntry(ProgramMain);
  bool json = false;
  std::string chart, path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--coach") continue;
    if (arg == "--json") {
      json = true;
    } else if (arg == "--chart" && i + 1 < argc) {
      chart = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (path.empty() && (arg.empty() || arg[0] != '-')) {
      path = arg;
    } else {
      std::fprintf(stderr, "codeferret: bad argument for --coach: %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (path.empty()) path = rec::LastRunPath();
  std::string text;
  if (!ReadWhole(path, text)) {
    std::fprintf(stderr, "codeferret: cannot read the recording %s: %s\n", path.c_str(),
                 errno ? std::strerror(errno) : "too large");
    return 2;
  }
  std::vector<headless::Command> commands;
  std::vector<std::string> options;
  headless::ScriptError error;
  if (!headless::ParseScript(text, commands, error, &options)) {
    std::fprintf(stderr, "codeferret: %s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
    return 2;
  }
  plat::RunSettings settings;
  for (std::size_t i = 0; i < options.size(); ++i) headless::ApplyOption(options, i, settings);
  // A run that opened the help file finds it as the window did: in the
  // current folder, else in the installed game's data folder (this program
  // lives in libexec/codeferret, the data in share/codeferret).
  std::error_code ec;
  if (!std::filesystem::exists("CODEFERR.HLP", ec)) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path data = self.parent_path() / "../../share/codeferret";
    if (!ec && std::filesystem::exists(data / "CODEFERR.HLP", ec)) std::filesystem::current_path(data, ec);
  }
  headless::LoadCommands(commands);
  StartWatchingGames();
  plat::RunProgram(settings);
  StopWatchingGames();

  std::vector<GameReview> reviews;
  for (const PlayedGame& game : PlayedGames)
    if (!game.rows.empty()) reviews.push_back(ReviewGame(game));
  const std::string out = json ? CoachJson(reviews) : CoachText(reviews);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!chart.empty()) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    DrawCoachChart(reviews, pixels, width, height);
    if (!png::Write(chart, pixels.data(), width, height)) {
      std::fprintf(stderr, "codeferret: cannot write the chart %s: %s\n", chart.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
