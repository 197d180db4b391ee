/*
 * Checks keyboard input from both ends: how one host key becomes the bytes a program reads, and
 * how those bytes wait in a buffer until they are read. The table test calls the translation
 * alone. The buffer tests push keys directly into state shared by the whole process, so they empty
 * it first. The last two tests let a headless script supply the keys instead, which needs the
 * order load script, start run, read, finish run.
 */
#include "platform/devices/keyboard.h"

#include <gtest/gtest.h>

#include "platform/backends/headless/headless.h"
#include "platform/run/program.h"

namespace {

using kbd::HostKey;
using Bytes = std::vector<uint8_t>;

// An empty `want` means that the key yields no character at all, one byte is a plain character,
// and two bytes are a 0 followed by a scan code.
struct KeyCase {
  HostKey key;
  bool shift, num_lock;
  Bytes want;
};

TEST(KeyboardTest, HostKeysTranslateToCharactersAndScanCodes) {
  const KeyCase cases[] = {
      {HostKey::Enter, false, false, {13}},
      {HostKey::KeypadEnter, false, true, {13}},
      {HostKey::Escape, true, false, {27}},
      {HostKey::Backspace, false, false, {8}},
      {HostKey::Tab, false, false, {9}},
      {HostKey::Tab, true, false, {0, 0x0F}},
      {HostKey::Home, false, false, {0, 0x47}},
      {HostKey::Up, false, true, {0, 0x48}},  // Num Lock is the keypad's business
      {HostKey::PageUp, false, false, {0, 0x49}},
      {HostKey::Left, false, false, {0, 0x4B}},
      {HostKey::Right, false, false, {0, 0x4D}},
      {HostKey::End, false, false, {0, 0x4F}},
      {HostKey::Down, false, false, {0, 0x50}},
      {HostKey::PageDown, false, false, {0, 0x51}},
      {HostKey::Insert, false, false, {0, 0x52}},
      {HostKey::Delete, true, false, {0, 0x53}},
      {HostKey::F1, false, false, {0, 0x3B}},
      {HostKey::F10, false, false, {0, 0x44}},
      {HostKey::F1, true, false, {0, 0x54}},
      // Shift with the cursor keys: the digit of that keypad key.
      {HostKey::Up, true, false, {'8'}},
      {HostKey::Down, true, false, {'2'}},
      {HostKey::Left, true, false, {'4'}},
      {HostKey::Right, true, false, {'6'}},
      {HostKey::Home, true, false, {'7'}},
      {HostKey::End, true, false, {'1'}},
      {HostKey::PageUp, true, false, {'9'}},
      {HostKey::PageDown, true, false, {'3'}},
      // The keypad: digits with Num Lock or Shift, else the cursor functions.
      {HostKey::Keypad7, false, true, {'7'}},
      {HostKey::Keypad0, true, false, {'0'}},
      {HostKey::Keypad5, false, true, {'5'}},
      {HostKey::Keypad5, false, false, {}},
      {HostKey::Keypad7, false, false, {0, 0x47}},
      {HostKey::Keypad8, false, false, {0, 0x48}},
      {HostKey::Keypad9, false, false, {0, 0x49}},
      {HostKey::Keypad4, false, false, {0, 0x4B}},
      {HostKey::Keypad6, false, false, {0, 0x4D}},
      {HostKey::Keypad1, false, false, {0, 0x4F}},
      {HostKey::Keypad2, false, false, {0, 0x50}},
      {HostKey::Keypad3, false, false, {0, 0x51}},
      {HostKey::Keypad0, false, false, {0, 0x52}},
      {HostKey::None, true, true, {}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(kbd::TranslateKey(c.key, c.shift, c.num_lock), c.want)
        << "key " << static_cast<int>(c.key) << " shift " << c.shift << " num lock " << c.num_lock;
  }
}

TEST(KeyboardTest, BufferIsFirstInFirstOut) {
  kbd::ResetBuffer();
  EXPECT_FALSE(kbd::KeyPressed());
  kbd::PushKey(HostKey::Up, false, false);
  kbd::PushChar('a');
  kbd::PushChar(0);  // not a character: ignored
  Bytes got;
  while (kbd::KeyPressed()) got.push_back(kbd::ReadKey());
  // Up contributes the 0 and 0x48. Had the pushed 0 been stored, a fourth byte would stand at the
  // end.
  EXPECT_EQ(got, (Bytes{0, 0x48, 'a'}));
}

// With one place left, Down's pair 0, 0x50 must be dropped as a whole. If only its 0 went in, a
// reader would take the next character for a scan code. The 'y' then fills the last place and the
// 'z' is lost.
TEST(KeyboardTest, FullBufferDropsAWholeExtendedKey) {
  kbd::ResetBuffer();
  for (int i = 0; i < kbd::kBufferSize - 1; ++i) kbd::PushChar('x');
  kbd::PushKey(HostKey::Down, false, false);  // two characters, one place left
  kbd::PushChar('y');
  kbd::PushChar('z');  // full
  EXPECT_EQ(kbd::BufferedCount(), kbd::kBufferSize);
  // Reading off the 'x' filler brings up the last place. Finding 'y' there shows that no half of
  // Down was kept.
  for (int i = 0; i < kbd::kBufferSize - 1; ++i) kbd::ReadKey();
  EXPECT_EQ(kbd::ReadKey(), 'y');
  EXPECT_FALSE(kbd::KeyPressed());
}

// A player's burst of typing and a script's long "type" line both arrive
// whole: 263 digits (past the PC's 256) and a flood of 100,000 keys.
TEST(KeyboardTest, TypingAheadLosesNothing) {
  for (int count : {263, 100000}) {
    std::string digits;
    // The digits cycle from 0 to 9, so a key lost in the middle shifts the rest and shows up as a
    // mismatch, and the Enter would come too early.
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + i % 10);
    ASSERT_TRUE(headless::LoadScript("type " + digits + "\nkey Enter\n"));
    plat::StartRun(plat::RunSettings{});
    std::string got;
    for (int i = 0; i < count; ++i) got += static_cast<char>(kbd::ReadKey());
    EXPECT_EQ(got, digits) << count << " keys";
    EXPECT_EQ(kbd::ReadKey(), 13) << "the Enter after " << count << " keys";
    plat::FinishRun();
  }
}

// The script holds Esc back until 40 ms of virtual time, so the buffer starts empty and ReadKey
// has to let the clock run on instead of returning without a key.
TEST(KeyboardTest, ReadKeyWaitsForTheNextKey) {
  ASSERT_TRUE(headless::LoadScript("wait 40\nkey Esc\n"));
  plat::StartRun(plat::RunSettings{});
  EXPECT_EQ(kbd::ReadKey(), 27);
  EXPECT_GE(headless::VirtualNowMs(), 40);
  plat::FinishRun();
}

}  // namespace
