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

#include "platform/headless/headless.h"
#include "platform/program.h"
#include "platform/recorder.h"

namespace {

constexpr const char* kUsage =
    "usage: codeferret-headless [--seed N] [--keyboard] [--no-mouse] [--adapter NAME]\n"
    "                           [--missing-font NAME] [--opponent expert|standard]\n"
    "                           [--cwd DIR] [--record FILE]\n"
    "                           [--hashes FILE] [--check-hashes FILE] SCRIPT\n"
    "  SCRIPT is a file, or - for standard input; see docs/headless.md\n";

// For a command line that cannot be used: the usage text follows the message. Fail below leaves it
// out, since there the arguments were understood and something they name did not work. Both give
// the same exit code, for main to return.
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
  // With "-" the descriptor is the process's own standard input, which is why the close at the end
  // passes over it.
  int fd = path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  // fstat comes before any read for two reasons: open succeeds on a directory with O_RDONLY, and a
  // closed standard input shows up here as an error that can be named.
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (!ok) {
    why = path == "-" ? std::string("standard input is closed (") + std::strerror(errno) + ")"
                      : std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    why = path == "-" ? "standard input is a directory" : std::strerror(EISDIR);
    ok = false;
  }
  text.clear();
  char buffer[65536];
  while (ok) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    // A read broken off by a signal has lost nothing and is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      ok = false;
    } else if (got == 0) {
      break;
    } else if (text.size() + static_cast<std::size_t>(got) > limit) {
      // The size is tested before the append, so text never grows past limit; a file of exactly
      // limit bytes is accepted. The shift turns bytes into MiB: 256u << 20 is reported as 256.
      why = "larger than " + std::to_string(limit >> 20) + " MiB";
      ok = false;
    } else {
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
  if (fd != STDIN_FILENO) close(fd);
  return ok;
}

// Empty lines are kept, so line n of the file is element n - 1, which the messages count on. A
// newline at the very end adds no extra element, and one '\r' before a line end is dropped.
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

// Zero-padded to 16 lower-case digits, the one form ReadHashes accepts: 255 becomes
// 00000000000000ff.
std::string Hex(uint64_t hash) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

// One line of a hashes file; file_line is its 1-based place there, comments and blanks counted, so
// a mismatch can point at it.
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
    std::string hash;
    long long ordinal = 0;
    // The ordinal has to be one more than the waits read so far, so wait k always ends up at index
    // k - 1, where the observer looks it up. A gap or a repeat is refused: after waits 1 and 2, a
    // line starting with 4 fails. The script line in the fourth column is not read.
    bool ok = std::sscanf(first.c_str(), "%lld", &ordinal) == 1 &&
              ordinal == static_cast<long long>(waits.size()) + 1 && (in >> wait.time_ms >> hash) &&
              wait.time_ms >= 0 && hash.size() == 16 &&
              hash.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!ok) {
      why = "line " + std::to_string(n + 1) +
            " is not 'WAIT TIME_MS HASH', WAIT counting from 1: " + headless::Quote(lines[n]);
      return false;
    }
    // Sixteen hex digits were checked above and fit 64 bits exactly, so stoull has no reason to
    // throw.
    wait.hash = std::stoull(hash, nullptr, 16);
    waits.push_back(wait);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> run_options;  // applied after the script's own
  std::string script_path, run_dir, record_path, hashes_path, check_path;
  bool have_script = false;
  // Takes the run options while the arguments are being read, so a bad one is refused before the
  // script is opened. The run itself uses the separate settings built further down.
  plat::RunSettings scratch;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool has_value = i + 1 < args.size();
    if (headless::IsRunOption(arg)) {
      // ApplyOption moves i on to the last argument it used, so at through i is the whole option:
      // for --seed 5 at index 2, elements 2 and 3 are copied.
      std::size_t at = i;
      std::string problem = headless::ApplyOption(args, i, scratch);
      if (!problem.empty()) return Refuse(problem);
      run_options.insert(run_options.end(), args.begin() + static_cast<std::ptrdiff_t>(at),
                         args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else if (arg == "--cwd" && has_value) {
      run_dir = args[++i];
    } else if (arg == "--record" && has_value) {
      record_path = args[++i];
    } else if (arg == "--hashes" && has_value) {
      hashes_path = args[++i];
    } else if (arg == "--check-hashes" && has_value) {
      check_path = args[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!have_script && (arg == "-" || arg.empty() || arg[0] != '-')) {
      // A lone "-" counts as the script although it starts with a dash. A second script name no
      // longer matches here and ends as a bad argument.
      script_path = arg;
      have_script = true;
    } else if (arg == "--cwd" || arg == "--record" || arg == "--hashes" || arg == "--check-hashes") {
      // Reached when one of these is the last argument, because the branches above need has_value.
      return Refuse(arg + " takes a value");
    } else {
      return Refuse("bad argument " + headless::Quote(arg));
    }
  }
  if (!have_script) return Refuse("no script given");

  // Shots and logs land where the runner was started, wherever the program
  // runs; that place has to exist.
  std::string start_dir;
  {
    // getcwd with a null buffer allocates the result, hence the free after the copy.
    char* dir = getcwd(nullptr, 0);
    if (!dir)
      return Fail(std::string("the current directory cannot be found (") + std::strerror(errno) +
                  "): it may have been deleted; start from another one");
    start_dir = dir;
    std::free(dir);
  }

  std::string source, why;
  if (!ReadCapped(script_path, headless::kMaxScriptBytes, source, why))
    return Fail("cannot read script " + headless::Quote(script_path) + ": " + why);
  std::vector<headless::Command> commands;
  std::vector<std::string> options;
  headless::ScriptError error;
  if (!headless::ParseScript(source, commands, error, &options)) {
    std::cerr << script_path << ":" << error.line << ": " << error.message << "\n";
    return headless::kExitBadScript;
  }
  plat::RunSettings settings;
  // Later calls override earlier ones, so an option on the command line wins over the same one in
  // the script.
  for (std::size_t i = 0; i < options.size(); ++i) headless::ApplyOption(options, i, settings);
  for (std::size_t i = 0; i < run_options.size(); ++i) headless::ApplyOption(run_options, i, settings);

  std::vector<ExpectedWait> expected;
  // Read before the --hashes file is opened, because "w" empties it: with the same path given to
  // both options, the old hashes are still compared.
  if (!check_path.empty() && !ReadHashes(check_path, expected, why))
    return Fail("cannot read hashes " + headless::Quote(check_path) + ": " + why);
  std::FILE* hashes = nullptr;
  if (!hashes_path.empty()) {
    hashes = std::fopen(hashes_path.c_str(), "w");
    if (!hashes)
      return Fail("cannot write hashes " + headless::Quote(hashes_path) + ": " + std::strerror(errno));
    std::fputs(
        "# WAIT TIME_MS HASH LINE: each wait for input, the screen's hash, the script line handed over "
        "next\n",
        hashes);
  }
  if (!record_path.empty() && !rec::Open(record_path, &why)) {
    if (hashes) std::fclose(hashes);
    return Fail(why);
  }

  headless::SetOutputDir(start_dir);
  // Changing directory waits until the script, hashes and record paths have been opened, so
  // relative ones are taken from where the runner was started. A failure here has to close what is
  // already open.
  if (!run_dir.empty() && chdir(run_dir.c_str()) != 0) {
    rec::Close();
    if (hashes) std::fclose(hashes);
    return Refuse("cannot change to directory " + headless::Quote(run_dir) + ": " + std::strerror(errno));
  }

  std::vector<std::string> lines = SplitLines(source);
  // Turns a 1-based script line into text for messages; 0 or a number past the end means no input
  // is left.
  auto line_text = [&](int line) {
    if (line <= 0 || line > static_cast<int>(lines.size())) return std::string("(no input left)");
    return script_path + ":" + std::to_string(line) + ": " + headless::Quote(lines[line - 1]);
  };
  int waits = 0;
  bool mismatch = false;
  // Called at each wait for input. It holds references to main's locals, and is replaced by an
  // empty observer once the run is over.
  headless::SetWaitObserver([&](const headless::WaitInfo& wait) {
    waits = wait.ordinal;
    // Written before the comparison, so the wait that fails the check is in the new file too.
    if (hashes)
      std::fprintf(hashes, "%d %lld %s %d\n", wait.ordinal, static_cast<long long>(wait.time_ms),
                   Hex(wait.hash).c_str(), wait.next_line);
    if (check_path.empty()) return;
    std::string problem;
    if (wait.ordinal > static_cast<int>(expected.size())) {
      problem = "is one more than the " + std::to_string(expected.size()) + " in " + check_path;
    } else {
      const ExpectedWait& want = expected[static_cast<std::size_t>(wait.ordinal - 1)];
      // Time and hash must both agree: the right picture at another millisecond is still a
      // mismatch.
      if (want.time_ms == wait.time_ms && want.hash == wait.hash) return;
      problem = "shows " + Hex(wait.hash) + ", not " + Hex(want.hash) + " at " +
                std::to_string(want.time_ms) + " ms (" + check_path + ":" + std::to_string(want.file_line) +
                ")";
    }
    std::cerr << "codeferret-headless: wait " << wait.ordinal << " at " << wait.time_ms << " ms " << problem
              << "; next input " << line_text(wait.next_line) << "\n";
    // The flag is set before the throw, so the exit code below does not depend on what RunProgram
    // returns. main does not catch HaltSignal, so RunProgram has to, or the closing steps after it
    // would be skipped.
    mismatch = true;
    headless::NoteEndedByRunner();
    throw plat::HaltSignal{headless::kExitHashMismatch};
  });

  headless::LoadCommands(commands);
  int code = plat::RunProgram(settings);
  headless::SetWaitObserver({});
  rec::Close();
  // Buffered lines may reach the disk only at fclose, so a full disk can first show here. The
  // program's own non-zero code is kept over this one.
  if (hashes && std::fclose(hashes) != 0) {
    std::cerr << "codeferret-headless: cannot write hashes " << headless::Quote(hashes_path) << ": "
              << std::strerror(errno) << "\n";
    if (code == 0) code = headless::kExitRunnerFailed;
  }
  if (!rec::WriteError().empty()) {
    std::cerr << "codeferret-headless: " << rec::WriteError() << "\n";
    if (code == 0) code = headless::kExitRunnerFailed;
  }
  // A mismatch outranks the codes above, write errors included.
  if (mismatch) return headless::kExitHashMismatch;
  // Extra waits were stopped in the observer; this catches too few, such as 12 waits against 13
  // expected.
  if (!check_path.empty() && waits < static_cast<int>(expected.size())) {
    std::cerr << "codeferret-headless: the run ended after " << waits << " waits for input, " << check_path
              << " has " << expected.size() << "\n";
    return headless::kExitHashMismatch;
  }
  // Unused input is a warning and leaves the exit code alone. It is not given when the runner
  // itself ended the run, since leftovers are then no surprise.
  int first_left = 0;
  int left = headless::InputsLeftAtEnd(&first_left);
  if (!headless::EndedByRunner() && left > 0)
    std::cerr << "codeferret-headless: warning: the program ended with " << left
              << (left == 1 ? " input" : " inputs") << " of the script not handed over, from "
              << line_text(first_left) << "\n";
  return code;
}
