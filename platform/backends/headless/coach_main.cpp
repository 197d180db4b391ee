// codeferret-coach (run as codeferret --coach): replays a recorded run on the
// headless backend, hears every row the player scored, and tells what each
// was worth. See docs/coach.md.
//   codeferret --coach [--json] [--chart FILE.png] [RECORDING]
//
// A recording may come from anyone, so it is only data here: the run's
// options, waits and inputs are taken from it, nothing that writes a file.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "flow/program_entry.h"
#include "game/coach.h"
#include "game/coach_chart.h"
#include "game/coach_report.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/headless/png.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/fonts.h"
#include "platform/recording/last_run.h"
#include "platform/recording/reviewed_recording.h"
#include "platform/recording/script.h"
#include "platform/run/program.h"

namespace {

constexpr const char* kUsage = "usage: codeferret --coach [--json] [--chart FILE.png] [RECORDING]\n";

int Refuse(const std::string& message, bool with_usage = false) {
  std::cerr << "codeferret: " << message << "\n" << (with_usage ? kUsage : "");
  return 2;
}

struct CoachArgs {
  bool json = false;
  std::string chart, path;
};

constexpr int kGoOn = -1;
int ParseArguments(int argc, char** argv, CoachArgs& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--coach" && i == 1) continue;
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--chart") {
      // The chart's file is named, never taken from what follows by chance
      // (--chart --json would write a PNG called --json).
      if (i + 1 >= argc || argv[i + 1][0] == '-' || argv[i + 1][0] == '\0' || !out.chart.empty())
        return Refuse("--chart takes the name of the chart's file, once (--chart FILE.png)", true);
      out.chart = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (out.path.empty() && !arg.empty() && arg[0] != '-') {
      out.path = arg;
    } else {
      return Refuse("bad argument for --coach: " + plainfile::Quote(arg), true);
    }
  }
  return kGoOn;
}

// The recording, read whole and taken as data; exit code 2 with the reason
// when it cannot be.
int ReadRecording(const CoachArgs& args, headless::ReviewedRecording& recording) {
  const bool last_run = args.path.empty();
  const std::string path = last_run ? rec::LastRunPath() : args.path;
  const std::string name = plainfile::QuotePath(path);
  if (!args.chart.empty()) {
    // Looked at before the run, so a chart that cannot be written is told at once.
    if (plainfile::SameFile(path, args.chart))
      return Refuse("the recording " + name + " and the chart " + plainfile::QuotePath(args.chart) +
                    " are the same file; writing the chart would destroy the recording");
    const std::string refused = plainfile::WhyNotToWrite(args.chart);
    if (!refused.empty())
      return Refuse("cannot write the chart " + plainfile::QuotePath(args.chart) + ": " + refused);
  }
  std::string text, why;
  if (!plainfile::Read(path, headless::kMaxScriptBytes, text, why)) {
    if (last_run && why == std::strerror(ENOENT)) return Refuse("No game recorded yet: play one first");
    return Refuse("cannot read the recording " + name + ": " + why);
  }
  headless::ScriptError error;
  if (!headless::TakeRecordingForReview(text, recording, error))
    return Refuse(name + ":" + std::to_string(error.line) + ": " + error.message);
  if (recording.cut.last_line_cut)
    std::cerr << "codeferret: " << name << ":" << recording.cut.line
              << ": the recording ends inside this line (the game was stopped while it was written); "
                 "the review goes up to it\n";
  if (recording.outputs_left_out > 0)
    std::cerr << "codeferret: " << name << ":" << recording.first_output_line << ": "
              << recording.outputs_left_out
              << (recording.outputs_left_out == 1 ? " line that writes a file" : " lines that write files")
              << " (shot, text, tones) left out: the coach takes only a recording's inputs\n";
  return kGoOn;
}

// Plays the recording: a run that ends with the game waiting for the next
// input (the window was closed) ends here, quietly.
void PlayRecording(const headless::ReviewedRecording& recording) {
  // A run that opened the help file finds it as the window did: in the
  // current folder, else in the installed game's data folder (this program
  // lives in libexec/codeferret, the data in share/codeferret).
  std::error_code ec;
  if (!std::filesystem::exists("CODEFERR.HLP", ec)) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path data = self.parent_path() / "../../share/codeferret";
    if (!ec && std::filesystem::exists(data / "CODEFERR.HLP", ec)) std::filesystem::current_path(data, ec);
  }
  // What the program writes to its console (a graphics error) is not the
  // review: it goes to standard error, so --json's output stays JSON.
  std::fflush(stdout);
  const int console = dup(STDOUT_FILENO);
  if (console >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
  headless::SetWaitObserver([](const headless::WaitInfo& wait) {
    if (wait.next_line != 0) return;
    headless::NoteEndedByRunner();
    throw plat::HaltSignal{headless::kExitScriptEnded};
  });
  headless::LoadCommands(recording.commands);
  StartWatchingGames();
  plat::RunProgram(recording.settings);
  StopWatchingGames();
  headless::SetWaitObserver({});
  std::fflush(stdout);
  if (console >= 0) {
    dup2(console, STDOUT_FILENO);
    close(console);
  }
}

}  // namespace

int main(int argc, char** argv) {
  plat::SetProgramEntry(ProgramMain);
  CoachArgs args;
  if (const int parsed = ParseArguments(argc, argv, args); parsed != kGoOn) return parsed;
  headless::ReviewedRecording recording;
  if (const int read = ReadRecording(args, recording); read != kGoOn) return read;
  PlayRecording(recording);

  std::vector<GameReview> reviews;
  for (const PlayedGame& game : PlayedGames)
    if (!game.rows.empty()) reviews.push_back(ReviewGame(game));
  const std::string out = args.json ? CoachJson(reviews) : CoachText(reviews);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!args.chart.empty()) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    DrawCoachChart(reviews, fonts::Glyph8x8, pixels, width, height);
    std::string why;
    if (!png::Write(args.chart, pixels.data(), width, height, why)) {
      std::cerr << "codeferret: cannot write the chart " << plainfile::QuotePath(args.chart) << ": " << why
                << "\n";
      return 1;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
