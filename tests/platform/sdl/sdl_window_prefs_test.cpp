// The window's remembered settings: where the file is, what it may say, and
// that a file with anything it does not understand is not used at all.
#include <gtest/gtest.h>

#include <string>

#include "platform/backends/sdl/window_prefs.h"

namespace {

// The first argument is used only when it is an absolute path. Null, empty and relative values all
// fall back to the second argument plus /.config. When neither can be used the result is the empty
// string, not a relative path.
TEST(WindowPrefs, TheFileLivesInTheUsersConfigFolder) {
  EXPECT_EQ(prefs::PrefsPath("/x/cfg", "/home/a"), "/x/cfg/codeferret/window");
  EXPECT_EQ(prefs::PrefsPath(nullptr, "/home/a"), "/home/a/.config/codeferret/window");
  EXPECT_EQ(prefs::PrefsPath("", "/home/a"), "/home/a/.config/codeferret/window");
  EXPECT_EQ(prefs::PrefsPath("relative/cfg", "/home/a"), "/home/a/.config/codeferret/window");
  EXPECT_EQ(prefs::PrefsPath(nullptr, nullptr), "");
  EXPECT_EQ(prefs::PrefsPath(nullptr, ""), "");
}

TEST(WindowPrefs, WhatIsWrittenIsReadBack) {
  for (prefs::WindowPrefs p :
       {prefs::WindowPrefs{}, prefs::WindowPrefs{3, true, true, true},
        prefs::WindowPrefs{16, false, false, true}, prefs::WindowPrefs{0, false, false, false, true}}) {
    prefs::WindowPrefs back{7, false, true, false};
    std::string why;
    ASSERT_TRUE(prefs::ParsePrefs(prefs::FormatPrefs(p), back, why)) << why;
    EXPECT_EQ(back, p) << prefs::FormatPrefs(p);
  }
}

TEST(WindowPrefs, ReadsWhatAPersonMightWrite) {
  prefs::WindowPrefs got;
  std::string why;
  ASSERT_TRUE(prefs::ParsePrefs("# mine\n\n  scale=2 \r\nmarks = 1\nfit =fill", got, why)) << why;
  EXPECT_EQ(got, (prefs::WindowPrefs{2, false, true, true}));
  ASSERT_TRUE(prefs::ParsePrefs("", got, why));
  EXPECT_EQ(got, prefs::WindowPrefs{});
  EXPECT_FALSE(got.expert) << "the standard opponent unless the file says otherwise";
  ASSERT_TRUE(prefs::ParsePrefs("opponent = expert\n", got, why)) << why;
  EXPECT_TRUE(got.expert);
}

TEST(WindowPrefs, AnyLineNotUnderstoodLeavesTheFileUnused) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"scale = 0\n", "line 1: scale is fit or a whole number from 1 to 16, not \"0\""},
      {"scale = 17\n", "not \"17\""},
      {"scale =\n", "not \"\""},
      {"# ok\nmarks = yes\n", "line 2: marks is 0 or 1, not \"yes\""},
      {"full_screen = 2\n", "full_screen is 0 or 1"},
      {"fit = stretch\n", "fit is whole or fill, not \"stretch\""},
      {"zoom = 3\n", "no setting is called \"zoom\""},
      {"opponent = strong\n", "opponent is standard or expert, not \"strong\""},
      {"scale 2\n", "\"scale 2\" is not name = value"},
      {"marks = 1\n\x1b]0;title\a\n", "line 2: \"\\x1b]0;title\\x07\" is not name = value"},
  };
  for (const Case& c : cases) {
    prefs::WindowPrefs got{4, true, true, true};
    std::string why;
    EXPECT_FALSE(prefs::ParsePrefs(c.text, got, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(got, (prefs::WindowPrefs{4, true, true, true})) << "changed by a bad file: " << c.text;
  }
}

}  // namespace

// Two games at once: each writes the file as it is now with only its own
// player's changes on it.
TEST(WindowPrefs, OnlyThisGamesChangesGoOnTheFileAsItIsNow) {
  prefs::WindowPrefs start;  // both games read this
  prefs::WindowPrefs other = start;
  other.full_screen = true;  // F11 in the other game, already in the file
  prefs::WindowPrefs mine = start;
  prefs::ChangedPrefs changed;
  prefs::WindowPrefs before = mine;
  mine.marks = true;  // F2 here
  prefs::NoteChanges(before, mine, changed);
  prefs::WindowPrefs written = prefs::WithChanges(other, mine, changed);
  EXPECT_TRUE(written.full_screen) << "the other game's F11 stays";
  EXPECT_TRUE(written.marks) << "this game's F2 is kept";
  // A change made and then undone is still this player's last word.
  before = mine;
  mine.marks = false;
  prefs::NoteChanges(before, mine, changed);
  other.marks = true;
  EXPECT_FALSE(prefs::WithChanges(other, mine, changed).marks);
  EXPECT_EQ(prefs::WithChanges(other, mine, changed).scale, other.scale);
  other.expert = true;  // written into the file by the player meanwhile
  EXPECT_TRUE(prefs::WithChanges(other, mine, changed).expert);
}
