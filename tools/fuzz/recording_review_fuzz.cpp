// Fuzzes the reading of a recording as the coach takes it
// (headless::TakeRecordingForReview) with arbitrary bytes. Besides the
// sanitizers it checks what the coach promises a stranger's recording: a
// refused one names a line of the text and keeps nothing; an accepted one
// keeps exactly the script's waits and inputs, in line order, and counts
// every command that would write a file as left out, never kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/recording/reviewed_recording.h"
#include "platform/recording/script.h"

namespace {

using headless::Command;
using headless::Op;

[[noreturn]] void Fail(const char* what, int line) {
  std::fprintf(stderr, "recording review: %s (line %d)\n", what, line);
  std::abort();
}

bool Writes(const Command& c) { return c.op == Op::Shot || c.op == Op::Text || c.op == Op::Tones; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : source) lines += c == '\n';
  headless::ReviewedRecording taken;
  headless::ScriptError error;
  const bool ok = headless::TakeRecordingForReview(source, taken, error);
  std::vector<Command> parsed;
  std::vector<std::string> options;
  headless::ScriptError parse_error;
  if (ok != headless::ParseScript(source, parsed, parse_error, &options))
    Fail("the coach and the runner disagree on whether it is a script", error.line);
  if (!ok) {
    if (!taken.commands.empty() || taken.outputs_left_out != 0)
      Fail("a refused recording left commands", error.line);
    if (error.line < 1 || error.line > lines || error.message.empty())
      Fail("the refusal names no line", error.line);
    return 0;
  }
  if (taken.cut.last_line_cut != parse_error.last_line_cut) Fail("a cut last line is not told", error.line);
  // Every command of the script is kept (a wait or an input) or left out (it writes).
  std::size_t kept = 0;
  int left_out = 0, first_left_out = 0;
  for (const Command& c : parsed) {
    if (Writes(c)) {
      if (left_out++ == 0) first_left_out = c.line;
      continue;
    }
    if (kept >= taken.commands.size() || taken.commands[kept].line != c.line ||
        taken.commands[kept].op != c.op)
      Fail("a wait or an input is not kept as it was", c.line);
    ++kept;
  }
  if (kept != taken.commands.size()) Fail("more commands kept than the script holds", 0);
  for (const Command& c : taken.commands)
    if (Writes(c)) Fail("a command that writes a file is kept", c.line);
  if (left_out != taken.outputs_left_out || first_left_out != taken.first_output_line)
    Fail("the commands left out are miscounted", first_left_out);
  // The run options lie in their ranges: a known adapter and font, the keyboard or not.
  const plat::RunSettings& run = taken.settings;
  if (run.adapter < 1 || run.adapter > 10) Fail("no such adapter", 0);
  if (!run.args.empty() && run.args != std::vector<std::string>{"k"}) Fail("arguments besides --keyboard", 0);
  const std::string& font = run.missing_font;
  if (!font.empty() && font != "Gothic" && font != "SansSerif" && font != "Small" && font != "EGA/VGA")
    Fail("no such font", 0);
  if (!run.has_seed && run.seed != 0) Fail("a seed without --seed", 0);
  return 0;
}
