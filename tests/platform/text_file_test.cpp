/*
 * Writes files with chosen bytes and reads them back, to pin down where a line ends and where the
 * text ends. The fixture gives each test a scratch directory and removes it afterwards. ReadLines
 * follows each ReadLine with a SkipLine, because a read stops before the line end and would give
 * nothing more until that end is passed.
 */
#include "platform/files/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("cf_textfile_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& bytes) {
    std::string path = (dir_ / ("f" + std::to_string(++count_))).string();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is handed out. Binary mode keeps CR and LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Reads lines as the help viewer does: up to 79 characters, then on to
  // the next line.
  static Lines ReadLines(textfile::TextFile& file, int count) {
    Lines lines;
    for (int i = 0; i < count; ++i) {
      std::string text;
      EXPECT_EQ(textfile::ReadLine(file, text), 0);
      EXPECT_EQ(textfile::SkipLine(file), 0);
      lines.push_back(text);
    }
    return lines;
  }

  fs::path dir_;
  int count_ = 0;
};

TEST_F(TextFileTest, LineEndsAndTheEndOfTheText) {
  const std::string long_line(100, 'L');
  struct Case {
    const char* what;
    std::string bytes;
    Lines want;
  };
  // In the last case 1048572 x's, CR LF and "ab" make 1048576 bytes, so the 1 MiB limit falls
  // right after "ab" and "cd" is never seen.
  const Case cases[] = {
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd", ""}},
      {"lone LF is a character", "ab\ncd\r\nef", {"ab\ncd", "ef", ""}},
      {"lone CR ends a line", "ab\rcd\r\r\nx", {"ab", "cd", "", "x"}},
      {"Ctrl-Z ends the text",
       "ab\r\nc\x1A"
       "d\r\nef\r\n",
       {"ab", "c", "", ""}},
      {"long line is cut, its rest skipped", long_line + "\r\nnext\r\n", {long_line.substr(0, 79), "next"}},
      {"empty lines", "\r\n\r\nx", {"", "", "x", ""}},
      {"empty file", "", {"", ""}},
      {"LF only: one long line", "a\nb\nc\n", {"a\nb\nc\n", ""}},
      // The most read from one opening; what lies past it is not read (and,
      // read anew, the same again).
      {"past 1 MiB the text has ended",
       std::string((1 << 20) - 4, 'x') + "\r\nab\r\ncd\r\n",
       {std::string(79, 'x'), "ab", ""}},
  };
  for (const Case& c : cases) {
    textfile::TextFile file;
    ASSERT_EQ(textfile::Open(file, Write(c.bytes)), 0) << c.what;
    // The number of wanted lines sets the number of reads, so the trailing empty entries show that
    // reading at the end still returns 0.
    EXPECT_EQ(ReadLines(file, static_cast<int>(c.want.size())), c.want) << c.what;
    EXPECT_TRUE(textfile::Eof(file)) << c.what;
    EXPECT_EQ(textfile::Close(file), 0);
  }
}

TEST_F(TextFileTest, ReadStopsAtTheLineEndWithoutPassingIt) {
  textfile::TextFile file;
  ASSERT_EQ(textfile::Open(file, Write("abcdef\r\ngh")), 0);
  std::string text;
  textfile::ReadLine(file, text, 3);
  EXPECT_EQ(text, "abc");
  textfile::ReadLine(file, text, 79);
  EXPECT_EQ(text, "def");
  textfile::ReadLine(file, text);
  EXPECT_EQ(text, "") << "at the line end a read gives nothing and stays";
  EXPECT_FALSE(textfile::Eof(file));
  textfile::SkipLine(file);
  textfile::ReadLine(file, text);
  EXPECT_EQ(text, "gh");

  ASSERT_EQ(textfile::Reopen(file), 0);
  textfile::ReadLine(file, text);
  EXPECT_EQ(text, "abcdef");
  textfile::Close(file);
}

TEST_F(TextFileTest, FailuresCarryTheSystemErrorCode) {
  textfile::TextFile file;
  // Code 2 is the system's "no such file".
  EXPECT_EQ(textfile::Open(file, (dir_ / "CODEFERR.HLP").string()), 2);
  EXPECT_NE(textfile::Open(file, dir_.string()), 0) << "a directory is no text file";
  // Starts non-empty to prove that a failed read also clears the text.
  std::string text = "stale";
  EXPECT_NE(textfile::ReadLine(file, text), 0) << "not open";
  EXPECT_EQ(text, "");
  EXPECT_NE(textfile::Close(file), 0);
}

}  // namespace
