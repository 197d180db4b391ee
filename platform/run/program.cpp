/*
 * Runs the entry a backend hands in, between a reset of the platform's services and a matching
 * end. SetProgramEntry must come before RunProgram, which otherwise aborts. StartRun stores the
 * settings and resets the services; FinishRun ends the recording, then the backend's run, and
 * frees the run's memory last.
 */
#include "platform/run/program.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backends/backend.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/peg_marks.h"
#include "platform/graphics/text_screen.h"
#include "platform/recording/recorder.h"
#include "platform/run/run_state.h"

namespace plat {
namespace {
RunSettings g_settings;
ProgramEntry g_entry = nullptr;
}  // namespace

void SetProgramEntry(ProgramEntry entry) { g_entry = entry; }

const RunSettings& Settings() { return g_settings; }

void StartRun(const RunSettings& settings) {
  g_settings = settings;
  backend::BeginRun();
  gfx::ResetService();
  ForgetPegMarks();
  gfx::SetDetectedAdapter(settings.adapter);
  gfx::SetMissingFont(settings.missing_font);
  mouse::driver::Reset();
  mouse::driver::SetInstalled(settings.mouse_installed);
  kbd::ResetBuffer();
  textscr::Reset();
  ResetRunState();
  ResetClock();
  rec::BeginRun(settings);
}

void FinishRun() {
  std::fflush(stdout);
  rec::EndRun();
  backend::EndRun();
  ReleaseRunMemory();
}

int RunProgram(const RunSettings& settings) {
  if (!g_entry) {
    std::fputs("RunProgram: no program entry was handed in (plat::SetProgramEntry)\n", stderr);
    std::abort();
  }
  StartRun(settings);
  int code = 0;
  try {
    g_entry();
  } catch (const HaltSignal& halt) {
    code = halt.exit_code;
  }
  FinishRun();
  return code;
}

}  // namespace plat
