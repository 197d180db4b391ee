// The platform's recording: the settings a run starts with, which a
// script's options line holds (run_settings.h), the recorder that writes
// what a player does as a script (recorder.h), the script reader the
// headless runner plays and the window replays (script.h), and what a
// script or the command line may ask a run for: the daily code's seed
// (daily.h) and a friend's challenge (challenge.h); where the window keeps
// its last run for the coach (last_run.h), and the files it keeps it in
// (last_run_file.h); and a recording read as data to be reviewed, its
// inputs only (reviewed_recording.h).
#pragma once

#include "platform/recording/challenge.h"
#include "platform/recording/daily.h"
#include "platform/recording/last_run.h"
#include "platform/recording/last_run_file.h"
#include "platform/recording/recorder.h"
#include "platform/recording/reviewed_recording.h"
#include "platform/recording/run_settings.h"
#include "platform/recording/script.h"
