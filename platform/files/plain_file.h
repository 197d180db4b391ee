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

// Replaces what path holds with text, as CreateBeside and PutInPlace do; when
// path is a link, the file it names is replaced the same way and the link
// stays. False with the reason, naming the file that failed, in why; path is
// then as it was.
bool Replace(const std::string& path, const std::string& text, std::string& why);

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
