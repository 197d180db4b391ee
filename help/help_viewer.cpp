#include "help/help_viewer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "draw/graphics_startup.h"
#include "input/pointer.h"
#include "platform/announce.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace {

const char* const kHelpFileName = "CODEFERR.HLP";
constexpr int16_t HelpPageCount = 9;
// Each page is a block of 32 lines of the file whose first 7 are not shown.
constexpr int kBlockLines = 32;
constexpr int kHiddenLines = 7;
constexpr int kPageLines = 25;
constexpr int kShownChars = 79;

constexpr uint8_t kEsc = 27;
constexpr uint8_t kHomeScan = 0x47, kPgUpScan = 0x49, kPgDnScan = 0x51;

// A help file that cannot be read ends the run, with the system's error code
// as the exit code; the player is told what was looked for, where (the
// current folder, then the data folder) and why.
void Check(int code, const char* doing) {
  if (code == 0) return;
  const std::string data = textfile::DataFolder();
  std::string report = std::string("Codeferret cannot ") + doing + " its help file " + kHelpFileName +
                       "\nin " + textfile::CurrentFolder() + (data.empty() ? "" : "\nor in " + data) + ":\n" +
                       std::strerror(code) + " (error " + std::to_string(rtl::ErrorNumber(code)) +
                       ").\nThe game reads it from the folder it is started in" +
                       (data.empty() ? "." : "\nor else from its data folder.");
  rtl::IoError(code, report);
}

void PrintHelpLine(int16_t& y, const std::string& text) {
  gfx::OutTextXY(10, y, text);
  y = static_cast<int16_t>(y + 12);
}

// Every page is found by reading the file from its start, which is then
// reopened ready for the next page.
void ShowPage(textfile::TextFile& file, int16_t page) {
  gfx::ClearViewPort();
  for (int i = 0; i < kBlockLines * page + kHiddenLines; ++i) Check(textfile::SkipLine(file), "read");
  std::string lines[kPageLines];
  for (std::string& line : lines) {
    Check(textfile::ReadLine(file, line, kShownChars), "read");
    Check(textfile::SkipLine(file), "read");
  }
  Check(textfile::Reopen(file), "open");
  int16_t y = 10;
  for (const std::string& line : lines) PrintHelpLine(y, line);
  if (plat::IsListened()) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    plat::Tell(plat::Told::HelpPage, text);
  }
}

}  // namespace

void HelpViewer() {
  HidePointer();
  gfx::SetActivePage(1);
  gfx::SetVisualPage(1);
  gfx::ClearDevice();
  gfx::SetTextJustify(gfx::LeftText, gfx::CenterText);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::SetColor(15);
  textfile::TextFile file;
  Check(textfile::Open(file, kHelpFileName), "open");

  gfx::SetColor(15);
  gfx::Line(0, 315, ScreenMaxX, 315);
  int16_t y = 330;
  PrintHelpLine(y, "HOME = Index    PgUp = Prev. Page    PgDn = Next Page     Esc = Return to Game");
  // The legend stays; pages are cleared and drawn above the line.
  gfx::SetViewPort(0, 0, ScreenMaxX, 314, true);

  int16_t page = 0;
  int16_t shown = 1;
  gfx::ClearViewPort();
  bool leave = false;
  while (!leave) {
    // A key that leaves the page as it is redraws nothing.
    if (shown != page) ShowPage(file, page);
    uint8_t c = kbd::ReadKey();
    shown = page;
    if (c >= '0' && c <= '8') {
      page = static_cast<int16_t>(c - '0');
    } else if (c == kEsc) {
      leave = true;
    } else if (c == 0) {
      uint8_t scan = kbd::ReadKey();
      if (scan == kHomeScan) page = 0;
      if (scan == kPgUpScan && page > 0) page = static_cast<int16_t>(page - 1);
      if (scan == kPgDnScan && page < HelpPageCount - 1) page = static_cast<int16_t>(page + 1);
    }
  }

  textfile::Close(file);
  gfx::ClearDevice();
  gfx::SetTextJustify(gfx::CenterText, gfx::CenterText);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::SetActivePage(0);
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  gfx::SetVisualPage(0);
  ShowPointer();
}
