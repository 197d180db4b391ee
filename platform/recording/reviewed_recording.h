// A recording read to be reviewed or watched, not run: a recording may come
// from a stranger, so only its run options, its waits and its inputs are
// taken. Its output commands (shot, text, tones) would write files wherever
// the file says; they are counted and never carried out.
#pragma once

#include <string>
#include <vector>

#include "platform/recording/run_settings.h"
#include "platform/recording/script.h"

namespace headless {

struct ReviewedRecording {
  std::vector<Command> commands;  // waits and inputs, in line order
  plat::RunSettings settings;     // the run options of its options line
  int outputs_left_out = 0;       // shot, text and tones lines not taken
  int first_output_line = 0;      // the first of them, 0 for none
  // Set (last_line_cut) when the recording ends inside a line, which is
  // then left out: a game stopped while it was being written.
  ScriptError cut;
};

// Takes text as a recording; false, with the line and what is wrong in
// error, when it is not a script (nothing is taken then).
bool TakeRecordingForReview(const std::string& text, ReviewedRecording& out, ScriptError& error);

}  // namespace headless
