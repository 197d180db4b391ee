// The platform's files: read-only text files with the DOS rules, looked for
// where the game's help file may be (text_file.h), and the plain files the
// recorder, the replays and the runner read and write, refusing pipes,
// devices and folders, and replace a file whole by a new one renamed over
// it (plain_file.h).
#pragma once

#include "platform/files/plain_file.h"
#include "platform/files/text_file.h"
