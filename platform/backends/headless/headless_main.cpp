// codeferret-headless: runs the program on a virtual clock with its input
// read from a script. See docs/headless.md.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "flow/program_entry.h"
#include "platform/backends/headless/headless.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/peg_marks.h"
#include "platform/recording/recorder.h"
#include "platform/run/program.h"

namespace {

constexpr const char* kUsage =
    "usage: codeferret-headless [--seed N] [--daily YYYY-MM-DD] [--keyboard] [--no-mouse]\n"
    "                           [--adapter NAME] [--missing-font NAME] [--opponent expert|standard]\n"
    "                           [--challenge TOKEN]\n"
    "                           [--cwd DIR] [--marks] [--record FILE]\n"
    "                           [--hashes FILE] [--check-hashes FILE] SCRIPT\n"
    "  SCRIPT is a file, or - for standard input; see docs/headless.md\n";

int Refuse(const std::string& message) {
  std::cerr << "codeferret-headless: " << message << "\n" << kUsage;
  return headless::kExitBadScript;
}

int Fail(const std::string& message) {
  std::cerr << "codeferret-headless: " << message << "\n";
  return headless::kExitBadScript;
}

// Reads a whole file (or standard input for "-") of at most limit bytes;
// false with the reason when it cannot.
bool ReadCapped(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
  return plainfile::Read(path, limit, text, why);
}

// A file the run reads and one it writes, or two it writes, that are one
// file: what to say, or "". Looked at before anything is opened for writing.
std::string SharedFile(const std::vector<std::pair<std::string, std::string>>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].second.empty() || files[j].second.empty()) continue;
      if (plainfile::SameFile(files[i].second, files[j].second))
        return files[i].first + " " + plainfile::QuotePath(files[i].second) + " and " + files[j].first + " " +
               plainfile::QuotePath(files[j].second) +
               " are the same file; writing one would destroy the other";
    }
  }
  return "";
}

// A plain decimal number, as --hashes writes them: digits only.
bool ParseDecimal(const std::string& word, long long& value) {
  if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoll(word);
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Hex(uint64_t hash) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

struct ExpectedWait {
  int64_t time_ms = 0;
  uint64_t hash = 0;
  int file_line = 0;
};

// Reads a file --hashes wrote: "WAIT TIME_MS HASH [LINE]" lines, waits in
// order from 1; blank lines and # comments are skipped.
bool ReadHashes(const std::string& path, std::vector<ExpectedWait>& waits, std::string& why) {
  std::string text;
  if (!ReadCapped(path, 256u << 20, text, why)) return false;
  std::vector<std::string> lines = SplitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::istringstream in(lines[n]);
    std::string first;
    if (!(in >> first) || first[0] == '#') continue;
    ExpectedWait wait;
    wait.file_line = static_cast<int>(n + 1);
    std::string time, hash, line, more;
    long long ordinal = 0, time_ms = 0, next_line = 0;
    bool ok = ParseDecimal(first, ordinal) && ordinal == static_cast<long long>(waits.size()) + 1 &&
              (in >> time >> hash) && ParseDecimal(time, time_ms) && hash.size() == 16 &&
              hash.find_first_not_of("0123456789abcdef") == std::string::npos &&
              (!(in >> line) || ParseDecimal(line, next_line)) && !(in >> more);
    wait.time_ms = time_ms;
    if (!ok) {
      why = "line " + std::to_string(n + 1) +
            " is not 'WAIT TIME_MS HASH', WAIT counting from 1: " + headless::Quote(lines[n]);
      return false;
    }
    wait.hash = std::stoull(hash, nullptr, 16);
    waits.push_back(wait);
  }
  return true;
}

// The command line, read whole before anything is opened.
struct RunnerArgs {
  std::vector<std::string> run_options;  // applied after the script's own
  std::string script_path, run_dir, record_path, hashes_path, check_path;
  bool marks = false;  // --marks: the pegs carry their colour's mark
};

// Goes on with the run, or ends the runner here (help, or a refusal) with
// its exit code.
constexpr int kGoOn = -1;
int ParseArguments(const std::vector<std::string>& args, RunnerArgs& out) {
  bool have_script = false;
  plat::RunSettings scratch;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool has_value = i + 1 < args.size();
    if (headless::IsRunOption(arg)) {
      std::size_t at = i;
      std::string problem = headless::ApplyOption(args, i, scratch);
      if (!problem.empty()) return Refuse(problem);
      out.run_options.insert(out.run_options.end(), args.begin() + static_cast<std::ptrdiff_t>(at),
                             args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else if (arg == "--cwd" && has_value) {
      out.run_dir = args[++i];
    } else if (arg == "--marks") {
      out.marks = true;
    } else if (arg == "--record" && has_value) {
      out.record_path = args[++i];
    } else if (arg == "--hashes" && has_value) {
      out.hashes_path = args[++i];
    } else if (arg == "--check-hashes" && has_value) {
      out.check_path = args[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!have_script && (arg == "-" || arg.empty() || arg[0] != '-')) {
      out.script_path = arg;
      have_script = true;
    } else if (arg == "--cwd" || arg == "--record" || arg == "--hashes" || arg == "--check-hashes") {
      return Refuse(arg + " takes a value");
    } else {
      return Refuse("bad argument " + headless::Quote(arg));
    }
  }
  if (!have_script) return Refuse("no script given");
  return kGoOn;
}

// At every wait for input: the screen's hash written to --hashes and
// compared with --check-hashes; a difference ends the run.
struct HashWatch {
  const RunnerArgs& args;
  const std::vector<ExpectedWait>& expected;
  std::FILE* hashes;
  const std::vector<std::string>& lines;
  int waits = 0;
  bool mismatch = false;

  std::string LineText(int line) const {
    if (line <= 0 || line > static_cast<int>(lines.size())) return std::string("(no input left)");
    return args.script_path + ":" + std::to_string(line) + ": " + headless::Quote(lines[line - 1]);
  }

  void See(const headless::WaitInfo& wait) {
    waits = wait.ordinal;
    if (hashes)
      std::fprintf(hashes, "%d %lld %s %d\n", wait.ordinal, static_cast<long long>(wait.time_ms),
                   Hex(wait.hash).c_str(), wait.next_line);
    const std::string& check_path = args.check_path;
    if (check_path.empty()) return;
    std::string problem;
    if (wait.ordinal > static_cast<int>(expected.size())) {
      problem = "is one more than the " + std::to_string(expected.size()) + " in " + check_path;
    } else {
      const ExpectedWait& want = expected[static_cast<std::size_t>(wait.ordinal - 1)];
      if (want.time_ms == wait.time_ms && want.hash == wait.hash) return;
      problem = "shows " + Hex(wait.hash) + ", not " + Hex(want.hash) + " at " +
                std::to_string(want.time_ms) + " ms (" + check_path + ":" + std::to_string(want.file_line) +
                ")";
    }
    std::cerr << "codeferret-headless: wait " << wait.ordinal << " at " << wait.time_ms << " ms " << problem
              << "; next input " << LineText(wait.next_line) << "\n";
    mismatch = true;
    headless::NoteEndedByRunner();
    throw plat::HaltSignal{headless::kExitHashMismatch};
  }
};

// --hashes FILE: the run's hashes go into a new file of our own beside FILE,
// which becomes FILE when the run ends (also when the hashes did not hold),
// so that FILE is the old file or the new one, whole. A file that cannot be
// written is told before the run.
struct HashFile {
  std::FILE* out = nullptr;
  std::string temp, path;  // whole paths: --cwd changes the folder meanwhile
};

bool OpenHashes(const std::string& path, HashFile& file, std::string& why) {
  file.path = plainfile::FromHere(path);
  int fd = plainfile::CreateOutput(file.path, file.temp, why);
  if (fd < 0) return false;
  file.out = fdopen(fd, "w");
  if (file.out) return true;
  why = std::strerror(errno);
  close(fd);
  unlink(file.temp.c_str());
  return false;
}

// The old file stays: the new one is dropped.
void DropHashes(HashFile& file) {
  if (!file.out) return;
  std::fclose(file.out);
  unlink(file.temp.c_str());
  file.out = nullptr;
}

bool PutHashesInPlace(HashFile& file, std::string& why) {
  bool ok = std::fflush(file.out) == 0 && !std::ferror(file.out);
  if (!ok) why = std::strerror(errno ? errno : EIO);
  ok = ok && plainfile::PutInPlace(fileno(file.out), file.temp, file.path, why);
  if (std::fclose(file.out) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  file.out = nullptr;
  if (!ok) unlink(file.temp.c_str());
  return ok;
}

// The exit code once the program has ended: its own, unless an output could
// not be written or the hashes did not hold.
int FinishRun(int code, const RunnerArgs& args, HashFile& hashes, const HashWatch& watch) {
  rec::Close();
  std::string why;
  if (hashes.out && !PutHashesInPlace(hashes, why)) {
    std::cerr << "codeferret-headless: cannot write hashes " << plainfile::QuotePath(args.hashes_path) << ": "
              << why << "\n";
    if (code == 0) code = headless::kExitRunnerFailed;
  }
  if (!rec::WriteError().empty()) {
    std::cerr << "codeferret-headless: " << rec::WriteError() << "\n";
    if (code == 0) code = headless::kExitRunnerFailed;
  }
  if (watch.mismatch) return headless::kExitHashMismatch;
  if (!args.check_path.empty() && watch.waits < static_cast<int>(watch.expected.size())) {
    std::cerr << "codeferret-headless: the run ended after " << watch.waits << " waits for input, "
              << args.check_path << " has " << watch.expected.size() << "\n";
    return headless::kExitHashMismatch;
  }
  int first_left = 0;
  int left = headless::InputsLeftAtEnd(&first_left);
  if (!headless::EndedByRunner() && left > 0)
    std::cerr << "codeferret-headless: warning: the program ended with " << left
              << (left == 1 ? " input" : " inputs") << " of the script not handed over, from "
              << watch.LineText(first_left) << "\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  plat::SetProgramEntry(ProgramMain);
  RunnerArgs args;
  int parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc), args);
  if (parsed != kGoOn) return parsed;
  if (args.marks) plat::SetPegMarksShown(true);

  // Shots and logs land where the runner was started, wherever the program
  // runs; that place has to exist.
  std::string start_dir;
  {
    char* dir = getcwd(nullptr, 0);
    if (!dir)
      return Fail(std::string("the current directory cannot be found (") + std::strerror(errno) +
                  "): it may have been deleted; start from another one");
    start_dir = dir;
    std::free(dir);
  }

  std::string source, why;
  if (!ReadCapped(args.script_path, headless::kMaxScriptBytes, source, why))
    return Fail("cannot read script " + plainfile::QuotePath(args.script_path) + ": " + why);
  std::vector<headless::Command> commands;
  std::vector<std::string> options;
  headless::ScriptError error;
  if (!headless::ParseScript(source, commands, error, &options)) {
    std::cerr << args.script_path << ":" << error.line << ": " << error.message << "\n";
    return headless::kExitBadScript;
  }
  if (error.last_line_cut)
    std::cerr << args.script_path << ":" << error.line << ": " << error.message
              << "; the line is cut short, the replay stops before it\n";
  plat::RunSettings settings;
  for (std::size_t i = 0; i < options.size(); ++i) headless::ApplyOption(options, i, settings);
  for (std::size_t i = 0; i < args.run_options.size(); ++i)
    headless::ApplyOption(args.run_options, i, settings);

  std::vector<ExpectedWait> expected;
  if (!args.check_path.empty() && !ReadHashes(args.check_path, expected, why))
    return Fail("cannot read hashes " + plainfile::QuotePath(args.check_path) + ": " + why);
  std::string shared = SharedFile({{"the script", args.script_path},
                                   {"--check-hashes", args.check_path},
                                   {"--record", args.record_path},
                                   {"--hashes", args.hashes_path}});
  if (!shared.empty()) return Fail(shared);
  HashFile hashes;
  if (!args.hashes_path.empty()) {
    if (!OpenHashes(args.hashes_path, hashes, why))
      return Fail("cannot write hashes " + plainfile::QuotePath(args.hashes_path) + ": " + why);
    std::fputs(
        "# WAIT TIME_MS HASH LINE: each wait for input, the screen's hash, the script line handed over "
        "next\n",
        hashes.out);
  }
  if (!args.record_path.empty() && !rec::Open(args.record_path, &why)) {
    DropHashes(hashes);
    return Fail(why);
  }

  headless::SetOutputDir(start_dir);
  if (!args.run_dir.empty() && chdir(args.run_dir.c_str()) != 0) {
    rec::Close();
    DropHashes(hashes);
    return Refuse("cannot change to directory " + plainfile::QuotePath(args.run_dir) + ": " +
                  std::strerror(errno));
  }

  std::vector<std::string> lines = SplitLines(source);
  HashWatch watch{args, expected, hashes.out, lines};
  headless::SetWaitObserver([&watch](const headless::WaitInfo& wait) { watch.See(wait); });
  headless::LoadCommands(commands);
  int code = plat::RunProgram(settings);
  headless::SetWaitObserver({});
  return FinishRun(code, args, hashes, watch);
}
