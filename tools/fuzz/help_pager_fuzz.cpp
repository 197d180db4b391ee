// Fuzzes the text-file reader through the help pager: the input's first byte
// says how many of its last bytes are keys (at most 100), the bytes between
// are the help file CODEFERR.HLP. The pager runs on the headless backend,
// straight from a bare graphics start, with those keys and an Esc typed
// ahead; it must come back as it promises: page 0 active and shown, page 1
// cleared, the pointer shown, the graphics settings back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "draw/graphics_startup.h"
#include "game/state.h"
#include "help/help_viewer.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/keyboard.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"
#include "platform/run/run_state.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "help pager: %s\n", what);
  std::abort();
}

// A folder of its own, on a memory file system where there is one, that the
// help file is written into and the pager reads it from.
void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string base = std::filesystem::is_directory("/dev/shm")
                         ? "/dev/shm"
                         : std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/codeferret-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) Fail("cannot make a scratch folder");
}

void WriteHelpFile(const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen("CODEFERR.HLP", "wb");
  if (out == nullptr) Fail("cannot write the help file");
  if (size > 0 && std::fwrite(data, 1, size, out) != size) Fail("cannot write the help file");
  std::fclose(out);
}

constexpr kbd::HostKey kKeys[] = {
    kbd::HostKey::PageDown,  kbd::HostKey::PageUp,  kbd::HostKey::Home,    kbd::HostKey::End,
    kbd::HostKey::Up,        kbd::HostKey::Down,    kbd::HostKey::Left,    kbd::HostKey::Right,
    kbd::HostKey::Enter,     kbd::HostKey::Insert,  kbd::HostKey::Delete,  kbd::HostKey::F1,
    kbd::HostKey::F10,       kbd::HostKey::Keypad3, kbd::HostKey::Keypad9, kbd::HostKey::Keypad7,
    kbd::HostKey::Backspace, kbd::HostKey::Tab,     kbd::HostKey::Escape,
};

// A key byte: below 128 the character as typed, else one of the named keys,
// with Shift when bit 6 is set.
void Press(uint8_t b) {
  if (b < 128) {
    kbd::PushChar(b);
    return;
  }
  kbd::PushKey(kKeys[(b & 63) % std::size(kKeys)], (b & 64) != 0, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchFolder();
  size_t keys = size == 0 ? 0 : data[0] % 17;
  if (keys > size - (size > 0 ? 1 : 0)) keys = size > 0 ? size - 1 : 0;
  const uint8_t* file = size > 0 ? data + 1 : data;
  size_t file_size = size > 0 ? size - 1 - keys : 0;
  WriteHelpFile(file, file_size);

  plat::RunSettings settings;
  plat::StartRun(settings);
  ClearGameState();
  ClearInputState();
  gfx::RegisterBGIdriver(gfx::EgaVgaDriver);
  int16_t driver = gfx::Detect, mode = 0;
  gfx::InitGraph(driver, mode, "");
  gfx::SetGraphMode(1);
  ScreenMaxX = static_cast<int16_t>(gfx::GetMaxX());
  ScreenMaxY = static_cast<int16_t>(gfx::GetMaxY());
  MousePresent = MouseReset() ? 1 : 0;
  ShowPointer();
  for (size_t i = 0; i < keys; ++i) Press(file[file_size + i]);
  kbd::PushChar(27);  // Esc: back to the game

  // At most 33 characters are typed ahead: the Esc always fits the buffer,
  // and a regular file always reads, so the pager must come back by itself.
  try {
    HelpViewer();
  } catch (const plat::HaltSignal&) {
    Fail("the pager did not come back on Esc");
  }
  {
    if (gfx::ActivePage() != 0 || gfx::VisualPage() != 0)
      Fail("page 0 is not active and shown after the pager");
    static const uint8_t kCleared[gfx::kScreenWidth * gfx::kScreenHeight] = {};
    if (std::memcmp(gfx::PagePixels(1), kCleared, sizeof kCleared) != 0)
      Fail("page 1 is not cleared after the pager");
    if (!PointerVisible) Fail("the pointer is not shown after the pager");
    if (gfx::GetColor() != 15) Fail("the drawing colour is not 15 after the pager");
  }
  plat::FinishRun();
  return 0;
}
