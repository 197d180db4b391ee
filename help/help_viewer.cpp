#include "help/help_viewer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "draw/graphics_startup.h"
#include "input/pointer.h"
#include "platform/devices/keyboard.h"
#include "platform/files/text_file.h"
#include "platform/graphics/graph.h"
#include "platform/run/announce.h"
#include "platform/run/runtime.h"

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
// as the exit code. The player is told which folders were tried and why each
// failed, or, when the file opened and a read failed, which file.
std::string Reason(int code) {
  return std::string(std::strerror(code)) + " (error " + std::to_string(rtl::ErrorNumber(code)) + ")";
}

void Check(const textfile::TextFile& file, int code, const char* doing) {
  if (code == 0) return;
  std::string report = std::string("Codeferret cannot ") + doing + " its help file " + kHelpFileName;
  const textfile::OpenTry* last = file.tried_count > 0 ? &file.tried[file.tried_count - 1] : nullptr;
  if (last != nullptr && last->code == 0) {  // it opened: a read or the reopening failed
    report += "\n" + last->folder + "/" + kHelpFileName + ":\n" + Reason(code) + ".";
  } else {
    report += ".";
    for (int i = 0; i < file.tried_count; ++i)
      report += "\nIn " + file.tried[i].folder + ":\n" + Reason(file.tried[i].code) + ".";
    report += file.tried_count > 1 ? "\nThe game reads it from the folder it is started in,\nor, when that "
                                     "has none, from its data folder."
                                   : "\nThe game reads it from the folder it is started in.";
  }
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
  for (int i = 0; i < kBlockLines * page + kHiddenLines; ++i) Check(file, textfile::SkipLine(file), "read");
  std::string lines[kPageLines];
  for (std::string& line : lines) {
    Check(file, textfile::ReadLine(file, line, kShownChars), "read");
    Check(file, textfile::SkipLine(file), "read");
  }
  Check(file, textfile::Reopen(file), "open");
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
  Check(file, textfile::Open(file, kHelpFileName), "open");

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
    // Shift+PgDn is PgDn here, as on the PC: the digit the pointer takes
    // for Shift with a grey cursor key would turn to another page.
    uint8_t scan = 0;
    uint8_t c = kbd::ReadWholeKey(scan);
    shown = page;
    if (c >= '0' && c <= '8') {
      page = static_cast<int16_t>(c - '0');
    } else if (c == kEsc) {
      leave = true;
    } else if (c == 0) {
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
  plat::Tell(plat::Told::HelpLeft, "");
}
