/*
 * Parses the text with ParseScript and applies its options, then keeps the waits and inputs and
 * merely counts the commands that write files.
 */
#include "platform/recording/reviewed_recording.h"

namespace headless {

bool TakeRecordingForReview(const std::string& text, ReviewedRecording& out, ScriptError& error) {
  out = ReviewedRecording{};
  std::vector<Command> parsed;
  std::vector<std::string> options;
  if (!ParseScript(text, parsed, error, &options)) return false;
  // A true result can still carry an error: the half-written last line that was dropped.
  if (error.last_line_cut) out.cut = error;
  // ParseScript has checked every option, so each one applies.
  for (std::size_t i = 0; i < options.size(); ++i) ApplyOption(options, i, out.settings);
  for (const Command& command : parsed) {
    if (IsInput(command) || command.op == Op::Wait) {
      out.commands.push_back(command);
    } else if (out.outputs_left_out++ == 0) {
      out.first_output_line = command.line;
    }
  }
  return true;
}

}  // namespace headless
