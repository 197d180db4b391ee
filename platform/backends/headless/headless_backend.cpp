// The headless backend: time is virtual and only moves when the program
// blocks, and the script stands in for the player.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/backends/backend.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/headless/png.h"
#include "platform/clock/clock.h"
#include "platform/devices/frame.h"
#include "platform/devices/mouse_driver.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/text_screen.h"
#include "platform/recording/recorder.h"

namespace headless {
namespace {

int64_t g_now_ms = 0;

std::vector<Command> g_script;
std::size_t g_next = 0;  // the command the cursor is on
// A wait has been reached: the commands after it are due at g_due_ms.
bool g_wait_pending = false;
bool g_wait_idle = false;  // the pending wait is "wait MS idle"
int64_t g_due_ms = 0;
// The wait has come due: the commands up to the next input run at the next
// pump, even while the program is busy.
bool g_released = false;

std::vector<Tone> g_tones;
bool g_tone_open = false;  // the last tone of g_tones is still sounding

std::string g_output_dir;

WaitObserver g_wait_observer;
int g_waits = 0;  // waits for input so far in this run
bool g_ended_by_runner = false;
int g_inputs_left = 0;
int g_first_left_line = 0;

// A program that polls this often without ever blocking would spin for ever
// on a clock that never moves.
constexpr long kMaxPumpsWithoutBlock = 5'000'000;
long g_pumps_without_block = 0;

[[noreturn]] void FailRun(const std::string& message) {
  std::cerr << message << "\n";
  g_ended_by_runner = true;
  throw plat::HaltSignal{kExitRunnerFailed};
}

std::string OutputPath(const std::string& file) {
  if (g_output_dir.empty() || std::filesystem::path(file).is_absolute()) return file;
  return (std::filesystem::path(g_output_dir) / file).string();
}

void MakeParentDir(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

// The runner's outputs, each a whole file put in place (plainfile::WriteOutput).
void WriteOutputFile(const Command& command, const std::string& bytes) {
  std::string path = OutputPath(command.text), why;
  MakeParentDir(path);
  if (!plainfile::WriteOutput(path, bytes, why))
    FailRun("script line " + std::to_string(command.line) + ": cannot write " + plainfile::QuotePath(path) +
            ": " + why);
}

void TakeShot(const Command& command) {
  std::vector<uint32_t> rgb = Frame(command.with_cursor);
  std::vector<uint8_t> png = png::Encode(rgb.data(), gfx::kScreenWidth, gfx::kScreenHeight);
  WriteOutputFile(command, std::string(png.begin(), png.end()));
}

void Deliver(const Command& command) {
  switch (command.op) {
    case Op::Move:
    case Op::Click:
    case Op::Key:
    case Op::Type:
      DeliverInput(command);
      break;
    case Op::Shot:
      TakeShot(command);
      break;
    case Op::Text:
      WriteOutputFile(command, TextScreen());
      break;
    case Op::Tones:
      WriteOutputFile(command, FormatToneLog());
      break;
    case Op::Wait:
      break;
  }
}

// Moves the cursor as far as the script allows at the present time: reaches
// waits, runs what is due, and hands over at most one input. The commands
// before an input run only when the program waits for input (for_input) or
// when a wait before them has come due. Returns true when input was handed over.
bool AdvanceScript(bool for_input) {
  for (;;) {
    // A wait that comes due ends even when it is the script's last command.
    if (g_wait_pending) {
      if (g_wait_idle && !for_input) return false;
      if (g_now_ms < g_due_ms) return false;
      g_wait_pending = false;
      g_released = true;
    }
    if (g_next >= g_script.size()) return false;
    const Command& command = g_script[g_next];
    if (command.op == Op::Wait) {
      // Counted from the moment the cursor gets here, that is when the
      // command before it was carried out.
      g_due_ms = g_now_ms + command.ms;
      g_wait_pending = true;
      g_wait_idle = command.idle;
      g_released = false;
      ++g_next;
      continue;
    }
    if (!for_input && !g_released) return false;
    ++g_next;
    if (IsInput(command)) rec::NotePoll(for_input);
    Deliver(command);
    if (IsInput(command)) {
      g_released = false;
      return true;
    }
  }
}

}  // namespace

bool LoadScript(const std::string& source, ScriptError* error) {
  std::vector<Command> commands;
  ScriptError local;
  if (!ParseScript(source, commands, error ? *error : local)) return false;
  LoadCommands(commands);
  return true;
}

void LoadCommands(const std::vector<Command>& commands) {
  g_script = commands;
  g_next = 0;
  g_wait_pending = false;
  g_wait_idle = false;
  g_released = false;
}

void UnloadScript() { LoadCommands({}); }

int CommandsLeft() { return static_cast<int>(g_script.size() - g_next); }

void SetOutputDir(const std::string& dir) { g_output_dir = dir; }

void (*g_input_wait_observer)() = nullptr;
void SetInputWaitObserver(void (*observer)()) { g_input_wait_observer = observer; }

int RunScript(const std::string& source, const plat::RunSettings& settings) {
  ScriptError error;
  std::vector<Command> commands;
  std::vector<std::string> options;
  if (!ParseScript(source, commands, error, &options)) {
    std::cerr << "script line " << error.line << ": " << error.message << "\n";
    return kExitBadScript;
  }
  plat::RunSettings with_options = settings;
  for (std::size_t i = 0; i < options.size(); ++i) ApplyOption(options, i, with_options);
  LoadCommands(commands);
  return plat::RunProgram(with_options);
}

void SetWaitObserver(WaitObserver observer) { g_wait_observer = std::move(observer); }

uint64_t ScreenHash() {
  std::vector<uint32_t> rgb = Frame(false);
  uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  };
  for (uint32_t pixel : rgb) {
    add(static_cast<uint8_t>(pixel >> 16));
    add(static_cast<uint8_t>(pixel >> 8));
    add(static_cast<uint8_t>(pixel));
  }
  add(mouse::driver::CursorShown() ? 1 : 0);
  for (int v : {mouse::driver::X(), mouse::driver::Y()}) {
    add(static_cast<uint8_t>(v));
    add(static_cast<uint8_t>(v >> 8));
  }
  return hash;
}

bool EndedByRunner() { return g_ended_by_runner; }
void NoteEndedByRunner() { g_ended_by_runner = true; }

int InputsLeftAtEnd(int* first_line) {
  if (first_line) *first_line = g_first_left_line;
  return g_inputs_left;
}

int64_t VirtualNowMs() { return g_now_ms; }
void SetVirtualTime(int64_t ms) { g_now_ms = ms; }

std::vector<Tone> ToneLog() {
  std::vector<Tone> tones = g_tones;
  if (g_tone_open) tones.back().length_ms = std::max<int64_t>(0, g_now_ms - tones.back().start_ms);
  return tones;
}

void ClearToneLog() {
  g_tones.clear();
  g_tone_open = false;
}

std::string FormatToneLog() {
  std::string out;
  for (const Tone& t : ToneLog()) {
    out += std::to_string(t.start_ms) + " " + std::to_string(t.freq_hz) + " " + std::to_string(t.length_ms) +
           "\n";
  }
  return out;
}

std::vector<uint32_t> Frame(bool with_cursor) {
  std::vector<uint32_t> rgb(static_cast<std::size_t>(gfx::kScreenWidth) * gfx::kScreenHeight);
  plat::ComposeFrameRgb(rgb.data(), with_cursor);
  return rgb;
}

std::string TextScreen() {
  std::string out;
  for (int row = 1; row <= textscr::kRows; ++row) {
    std::string line = textscr::RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace headless

namespace backend {

using namespace headless;

bool OpenDisplay() { return true; }

int64_t RealNowMs() { return g_now_ms; }

void PumpEvents() {
  if (++g_pumps_without_block > kMaxPumpsWithoutBlock)
    FailRun("the program polls for input without ever waiting");
  AdvanceScript(false);
}

void Present() {}

void ReportError(const std::string& report) { std::cerr << report << '\n'; }

void BlockUntil(int64_t deadline_ms) {
  g_pumps_without_block = 0;
  bool for_input = deadline_ms == plat::kForever;
  if (for_input && g_input_wait_observer) g_input_wait_observer();
  if (for_input && g_wait_observer) {
    WaitInfo wait;
    wait.ordinal = ++g_waits;
    wait.time_ms = g_now_ms;
    wait.hash = ScreenHash();
    for (std::size_t i = g_next; i < g_script.size() && wait.next_line == 0; ++i) {
      if (IsInput(g_script[i])) wait.next_line = g_script[i].line;
    }
    g_wait_observer(wait);
  }
  if (AdvanceScript(for_input)) return;
  if (!for_input) {
    int64_t wake = g_wait_pending && !g_wait_idle ? std::min(deadline_ms, g_due_ms) : deadline_ms;
    g_now_ms = std::max(g_now_ms, wake);
    AdvanceScript(false);
    return;
  }
  // Waiting for input: time runs on to each pending wait until input comes.
  while (g_wait_pending) {
    g_now_ms = std::max(g_now_ms, g_due_ms);
    if (AdvanceScript(true)) return;
  }
  std::cerr << "script ended while the program waits for input\n";
  g_ended_by_runner = true;
  throw ScriptEnded();
}

bool ToneStillInTime(int64_t) { return true; }  // the virtual clock is never late

void SetTone(int freq_hz, int64_t time_ms) {
  if (g_tone_open) {
    g_tones.back().length_ms = std::max<int64_t>(0, time_ms - g_tones.back().start_ms);
    g_tone_open = false;
  }
  if (freq_hz > 0) {
    g_tones.push_back({time_ms, freq_hz, 0});
    g_tone_open = true;
  }
}

void BeginRun() {
  g_now_ms = 0;
  g_next = 0;
  g_wait_pending = false;
  g_wait_idle = false;
  g_released = false;
  g_tones.clear();
  g_waits = 0;
  g_ended_by_runner = false;
  g_tone_open = false;
  g_pumps_without_block = 0;
}

void EndRun() {
  if (g_tone_open) SetTone(0, g_now_ms);
  g_inputs_left = 0;
  g_first_left_line = 0;
  for (std::size_t i = g_next; i < g_script.size(); ++i) {
    if (!IsInput(g_script[i])) continue;
    if (g_inputs_left++ == 0) g_first_left_line = g_script[i].line;
  }
  UnloadScript();
}

}  // namespace backend
