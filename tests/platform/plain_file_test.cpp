// The plain-file service's safe replacement and how it names files in its
// messages.
#include "platform/files/plain_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, just like an empty file.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The process id in the folder's name keeps test processes that run side by side apart. Clearing
// the folder in SetUp as well as in TearDown removes what a killed run with the same id may have
// left.
class PlainFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("cf_plainfile_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // What the folder holds besides the names given.
  std::vector<std::string> Others(std::initializer_list<std::string> known) const {
    // An empty result shows that no temporary file stayed behind. The iterator does not go into
    // subfolders: a folder such as "dotfiles" counts as one name, and its contents are not listed.
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
  }
  fs::path dir_;
};

TEST_F(PlainFile, ReplacingKeepsTheOldTextUntilTheNewIsWholeAndLeavesNothingBeside) {
  const fs::path file = dir_ / "window";
  std::string why;
  ASSERT_TRUE(plainfile::Replace(file.string(), "one\n", why)) << why;
  EXPECT_EQ(Slurp(file), "one\n");
  // The permissions are changed between two replacements so that the second has something
  // particular to keep. A newly made file would otherwise get the process's default permissions.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(plainfile::Replace(file.string(), "two\n", why)) << why;
  EXPECT_EQ(Slurp(file), "two\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "the player's permissions stay";
  EXPECT_TRUE(Others({"window"}).empty());
  // A hard link to it (another name someone keeps) is not written through.
  fs::create_hard_link(file, dir_ / "other-name");
  // Replacing gives the name "window" a new file, while "other-name" still leads to the old one
  // and its "two". Writing into the existing file would have changed both.
  ASSERT_TRUE(plainfile::Replace(file.string(), "three\n", why)) << why;
  EXPECT_EQ(Slurp(dir_ / "other-name"), "two\n");
}

// Replace must follow the links to the final file and swap that one. Putting the new file in place
// of "window" itself would turn the link into a plain file and leave the text in "dotfiles" old.
TEST_F(PlainFile, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
  fs::create_directories(dir_ / "dotfiles");
  std::ofstream(dir_ / "dotfiles" / "window") << "old\n";
  // A relative target counts from the folder that holds the link, not from the process's working
  // directory, so resolving it has to put the link's folder in front.
  fs::create_symlink("dotfiles/window", dir_ / "link2");  // relative, from the link's folder
  fs::create_symlink(dir_ / "link2", dir_ / "window");    // a chain of two
  std::string why;
  ASSERT_TRUE(plainfile::Replace((dir_ / "window").string(), "new\n", why)) << why;
  EXPECT_TRUE(fs::is_symlink(dir_ / "window"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
  EXPECT_EQ(Slurp(dir_ / "dotfiles" / "window"), "new\n");
  EXPECT_TRUE(Others({"window", "link2", "dotfiles"}).empty());
}

// Covers three targets that cannot be replaced: a folder, a link that leads to itself, and a file
// in a folder that does not exist. Each message must hold the end of the path, a closing quote and
// the system's reason.
TEST_F(PlainFile, WhatCannotBeReplacedIsNamedAndLeftAsItWas) {
  std::string why;
  fs::create_directories(dir_ / "folder");
  EXPECT_FALSE(plainfile::Replace((dir_ / "folder").string(), "x", why));
  EXPECT_NE(why.find("folder': Is a directory"), std::string::npos) << why;
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  fs::create_symlink("loop", dir_ / "loop");
  EXPECT_FALSE(plainfile::Replace((dir_ / "loop").string(), "x", why));
  EXPECT_NE(why.find("loop': Too many levels of symbolic links"), std::string::npos) << why;
  EXPECT_FALSE(plainfile::Replace((dir_ / "no" / "window").string(), "x", why));
  EXPECT_NE(why.find("no/window': No such file or directory"), std::string::npos) << why;
  // The missing folder "no" is not in the list of known names, so this also shows that Replace did
  // not create it.
  EXPECT_TRUE(Others({"folder", "loop"}).empty());
}

// A long path keeps its first 12 and last 28 characters with "..." between them; one of 40
// characters is shown whole. In the last case the tail is 18 b's plus the 10 characters from the
// slash on. The escape character counts as one there, although it is printed as the four
// characters \x1B, so that a file name cannot send colour codes to the terminal.
TEST_F(PlainFile, ALongFileNameKeepsItsEndAndCutsItsMiddle) {
  struct Case {
    std::string path, shown;
  };
  const std::string deep = "/home/ann/" + std::string(50, 'd') + "/.local/state/codeferret/last-run";
  const Case cases[] = {
      {"/tmp/x.replay", "'/tmp/x.replay'"},
      {std::string(40, 'a'), "'" + std::string(40, 'a') + "'"},
      {deep, "'/home/ann/dd...al/state/codeferret/last-run'"},
      {"/a/" + std::string(60, 'b') + "/\x1b[31m.txt", "'/a/bbbbbbbbb...bbbbbbbbbbbbbbbbbb/\\x1B[31m.txt'"},
  };
  for (const Case& c : cases) EXPECT_EQ(plainfile::QuotePath(c.path), c.shown) << c.path;
}

}  // namespace
