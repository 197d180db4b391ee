// The game's own help file, data/CODEFERR.HLP: nine pages of 25 lines, each
// after 7 lines the viewer never shows, every line ending in CR LF.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 9;
constexpr int kBlockLines = 32;
constexpr int kHiddenLines = 7;
constexpr std::size_t kShownWidth = 79;  // the viewer reads no more of a line

std::string ReadHelpFile() {
  std::ifstream in(std::string(CF_SOURCE_DIR) + "/data/CODEFERR.HLP", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at CR LF only; a lone CR or LF stays inside its line, where the
// byte checks below catch it.
std::vector<std::string> SplitCrLf(const std::string& text, bool& ends_crlf) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  ends_crlf = start == text.size();
  if (!ends_crlf) lines.push_back(text.substr(start));
  return lines;
}

class HelpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = ReadHelpFile();
    ASSERT_FALSE(text_.empty()) << "data/CODEFERR.HLP is missing or empty";
    lines_ = SplitCrLf(text_, ends_crlf_);
  }
  // Line n of the file, counting the first as 1.
  const std::string& Line(int n) const { return lines_[n - 1]; }

  std::string text_;
  std::vector<std::string> lines_;
  bool ends_crlf_ = false;
};

TEST_F(HelpFile, IsNineBlocksOf32LinesEachEndingInCrLf) {
  EXPECT_TRUE(ends_crlf_) << "the last line must end in CR LF too";
  EXPECT_EQ(lines_.size(), static_cast<std::size_t>(kPages * kBlockLines));
}

TEST_F(HelpFile, EveryLineFitsTheViewerAndHoldsOnlyCharactersItDraws) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    const std::size_t number = i + 1;
    EXPECT_LE(line.size(), kShownWidth) << "line " << number << " is too long";
    for (std::size_t col = 0; col < line.size(); ++col) {
      const auto c = static_cast<unsigned char>(line[col]);
      const bool printable = c >= 0x20 && c <= 0x7E;
      const bool box_drawing = c >= 0xB3 && c <= 0xDA;
      EXPECT_TRUE(printable || box_drawing)
          << "line " << number << ", column " << col + 1 << ": byte " << static_cast<int>(c)
          << (c == '\t'   ? " (tab)"
              : c == 0x1A ? " (Ctrl-Z ends the text early)"
              : c == '\r' ? " (lone CR ends the line early)"
              : c == '\n' ? " (lone LF does not end a line)"
                          : "");
    }
  }
}

// Page 0 is the index: for every page 1..8 it holds a line that starts with
// the page's digit and names the title that page shows on its top line
// ("Page 3   Playing a row").
TEST_F(HelpFile, IndexNamesEveryPageByItsDigitAndTitle) {
  ASSERT_EQ(lines_.size(), static_cast<std::size_t>(kPages * kBlockLines));
  for (int page = 1; page < kPages; ++page) {
    const std::string digit = std::to_string(page);
    const std::string& top = Line(kBlockLines * page + kHiddenLines + 1);
    const std::string prefix = "Page " + digit;
    ASSERT_EQ(top.rfind(prefix, 0), 0u) << "page " << page << " does not start with \"" << prefix << "\"";
    std::string title = top.substr(prefix.size());
    title.erase(0, title.find_first_not_of(' '));
    ASSERT_FALSE(title.empty()) << "page " << page << " has no title";

    bool listed = false;
    for (int n = kHiddenLines + 1; n <= kBlockLines; ++n) {
      const std::string& line = Line(n);
      const std::size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos || line.compare(first, digit.size(), digit) != 0) continue;
      if (line.find(title, first + digit.size()) != std::string::npos) listed = true;
    }
    EXPECT_TRUE(listed) << "the index does not list page " << page << ", \"" << title << "\"";
  }
}

}  // namespace
