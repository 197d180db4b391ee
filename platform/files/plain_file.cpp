#include "platform/files/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace plainfile {
namespace {

constexpr std::size_t kQuoteLimit = 40;

// "" for a plain file, else why it is not one, as the messages say it.
std::string NotPlain(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(info.st_mode)) return "a named pipe, not a plain file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device, not a plain file";
  if (S_ISSOCK(info.st_mode)) return "a socket, not a plain file";
  return "not a plain file";
}

// A byte of untrusted text as a message shows it.
std::string Escaped(unsigned char c) {
  if (c >= 0x20 && c < 0x7F && c != '\\') return std::string(1, static_cast<char>(c));
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", c);
  return hex;
}

bool ReadAll(int fd, std::size_t limit, std::string& text, std::string& why) {
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    if (text.size() + static_cast<std::size_t>(got) > limit) {
      why = "larger than " + std::to_string(limit >> 20) + " MiB";
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Failed(const std::string& doing, const std::string& path, int code) {
  return "cannot " + doing + " " + QuotePath(path) + ": " + std::strerror(code);
}

}  // namespace

std::string NameBeside(const std::string& path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = path + ".";
  for (int i = 0; i < 8; ++i) name += kLetters[pick(device)];
  return name + ".new";
}

namespace {

// A new file beside path made exclusively with mode (less the umask): a
// descriptor and its name in temp, or -1 with errno.
int MakeBeside(const std::string& path, mode_t mode, std::string& temp) {
  // A name taken by someone else is passed over; a hundred in a row is a folder we cannot use.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = NameBeside(path);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      temp = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int CreateBeside(const std::string& path, std::string& temp, std::string& why) {
  int fd = MakeBeside(path, 0600, temp);
  if (fd < 0) {
    const int code = errno;
    why = Failed("make a new file beside", path, code);
    if (code != EEXIST) why += " (in " + QuotePath(FolderOf(path)) + ")";
  }
  return fd;
}

std::string FromHere(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char* here = getcwd(nullptr, 0);
  if (here == nullptr) return path;
  std::string whole = std::string(here) + "/" + path;
  std::free(here);
  return whole;
}

std::string WhyNotToWrite(const std::string& path) {
  struct stat info {};
  // Nothing there, or no folder to hold it: making the new file says why.
  if (lstat(path.c_str(), &info) != 0) return "";
  // A file the player names may be a link someone else planted, to have
  // the program write over a file the player never named: it is refused, as
  // the last run's is, and the player names the file itself.
  if (S_ISLNK(info.st_mode)) return "a link, which is never written through";
  return NotPlain(info);
}

int CreateOutput(const std::string& path, std::string& temp, std::string& why) {
  why = WhyNotToWrite(path);
  if (!why.empty()) return -1;
  struct stat old {};
  const bool had_old = lstat(path.c_str(), &old) == 0;
  // As any file the player makes (0666 less the umask), or as the old one
  // was; never with a set-ID bit.
  int fd = MakeBeside(path, 0666, temp);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  if (had_old && fchmod(fd, old.st_mode & 0777) != 0) {
    why = std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const void* data, std::size_t size, std::string& why) {
  const char* bytes = static_cast<const char*>(data);
  for (std::size_t done = 0; done < size;) {
    ssize_t wrote = write(fd, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      why = std::strerror(wrote == 0 ? ENOSPC : errno);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::string& why) {
  std::string temp;
  int fd = CreateOutput(path, temp, why);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size(), why) && PutInPlace(fd, temp, path, why);
  if (close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool PutInPlace(int fd, const std::string& temp, const std::string& path, std::string& why) {
  if (fsync(fd) != 0) {
    why = Failed("write", temp, errno);
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    why = Failed("rename " + QuotePath(temp) + " to", path, errno);
    return false;
  }
  // The folder's new entry on the disk too; a folder that cannot say so has it anyway.
  int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

std::string LinkTarget(const std::string& path, std::string& why) {
  std::string at = path;
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    char target[4096];
    ssize_t got = readlink(at.c_str(), target, sizeof target - 1);
    if (got < 0) return at;
    std::string next(target, static_cast<std::size_t>(got));
    at = next[0] == '/' ? next : FolderOf(at) + "/" + next;
  }
  why = Failed("follow", path, ELOOP);
  return "";
}

bool Replace(const std::string& path, const std::string& text, std::string& why) {
  std::string target = LinkTarget(path, why);
  if (target.empty()) return false;
  struct stat old {};
  bool had_old = stat(target.c_str(), &old) == 0;
  if (had_old && !S_ISREG(old.st_mode)) {
    why = "cannot replace " + QuotePath(target) + ": " + NotPlain(old);
    return false;
  }
  std::string temp;
  int fd = CreateBeside(target, temp, why);
  if (fd < 0) return false;
  bool ok = true;
  // The file keeps who may read it, as the player set it.
  if (had_old && fchmod(fd, old.st_mode & 07777) != 0) ok = false;
  if (!ok) why = Failed("write", temp, errno);
  if (ok && !WriteAll(fd, text.data(), text.size(), why)) {
    why = "cannot write " + QuotePath(temp) + ": " + why;
    ok = false;
  }
  ok = ok && PutInPlace(fd, temp, target, why);
  if (close(fd) != 0 && ok) {
    why = Failed("write", target, errno);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool Read(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
  text.clear();
  if (path == "-") {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
      why = std::string("standard input is closed (") + std::strerror(errno) + ")";
      return false;
    }
    if (S_ISDIR(info.st_mode)) {
      why = "standard input is a directory";
      return false;
    }
    return ReadAll(STDIN_FILENO, limit, text, why);
  }
  // Opened without waiting, so that a pipe with no writer cannot hold the
  // program before it is seen to be one.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    // A socket cannot be opened at all: say what it is, as for a pipe.
    if (struct stat info{}; stat(path.c_str(), &info) == 0 && !NotPlain(info).empty()) why = NotPlain(info);
    return false;
  }
  struct stat info {};
  bool ok = true;
  if (fstat(fd, &info) != 0) {
    why = std::strerror(errno);
    ok = false;
  } else if (std::string not_plain = NotPlain(info); !not_plain.empty()) {
    why = not_plain;
    ok = false;
  }
  if (ok && fcntl(fd, F_SETFL, 0) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
  ok = ok && ReadAll(fd, limit, text, why);
  close(fd);
  if (!ok) text.clear();
  return ok;
}

bool SameFile(const std::string& a, const std::string& b) {
  auto look = [](const std::string& path, struct stat& info) {
    return path == "-" ? fstat(STDIN_FILENO, &info) == 0 : stat(path.c_str(), &info) == 0;
  };
  struct stat one {
  }, two{};
  return look(a, one) && look(b, two) && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

std::string Quote(const std::string& text) {
  std::string out = "'";
  std::size_t shown = 0;
  for (unsigned char c : text) {
    if (shown == kQuoteLimit) return out + "'... (" + std::to_string(text.size() - shown) + " more bytes)";
    out += Escaped(c);
    ++shown;
  }
  return out + "'";
}

std::string QuotePath(const std::string& path) {
  if (path.size() <= kQuoteLimit) return Quote(path);
  constexpr std::size_t kHead = 12, kTail = kQuoteLimit - kHead;
  std::string out = "'";
  for (std::size_t i = 0; i < kHead; ++i) out += Escaped(static_cast<unsigned char>(path[i]));
  out += "...";
  for (std::size_t i = path.size() - kTail; i < path.size(); ++i)
    out += Escaped(static_cast<unsigned char>(path[i]));
  return out + "'";
}

}  // namespace plainfile
