// Keyboard service: "is a character waiting" and "the next character". An
// extended key arrives as a zero character followed by its scan code.
#pragma once

#include <cstdint>
#include <vector>

namespace kbd {

bool KeyPressed();
uint8_t ReadKey();  // waits (through the one wait loop) when nothing is waiting
// One whole key, as the PC's keyboard gives it: a character, or 0 with the
// scan code in scan. A grey cursor key typed with Shift, which ReadKey gives
// as its keypad digit for the pointer's large steps, comes as the key itself.
uint8_t ReadWholeKey(uint8_t& scan);

// Host keys the backends report, named for what is printed on them.
// clang-format off
enum class HostKey {
  None, Enter, Escape, Up, Down, Left, Right, Home, End, PageUp, PageDown,
  Insert, Delete, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7,
  Keypad8, Keypad9, KeypadEnter, Backspace, Tab,
};
// clang-format on

// The characters one host key press puts into the buffer.
std::vector<uint8_t> TranslateKey(HostKey key, bool shift, bool num_lock);

// The buffer holds this many characters: far more than any burst a player
// or a script can type ahead (an extended key takes two), so none is lost.
// Only past that is a key dropped, whole.
constexpr int kBufferSize = 1 << 20;

// The host side: what the backends push.
void PushKey(HostKey key, bool shift, bool num_lock);
void PushChar(uint8_t c);  // a printable character as typed (0 is ignored)
void ResetBuffer();
int BufferedCount();

}  // namespace kbd
