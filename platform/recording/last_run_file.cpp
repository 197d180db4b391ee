/*
 * Moves a run's file through its life on disk by names and locks. LookAt and ClearLeftovers deal
 * with what earlier games left; Publish shows the run under path while temp keeps its own name,
 * which Finish needs to rename the same file over path again, or to remove it. Whether a
 * leftover's game still runs is judged by its lock, not by its name.
 */
#include "platform/recording/last_run_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/files/plain_file.h"

namespace lastrun {
namespace {

// A file made this long ago or less may belong to a game that has just made
// it and not yet taken its lock.
constexpr std::time_t kYoungS = 10;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names of the form NameBeside gives: "NAME." 8 letters or digits ".new".
bool IsLeftoverName(const std::string& entry, const std::string& name) {
  // For "last-run" that is 8 + 1 + 8 + 4 = 21 characters; the eight in the middle are not looked
  // at.
  const std::size_t size = name.size() + 1 + 8 + 4;
  return entry.size() == size && entry.compare(0, name.size() + 1, name + ".") == 0 &&
         entry.compare(size - 4, 4, ".new") == 0;
}

bool IsDevNull(const struct stat& info) {
  struct stat null {};
  // Compares device numbers, so the null device is known under any name.
  return S_ISCHR(info.st_mode) && stat("/dev/null", &null) == 0 && null.st_rdev == info.st_rdev;
}

}  // namespace

Place LookAt(const std::string& path, std::string& why) {
  struct stat info {};
  // lstat looks at the link itself; stat would report what it points to, and the link would pass
  // for a plain file.
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Place::Usable : Place::Refused;
  if (S_ISREG(info.st_mode)) return Place::Usable;
  if (S_ISLNK(info.st_mode)) {
    struct stat target {};
    if (stat(path.c_str(), &target) == 0 && IsDevNull(target)) return Place::KeepNothing;
    why = plainfile::QuotePath(path) + " is a link, which the game does not write through";
    return Place::Refused;
  }
  if (IsDevNull(info)) return Place::KeepNothing;
  why = plainfile::QuotePath(path) + " is " + (S_ISDIR(info.st_mode) ? "a folder" : "not a plain file");
  return Place::Refused;
}

void ClearLeftovers(const std::string& path) {
  const std::string folder = FolderOf(path), name = NameOf(path);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsLeftoverName(entry->d_name, name)) continue;
    std::string leftover = folder + "/" + entry->d_name;
    // O_NONBLOCK keeps a pipe of such a name from holding up the open, and O_NOFOLLOW makes a link
    // fail here.
    int fd = open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // Only our own kind of file, whose game holds no lock on it any more.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && std::time(nullptr) - info.st_mtime > kYoungS &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlink(leftover.c_str());
    // Closing also gives up the lock just taken.
    close(fd);
  }
  closedir(dir);
}

bool Publish(int fd, const std::string& temp, const std::string& path, std::string& why) {
  // Flushed before path names the file, so that a crash soon after does not leave the last run
  // without its data.
  if (fsync(fd) != 0) {
    why = "cannot write " + plainfile::QuotePath(temp) + ": " + std::strerror(errno);
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Renaming uses up a name, so a second one is made for it and temp stays. link fails with
    // EEXIST rather than replace a file, and another name is then tried.
    std::string second = plainfile::NameBeside(path);
    if (link(temp.c_str(), second.c_str()) != 0) {
      if (errno == EEXIST) continue;
      why = "cannot link " + plainfile::QuotePath(temp) + " to " + plainfile::QuotePath(second) + ": " +
            std::strerror(errno);
      return false;
    }
    if (plainfile::PutInPlace(fd, second, path, why)) return true;
    // The rename failed: only the extra name goes, and the run lives on under temp.
    unlink(second.c_str());
    return false;
  }
  why = "cannot find a free name beside " + plainfile::QuotePath(path);
  return false;
}

bool Finish(int fd, const std::string& temp, const std::string& path, bool played, std::string& why) {
  if (!played) {
    unlink(temp.c_str());
    return true;
  }
  // Taken before the rename, to tell below whether the name temp still belongs to this file.
  struct stat mine {};
  bool ok = fstat(fd, &mine) == 0;
  // When path is already this file, rename does nothing: temp's name then goes.
  ok = ok && plainfile::PutInPlace(fd, temp, path, why);
  // After a rename that moved the file, temp is gone and lstat fails. A file of another inode or
  // device that has the name by now is left alone.
  struct stat left {};
  if (lstat(temp.c_str(), &left) == 0 && left.st_ino == mine.st_ino && left.st_dev == mine.st_dev)
    unlink(temp.c_str());
  return ok;
}

}  // namespace lastrun
