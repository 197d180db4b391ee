// Read-only text files with the DOS rules: CR ends a line (a LF right after
// it is skipped), a lone LF does not, Ctrl-Z or the physical end ends the text.
#pragma once

#include <cstdio>
#include <string>

namespace textfile {

// One place Open looked for a file: its folder and why it failed there
// (0: it opened there).
struct OpenTry {
  std::string folder;
  int code = 0;
};

struct TextFile {
  std::FILE* handle = nullptr;
  std::string name;
  bool at_end = false;  // Ctrl-Z, the physical end or kMaxTextBytes has been reached
  long long taken = 0;  // characters read since it was opened
  OpenTry tried[2];     // the folders the last Open tried, in order
  int tried_count = 0;
};

// The most read of a file from one opening: past it the text reads as
// ended. The pager reads every page from the file's start, so a page of a
// file of gigabytes, or of one line that never ends, still comes at once
// (13 ms for 1 MiB); the help file is 11 KB.
constexpr long long kMaxTextBytes = 1 << 20;

// Each returns 0 or the operating system's error code (2: file not found;
// EISDIR for a folder, EINVAL for anything else that is not a plain file).
// Open takes a bare name (no '/') from the current folder, or else, when
// the current folder has none, from the data folder, and notes in tried
// where it looked; Reopen opens the same file again.
int Open(TextFile& file, const std::string& name);
// Up to max_chars characters of the current line; stops before the line end
// and does not pass it. At the end of the text it gives "" and no error.
int ReadLine(TextFile& file, std::string& text, int max_chars = 79);
int SkipLine(TextFile& file);  // on to the start of the next line
int Reopen(TextFile& file);    // back to the start (opened anew by its name)
int Close(TextFile& file);
bool Eof(const TextFile& file);

// Where files are opened from, for reports to the player.
std::string CurrentFolder();
// The installed game's data folder, found from where its executable is
// (bin/../share/codeferret), so a moved installation still finds it; ""
// when the system does not say where the executable is.
std::string DataFolder();

}  // namespace textfile
