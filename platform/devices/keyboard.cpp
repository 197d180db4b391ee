#include "platform/devices/keyboard.h"

#include "platform/clock/clock.h"
#include "platform/devices/host_input.h"

namespace kbd {
namespace {

// A ring of characters; extended keys take two places.
uint8_t g_buffer[kBufferSize];
// Beside a digit sent for a Shift+grey cursor key: that key's scan code.
uint8_t g_grey_scan[kBufferSize];
int g_head = 0;  // next to read
int g_count = 0;

// What one key gives: a character, or a zero and its scan code. With Shift,
// a grey key with a keypad digit gives that digit (laptops have no keypad,
// so Shift+arrow is how their owners type the large pointer steps; the help
// pages read it back as the grey key, with ReadWholeKey), and a key
// with a Shift scan code gives that one. Keypad keys give their digit with
// Num Lock on or Shift held, else the cursor function printed under them;
// keypad 5 has none and gives nothing.
struct KeyRow {
  HostKey key;
  uint8_t ch;          // 0: an extended key
  uint8_t scan;        // its scan code
  uint8_t shift_scan;  // 0: as without Shift
  char digit;          // 0: none
  bool keypad;
};

// clang-format off
constexpr KeyRow kKeyMap[] = {
    {HostKey::Enter, 13, 0, 0, 0, false},
    {HostKey::KeypadEnter, 13, 0, 0, 0, false},
    {HostKey::Escape, 27, 0, 0, 0, false},
    {HostKey::Backspace, 8, 0, 0, 0, false},
    {HostKey::Tab, 9, 0, 0x0F, 0, false},
    {HostKey::Home, 0, 0x47, 0, '7', false},
    {HostKey::Up, 0, 0x48, 0, '8', false},
    {HostKey::PageUp, 0, 0x49, 0, '9', false},
    {HostKey::Left, 0, 0x4B, 0, '4', false},
    {HostKey::Right, 0, 0x4D, 0, '6', false},
    {HostKey::End, 0, 0x4F, 0, '1', false},
    {HostKey::Down, 0, 0x50, 0, '2', false},
    {HostKey::PageDown, 0, 0x51, 0, '3', false},
    {HostKey::Insert, 0, 0x52, 0, 0, false},
    {HostKey::Delete, 0, 0x53, 0, 0, false},
    {HostKey::F1, 0, 0x3B, 0x54, 0, false},
    {HostKey::F2, 0, 0x3C, 0x55, 0, false},
    {HostKey::F3, 0, 0x3D, 0x56, 0, false},
    {HostKey::F4, 0, 0x3E, 0x57, 0, false},
    {HostKey::F5, 0, 0x3F, 0x58, 0, false},
    {HostKey::F6, 0, 0x40, 0x59, 0, false},
    {HostKey::F7, 0, 0x41, 0x5A, 0, false},
    {HostKey::F8, 0, 0x42, 0x5B, 0, false},
    {HostKey::F9, 0, 0x43, 0x5C, 0, false},
    {HostKey::F10, 0, 0x44, 0x5D, 0, false},
    {HostKey::Keypad0, 0, 0x52, 0, '0', true},
    {HostKey::Keypad1, 0, 0x4F, 0, '1', true},
    {HostKey::Keypad2, 0, 0x50, 0, '2', true},
    {HostKey::Keypad3, 0, 0x51, 0, '3', true},
    {HostKey::Keypad4, 0, 0x4B, 0, '4', true},
    {HostKey::Keypad5, 0, 0, 0, '5', true},
    {HostKey::Keypad6, 0, 0x4D, 0, '6', true},
    {HostKey::Keypad7, 0, 0x47, 0, '7', true},
    {HostKey::Keypad8, 0, 0x48, 0, '8', true},
    {HostKey::Keypad9, 0, 0x49, 0, '9', true},
};
// clang-format on

std::vector<uint8_t> Extended(uint8_t scan) { return {0, scan}; }

// The scan code of a grey key whose Shift form is its keypad digit; 0 else.
uint8_t GreyScanBehindDigit(HostKey key, bool shift) {
  for (const KeyRow& row : kKeyMap)
    if (row.key == key) return shift && !row.keypad && row.digit != 0 ? row.scan : 0;
  return 0;
}

uint8_t TakeNext(uint8_t& grey_scan) {
  if (g_count == 0) plat::WaitUntil(KeyPressed);
  uint8_t c = g_buffer[g_head];
  grey_scan = g_grey_scan[g_head];
  g_head = (g_head + 1) % kBufferSize;
  --g_count;
  return c;
}

void Put(uint8_t c, uint8_t grey_scan) {
  int at = (g_head + g_count) % kBufferSize;
  g_buffer[at] = c;
  g_grey_scan[at] = grey_scan;
  ++g_count;
}

}  // namespace

std::vector<uint8_t> TranslateKey(HostKey key, bool shift, bool num_lock) {
  for (const KeyRow& row : kKeyMap) {
    if (row.key != key) continue;
    if (row.keypad) {
      if (shift || num_lock) return {static_cast<uint8_t>(row.digit)};
      return row.scan != 0 ? Extended(row.scan) : std::vector<uint8_t>{};
    }
    if (shift && row.digit != 0) return {static_cast<uint8_t>(row.digit)};
    if (shift && row.shift_scan != 0) return Extended(row.shift_scan);
    return row.ch != 0 ? std::vector<uint8_t>{row.ch} : Extended(row.scan);
  }
  return {};
}

bool KeyPressed() { return g_count > 0; }

uint8_t ReadKey() {
  uint8_t grey_scan;
  return TakeNext(grey_scan);
}

uint8_t ReadWholeKey(uint8_t& scan) {
  uint8_t grey_scan;
  uint8_t c = TakeNext(grey_scan);
  scan = 0;
  if (grey_scan != 0) {
    scan = grey_scan;
    return 0;
  }
  if (c == 0) scan = TakeNext(grey_scan);
  return c;
}

void PushKey(HostKey key, bool shift, bool num_lock) {
  if (const devices::HostInputListener* l = devices::HostInputListenerNow()) l->key(key, shift, num_lock);
  std::vector<uint8_t> chars = TranslateKey(key, shift, num_lock);
  // A key goes in whole or not at all, so a scan code never lacks its zero.
  if (g_count + static_cast<int>(chars.size()) > kBufferSize) return;
  uint8_t grey_scan = GreyScanBehindDigit(key, shift);
  for (uint8_t c : chars) Put(c, grey_scan);
}

void PushChar(uint8_t c) {
  if (const devices::HostInputListener* l = devices::HostInputListenerNow()) l->character(c);
  if (c == 0 || g_count == kBufferSize) return;
  Put(c, 0);
}

void ResetBuffer() {
  g_head = 0;
  g_count = 0;
}

int BufferedCount() { return g_count; }

}  // namespace kbd
