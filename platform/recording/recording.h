// The platform's recording: the settings a run starts with, which a
// script's options line holds (run_settings.h), the recorder that writes
// what a player does as a script (recorder.h), the script reader the
// headless runner plays and the window replays (script.h), and the daily
// code's seed that a script or the command line may ask for (daily.h);
// where the window keeps its last run for the coach (last_run.h); and a
// recording read as data to be reviewed, its inputs only
// (reviewed_recording.h).
#pragma once

#include "platform/recording/daily.h"
#include "platform/recording/last_run.h"
#include "platform/recording/recorder.h"
#include "platform/recording/reviewed_recording.h"
#include "platform/recording/run_settings.h"
#include "platform/recording/script.h"
