// The files the recorder, the replay, the runner's script and its hash files
// read and write: plain files only (and standard input where the runner
// takes "-"), so that a named pipe, a device or a folder is refused at once
// with its reason instead of holding the program or never ending.
//
// A file is written only into a new file of our own, made exclusively
// beside it (never through a link), then renamed into place: never in
// place, and the old one stays whole until the new one is (CreateBeside and
// PutInPlace; Replace and WriteOutput do both in one call).
#pragma once

#include <cstddef>
#include <string>

namespace plainfile {

// Reads the whole of path ("-": standard input, which may be a pipe) if it
// holds at most limit bytes; false with the reason in why.
bool Read(const std::string& path, std::size_t limit, std::string& text, std::string& why);

// A name for a new file beside path: path, a dot, 8 random letters and digits, ".new".
std::string NameBeside(const std::string& path);

// A new file of our own in the folder of path, to become path later: a
// unique name (path's own name, a random part, ".new") created exclusively,
// so that nothing planted there, a link least of all, is ever opened. A
// descriptor, its name in temp, or -1 with the reason (naming the file) in why.
int CreateBeside(const std::string& path, std::string& temp, std::string& why);

// Makes the file written through fd (named temp) path in one step: flushed to
// the disk, then renamed over path, so that path holds the old text or the
// new, whole, whatever happens meanwhile. A link at path is replaced, not
// followed. fd stays open. False with the reason (naming the file) in why.
bool PutInPlace(int fd, const std::string& temp, const std::string& path, std::string& why);

// The file a link at path names, through any chain of links (relative links
// from the folder of the link); path itself when it is no link. "" with the
// reason in why for a chain of more than 40 links.
std::string LinkTarget(const std::string& path, std::string& why);

// "" when path, a file the player names for the program to write (a
// recording, a shot, hashes, a chart), names a plain file or nothing; else
// why it is not written: a link (never written through, since a link
// planted there would have the program write over a file the player never
// named; the settings file, which Replace keeps behind its link, is the
// program's own), a folder, a named pipe, a device, a socket.
std::string WhyNotToWrite(const std::string& path);

// A new file of our own beside path, to become path (a file the player
// names): refused as WhyNotToWrite says, else made as CreateBeside makes it,
// with the old file's permissions or a new file's (0666 less the umask). A
// descriptor, its name in temp, or -1 with the bare reason ("Is a
// directory", "Not a directory") in why.
int CreateOutput(const std::string& path, std::string& temp, std::string& why);

// path from the current folder as a whole path, so that a file made before
// the program changes folder is put in place where it was named; path
// itself when it is whole already, or the current folder cannot be found.
std::string FromHere(const std::string& path);

// Writes all size bytes to fd; false with the reason in why.
bool WriteAll(int fd, const void* data, std::size_t size, std::string& why);

// The whole of bytes as path, through CreateOutput and PutInPlace: path
// holds the old file or the new one, whole. False with the reason in why;
// path is then as it was, and nothing is left beside it.
bool WriteOutput(const std::string& path, const std::string& bytes, std::string& why);

// Replaces what path holds with text, as CreateBeside and PutInPlace do; when
// path is a link, the file it names is replaced the same way and the link
// stays. False with the reason, naming the file that failed, in why; path is
// then as it was.
bool Replace(const std::string& path, const std::string& text, std::string& why);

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
