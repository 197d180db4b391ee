// The files the recorder, the replay, the runner's script and its hash files
// read and write: plain files only (and standard input where the runner
// takes "-"), so that a named pipe, a device or a folder is refused at once
// with its reason instead of holding the program or never ending.
#pragma once

#include <cstddef>
#include <string>

namespace plainfile {

// Reads the whole of path ("-": standard input, which may be a pipe) if it
// holds at most limit bytes; false with the reason in why.
bool Read(const std::string& path, std::size_t limit, std::string& text, std::string& why);

// Opens path for writing, made or emptied; a descriptor, or -1 with the
// reason in why. Nothing is emptied when path is not a plain file.
int OpenToWrite(const std::string& path, std::string& why);

// "" when path names a plain file or nothing at all; else why it is not a
// file one may write (a folder, a named pipe, a device, a socket).
std::string WhyNotPlain(const std::string& path);

// Both name one existing file (the same device and inode); "-" is standard input.
bool SameFile(const std::string& a, const std::string& b);

// A piece of untrusted text as it can be shown in a message: in single
// quotes, at most 40 bytes, each control byte, backslash and byte past ASCII
// as \xNN, and the rest said as "... (N more bytes)".
std::string Quote(const std::string& text);

// A path as Quote shows it, but a long one keeps its end, where the file's
// own name is: its first bytes, "..." and its last bytes.
std::string QuotePath(const std::string& path);

}  // namespace plainfile
