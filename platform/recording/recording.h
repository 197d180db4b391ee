// The platform's recording: the recorder that writes what a player does as
// a script (recorder.h), the script reader the headless runner plays and
// the window replays (script.h), and the daily code's seed that a script
// or the command line may ask for (daily.h).
#pragma once

#include "platform/recording/daily.h"
#include "platform/recording/recorder.h"
#include "platform/recording/script.h"
