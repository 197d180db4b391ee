#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

// Where an installed game keeps its data, from the folder of its executable.
#ifndef CODEFERRET_DATA_FROM_BIN
#define CODEFERRET_DATA_FROM_BIN "../share/codeferret"
#endif

namespace textfile {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kCtrlZ = 26;

// The next character without taking it; EOF at the end of the text.
int Peek(const TextFile& file) {
  if (file.taken >= kMaxTextBytes) return EOF;
  int c = std::fgetc(file.handle);
  if (c == EOF) return EOF;
  std::ungetc(c, file.handle);
  return c == kCtrlZ ? EOF : c;
}

// Takes the character Peek gave.
int Take(TextFile& file) {
  ++file.taken;
  return std::fgetc(file.handle);
}

// 0, or the error a failed read left behind.
int ReadError(TextFile& file) {
  if (!std::ferror(file.handle)) return 0;
  int code = errno != 0 ? errno : EIO;
  std::clearerr(file.handle);
  return code;
}

int OpenPath(TextFile& file, const std::string& name) {
  if (file.handle != nullptr) Close(file);
  file.name = name;
  file.at_end = false;
  file.taken = 0;
  errno = 0;
  // Opened without waiting, so a pipe with no writer cannot hold the game.
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno != 0 ? errno : ENOENT;
  // A directory opens on this system but cannot be read as a file; a pipe
  // or a device never ends, or ends when it likes: only plain files are text.
  struct stat info;
  int refused = fstat(fd, &info) != 0    ? errno
                : S_ISDIR(info.st_mode)  ? EISDIR
                : !S_ISREG(info.st_mode) ? EINVAL
                                         : 0;
  if (refused == 0 && fcntl(fd, F_SETFL, 0) != 0) refused = errno;
  std::FILE* handle = refused == 0 ? fdopen(fd, "rb") : nullptr;
  if (handle == nullptr) {
    if (refused == 0) refused = errno != 0 ? errno : EIO;
    close(fd);
    return refused;
  }
  file.handle = handle;
  return 0;
}

}  // namespace

// A bare name that the current folder does not hold is looked for in the
// data folder; one in the current folder always comes first.
int Open(TextFile& file, const std::string& name) {
  int code = OpenPath(file, name);
  file.tried[0] = {CurrentFolder(), code};
  file.tried_count = 1;
  if (code != ENOENT || name.find('/') != std::string::npos) return code;
  std::string data = DataFolder();
  if (data.empty()) return code;
  code = OpenPath(file, data + "/" + name);
  file.tried[1] = {data, code};
  file.tried_count = 2;
  return code;
}

int ReadLine(TextFile& file, std::string& text, int max_chars) {
  text.clear();
  if (file.handle == nullptr) return EBADF;
  errno = 0;
  while (static_cast<int>(text.size()) < max_chars) {
    int c = Peek(file);
    if (c == EOF) {
      file.at_end = true;
      break;
    }
    if (c == kCarriageReturn) break;
    text.push_back(static_cast<char>(Take(file)));
  }
  return ReadError(file);
}

int SkipLine(TextFile& file) {
  if (file.handle == nullptr) return EBADF;
  errno = 0;
  for (;;) {
    int c = Peek(file);
    if (c == EOF) {
      file.at_end = true;
      break;
    }
    Take(file);
    if (c == kCarriageReturn) {
      if (Peek(file) == kLineFeed) Take(file);
      break;
    }
  }
  return ReadError(file);
}

int Reopen(TextFile& file) {
  if (file.handle == nullptr) return EBADF;
  std::string name = file.name;
  return OpenPath(file, name);
}

int Close(TextFile& file) {
  if (file.handle == nullptr) return EBADF;
  int result = std::fclose(file.handle) == 0 ? 0 : errno;
  file.handle = nullptr;
  file.at_end = false;
  return result;
}

bool Eof(const TextFile& file) {
  if (file.handle == nullptr || file.at_end) return true;
  return Peek(file) == EOF;
}

std::string CurrentFolder() {
  char path[4096];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string("the current folder");
}

std::string DataFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return "";
  return (program.parent_path() / CODEFERRET_DATA_FROM_BIN).lexically_normal().string();
}

}  // namespace textfile
