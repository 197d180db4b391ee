#include "platform/recording/recorder.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/backends/backend.h"
#include "platform/devices/host_input.h"
#include "platform/devices/mouse_driver.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/graph.h"
#include "platform/recording/daily.h"
#include "platform/recording/last_run_file.h"

namespace rec {
namespace {

using kbd::HostKey;

int g_fd = -1;
std::string g_path;  // the file of our own the run goes into, made beside g_target
// Where it goes: the recording the player named (Open), put in place once
// it holds an input, so that a game killed after that leaves a recording
// that replays (and one killed before it, the old file); or the last run
// (OpenLastRun), once it holds a played row.
std::string g_target;
std::string g_named;  // g_target as the player named it, for messages
bool g_last_run = false;
// A write failed: the file, cut back to its last whole line, is still
// put in place at the end if it holds what would have put it there.
int g_stopped_fd = -1;
bool g_run_begun = false;
bool g_input_unwritten = false;
bool g_input_on_disk = false;
bool g_in_place = false;
std::string g_write_error;
bool g_error_told = false;
std::string g_unwritten;  // whole lines not yet on disk
// g_unwritten holds more than pointer moves; when the last write was made.
bool g_unwritten_other = false;
int64_t g_flushed_ms = 0;
// Pointer moves alone are held this long: a write for each move would cost
// as much as the rest of the move's handling in the window.
constexpr int64_t kMovesHeldMs = 1000;
off_t g_on_disk = 0;  // bytes written, all whole lines
bool g_in_run = false;

bool g_row_played = false;  // OpenLastRun

// What the run's options line says; written once the seed is known.
plat::RunSettings g_settings;
bool g_header_written = false;
bool g_have_seed = false;
uint32_t g_seed = 0;
std::string g_held;  // lines that came before the options line could be written

int64_t g_run_start_ms = 0;
int64_t g_last_input_ms = 0;  // run time of the input written last

// The look for input that is going on: its number, time and kind.
uint64_t g_poll = 0;
int64_t g_poll_ms = 0;
bool g_poll_at_input_wait = false;

// A move or typed text that more of the same, at the same look, extends.
enum class Pending { None, Move, Type };
Pending g_pending = Pending::None;
uint64_t g_pending_poll = 0;
int64_t g_pending_ms = 0;
bool g_pending_at_input_wait = false;
int g_move_x = 0, g_move_y = 0;
std::string g_typed;

int g_host_x = 0, g_host_y = 0;
uint8_t g_buttons = 0;

constexpr const char* kAdapterNames[] = {"CGA",     "MCGA",     "EGA",    "EGA64", "EGAMono",
                                         "IBM8514", "HercMono", "ATT400", "VGA",   "PC3270"};

void Fail(int code) {
  g_write_error =
      "cannot write " + plainfile::QuotePath(g_last_run ? g_path : g_named) + ": " + std::strerror(code);
  // Back to the last whole line, so the file still replays.
  if (ftruncate(g_fd, g_on_disk) != 0) g_write_error += " (and the last line may be cut short)";
  g_stopped_fd = g_fd;
  g_fd = -1;
  g_unwritten.clear();
}

// The named recording, once an input is on disk: renamed over the old file,
// then written on in place, being our own.
void PutRecordingInPlace() {
  std::string why;
  g_in_place = plainfile::PutInPlace(g_fd, g_path, g_target, why);
  if (g_in_place)
    g_path = g_target;
  else if (g_write_error.empty())
    g_write_error = "cannot write record file " + plainfile::QuotePath(g_named) + ": " + why;
}

// Puts the lines held so far on disk.
void Flush() {
  if (g_fd < 0) return;
  std::size_t done = 0;
  while (done < g_unwritten.size()) {
    ssize_t wrote = write(g_fd, g_unwritten.data() + done, g_unwritten.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Fail(wrote == 0 ? ENOSPC : errno);
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
  g_on_disk += static_cast<off_t>(done);
  g_unwritten.clear();
  // Inputs written before the options line wait for it in g_held.
  if (g_header_written && g_input_unwritten) {
    g_input_on_disk = true;
    g_input_unwritten = false;
  }
  if (!g_last_run && !g_in_place && g_input_on_disk && g_write_error.empty()) PutRecordingInPlace();
  g_unwritten_other = false;
  g_flushed_ms = backend::RealNowMs();
}

void Write(const std::string& text) {
  if (g_fd < 0) return;
  if (!g_header_written) {
    g_held += text;
    return;
  }
  g_unwritten += text;
}

void WriteHeader() {
  if (g_header_written || g_fd < 0) return;
  std::string line = std::string(kHeading) + "options";
  // A daily run replays as one: its first game's code is drawn afresh.
  if (g_settings.daily && g_have_seed && g_seed == g_settings.seed)
    line += " --daily " + daily::TextOf(daily::DateOfSeed(g_seed));
  else if (g_have_seed)
    line += " --seed " + std::to_string(g_seed);
  if (!g_settings.args.empty()) line += " --keyboard";
  if (!g_settings.mouse_installed) line += " --no-mouse";
  if (g_settings.expert_opponent) line += " --opponent expert";
  if (!g_settings.challenge.empty()) line += " --challenge " + g_settings.challenge;
  if (g_settings.adapter != gfx::VGA && AdapterName(g_settings.adapter))
    line += std::string(" --adapter ") + AdapterName(g_settings.adapter);
  if (!g_settings.missing_font.empty()) line += " --missing-font " + g_settings.missing_font;
  g_header_written = true;
  g_unwritten_other = true;
  Write(line + "\n" + g_held);
  g_held.clear();
}

// One input line, with the wait that brings the replay to the same look.
void WriteInput(const std::string& line, int64_t at_ms, bool at_input_wait, bool a_move = false) {
  int64_t since = std::max<int64_t>(0, at_ms - g_last_input_ms);
  g_last_input_ms = std::max(g_last_input_ms, at_ms);
  // A wait longer than a script takes is written as several, which add up
  // in a replay as one.
  std::string text;
  const char* kind = at_input_wait ? " idle\n" : "\n";
  for (; since > kMaxWaitMs; since -= kMaxWaitMs) text += "wait " + std::to_string(kMaxWaitMs) + kind;
  if (!at_input_wait || since > 0) text += "wait " + std::to_string(since) + kind;
  Write(text + line + "\n");
  g_input_unwritten = true;
  if (!a_move) g_unwritten_other = true;
}

std::string CharLine(char c) {
  if (c == ' ') return "key Space";
  return std::string("key ") + c;
}

void FlushPending() {
  switch (g_pending) {
    case Pending::None:
      return;
    case Pending::Move:
      WriteInput("move " + std::to_string(g_move_x) + " " + std::to_string(g_move_y), g_pending_ms,
                 g_pending_at_input_wait, true);
      break;
    case Pending::Type:
      WriteInput(g_typed.size() == 1 ? CharLine(g_typed[0]) : "type " + g_typed, g_pending_ms,
                 g_pending_at_input_wait);
      break;
  }
  g_pending = Pending::None;
  g_typed.clear();
}

bool Active() { return g_fd >= 0 && g_in_run; }

void StartPending(Pending kind) {
  g_pending = kind;
  g_pending_poll = g_poll;
  g_pending_ms = g_poll_ms;
  g_pending_at_input_wait = g_poll_at_input_wait;
}

void CloseAtExit() { Close(); }

// Recording into fd, the new file temp, to become target.
void Start(int fd, const std::string& temp, const std::string& target, bool last_run) {
  static bool registered = false;
  if (!registered) registered = std::atexit(CloseAtExit) == 0;
  g_fd = fd;
  g_path = temp;
  g_target = target;
  g_last_run = last_run;
  g_on_disk = 0;
  g_unwritten.clear();
  g_header_written = false;
  g_held.clear();
  g_run_begun = g_input_unwritten = g_input_on_disk = g_in_place = g_row_played = false;
}

// A new file of our own beside path, locked: the lock tells a later game
// that this file's game still runs (lastrun::ClearLeftovers).
int CreateLocked(const std::string& path, bool last_run, std::string& temp, std::string& why) {
  int fd = last_run ? plainfile::CreateBeside(path, temp, why) : plainfile::CreateOutput(path, temp, why);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    why = "cannot lock " + plainfile::QuotePath(temp) + ": " + std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    fd = -1;
  }
  return fd;
}

}  // namespace

bool Open(const std::string& path, std::string* error) {
  Close();
  g_write_error.clear();
  g_error_told = false;
  std::string why = plainfile::WhyNotToWrite(path), temp;
  if (why.empty()) lastrun::ClearLeftovers(path);
  // Whole, so that the runner's --cwd cannot move where it goes.
  const std::string target = plainfile::FromHere(path);
  int fd = why.empty() ? CreateLocked(target, false, temp, why) : -1;
  if (fd < 0) {
    if (error) *error = "cannot write record file " + plainfile::QuotePath(path) + ": " + why;
    return false;
  }
  Start(fd, temp, target, false);
  g_named = path;
  return true;
}

bool OpenLastRun(const std::string& path, std::string* error) {
  Close();
  g_write_error.clear();
  g_error_told = false;
  std::string why;
  if (lastrun::Place place = lastrun::LookAt(path, why); place != lastrun::Place::Usable) {
    if (error) *error = place == lastrun::Place::KeepNothing ? "" : "the last run is not kept: " + why;
    return false;
  }
  lastrun::ClearLeftovers(path);
  std::string temp;
  int fd = CreateLocked(path, true, temp, why);
  if (fd < 0) {
    if (error) *error = "the last run is not kept: " + why;
    return false;
  }
  Start(fd, temp, path, true);
  return true;
}

void NoteRowPlayed() {
  if (!g_last_run) return;
  g_row_played = true;
  if (g_in_place || g_fd < 0) return;
  // The lines so far, whole, before the file is shown as the last run.
  WriteHeader();
  Flush();
  std::string why;
  g_in_place = g_fd >= 0 && lastrun::Publish(g_fd, g_path, g_target, why);
  if (!g_in_place && g_write_error.empty()) g_write_error = "cannot keep the last run: " + why;
}

bool Recording() { return g_fd >= 0; }

void Close() {
  if (g_fd < 0 && g_stopped_fd < 0) return;
  FlushPending();
  if (g_run_begun) WriteHeader();
  Flush();
  // A write that failed left the file at its last whole line: still a run to keep.
  const int fd = g_fd >= 0 ? g_fd : g_stopped_fd;
  std::string why;
  if (g_last_run) {
    if (!lastrun::Finish(fd, g_path, g_target, g_row_played, why) && g_write_error.empty())
      g_write_error = "cannot keep the last run: " + why;
  } else if (!g_in_place) {
    // The whole run, or at least an input, goes in place; a recording cut
    // short before its first input, or of no run at all, leaves the old file.
    if (g_run_begun && (g_fd >= 0 || g_input_on_disk)) {
      if (!plainfile::PutInPlace(fd, g_path, g_target, why) && g_write_error.empty())
        g_write_error = "cannot write record file " + plainfile::QuotePath(g_named) + ": " + why;
    } else {
      unlink(g_path.c_str());
      if (!g_write_error.empty())
        g_write_error += " (" + plainfile::QuotePath(g_named) + " is left as it was)";
    }
  }
  if (close(fd) != 0 && g_write_error.empty())
    g_write_error = "cannot write " + plainfile::QuotePath(g_path) + ": " + std::strerror(errno);
  g_fd = g_stopped_fd = -1;
  g_in_run = g_last_run = false;
}

std::string WriteError() { return g_write_error; }

bool TakeNewWriteError() {
  if (g_write_error.empty() || g_error_told) return false;
  g_error_told = true;
  return true;
}

void BeginRun(const plat::RunSettings& settings) {
  // The devices tell the recorder of their input from the first run on; it
  // keeps only what comes while a run is recorded.
  static const devices::HostInputListener kListener{NoteKey, NoteChar, NoteMove, NoteButton};
  devices::ListenToHostInput(&kListener);
  if (g_fd < 0) return;
  g_in_run = true;
  g_run_begun = true;
  g_settings = settings;
  g_have_seed = settings.has_seed;
  g_seed = settings.seed;
  g_run_start_ms = backend::RealNowMs();
  g_last_input_ms = 0;
  g_poll = 0;
  g_poll_ms = 0;
  g_poll_at_input_wait = false;
  g_pending = Pending::None;
  g_typed.clear();
  g_buttons = 0;
}

// A file records one run.
void EndRun() {
  if (g_in_run) Close();
}

void NoteSeed(uint32_t seed) {
  if (!Active()) return;
  g_have_seed = true;
  g_seed = seed;
  WriteHeader();
}

void NotePoll(bool at_input_wait) {
  if (!Active()) return;
  FlushPending();
  int64_t now_ms = backend::RealNowMs();
  if (at_input_wait && (g_unwritten_other || now_ms - g_flushed_ms >= kMovesHeldMs)) Flush();
  ++g_poll;
  g_poll_ms = now_ms - g_run_start_ms;
  g_poll_at_input_wait = at_input_wait;
}

void NoteKey(HostKey key, bool shift, bool num_lock) {
  if (!Active() || key == HostKey::None) return;
  FlushPending();
  std::string name = std::string(shift ? "Shift+" : "") + (num_lock ? "NumLock+" : "") + KeyName(key);
  WriteInput("key " + name, g_poll_ms, g_poll_at_input_wait);
}

void NoteChar(uint8_t c) {
  if (!Active() || c < 0x20 || c > 0x7E) return;
  if (g_pending != Pending::Type || g_pending_poll != g_poll) {
    FlushPending();
    StartPending(Pending::Type);
  }
  g_typed += static_cast<char>(c);
}

void NoteMove(int x, int y) {
  if (!Active()) return;
  g_host_x = std::clamp(x, 0, gfx::kScreenWidth - 1);
  g_host_y = std::clamp(y, 0, gfx::kScreenHeight - 1);
  // A move to where the pointer is (the host pointer following the
  // program's own move of it, or the motion before a click) changes nothing.
  bool pending_move = g_pending == Pending::Move && g_pending_poll == g_poll;
  if (!pending_move && g_host_x == mouse::driver::X() && g_host_y == mouse::driver::Y()) return;
  if (!pending_move) {
    FlushPending();
    StartPending(Pending::Move);
  }
  g_move_x = g_host_x;
  g_move_y = g_host_y;
}

void NoteButton(int button, bool pressed) {
  if (!Active() || button < 0 || button > 2) return;
  uint8_t bit = static_cast<uint8_t>(1 << button);
  if (pressed) {
    g_buttons |= bit;
    return;
  }
  if ((g_buttons & bit) == 0) return;
  g_buttons &= static_cast<uint8_t>(~bit);
  // The program hears the release; a click moves the pointer there itself.
  if (g_pending == Pending::Move && g_pending_poll == g_poll) g_pending = Pending::None;
  FlushPending();
  static constexpr const char* kButtons[] = {"", " right", " middle"};
  WriteInput("click " + std::to_string(g_host_x) + " " + std::to_string(g_host_y) + kButtons[button],
             g_poll_ms, g_poll_at_input_wait);
}

const char* AdapterName(int16_t driver) {
  if (driver < 1 || driver > 10) return nullptr;
  return kAdapterNames[driver - 1];
}

std::string AdapterNames() {
  std::string names;
  for (const char* name : kAdapterNames) names += std::string(names.empty() ? "" : ", ") + name;
  return names;
}

const char* KeyName(HostKey key) {
  // clang-format off
  static constexpr const char* kNames[] = {
      "", "Enter", "Esc", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
      "Ins", "Del", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
      "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
      "Keypad8", "Keypad9", "KeypadEnter", "Backspace", "Tab",
  };
  // clang-format on
  std::size_t i = static_cast<std::size_t>(key);
  return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "";
}

}  // namespace rec
