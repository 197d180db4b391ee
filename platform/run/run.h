// The program's run: its settings and entry (program.h), the run-time the
// game calls (runtime.h: the random generator, the command line, standard
// output, the exit, memory), and what the game tells whoever listens
// (announce.h). run_state.h is the run's own.
#pragma once

#include "platform/run/announce.h"
#include "platform/run/program.h"
#include "platform/run/runtime.h"
