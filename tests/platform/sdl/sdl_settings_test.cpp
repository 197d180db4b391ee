// The window's settings from the environment: valid forms taken as given,
// anything else named on standard error with what is used instead.
#include "platform/backends/sdl/sdl_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The second argument of ParseScale is the scale to fall back on, 3 here. It comes back silently
// for an unset or empty variable, and with a complaint for bad text. Blanks around the number are
// accepted.
TEST(SdlSettings, ScaleTakesWholeNumbersFromOneToSixteen) {
  struct Case {
    const char* text;
    int want;
    // Matched as a substring, so a case can pin down just the part of the message that matters to
    // it. Twenty nines, too many for a 64-bit integer, must still be reported as out of range,
    // while "-1" counts as not a whole number.
    const char* complaint;  // a part of it, or "" for none
  } cases[] = {
      {nullptr, 3, ""},
      {"", 3, ""},
      {"1", 1, ""},
      {" 2 ", 2, ""},
      {"16", 16, ""},
      {"0", 3, "\"0\" is out of range (1 to 16); using scale 3 (the largest that fits the desktop)"},
      {"-1", 3, "\"-1\" is not a whole number from 1 to 16; using scale 3"},
      {"1000", 3, "\"1000\" is out of range"},
      {"99999999999999999999", 3, "is out of range"},
      {"abc", 3, "CODEFERRET_SCALE=\"abc\" is not a whole number from 1 to 16"},
      {"2abc", 3, "\"2abc\" is not a whole number"},
      {"2.5", 3, "is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    sdlset::Choice got = sdlset::ParseScale(c.text, 3);
    EXPECT_EQ(got.value, c.want);
    // An empty expectation needs its own equality check: find("") succeeds on any string, so the
    // search below would pass even if an unwanted complaint came back.
    if (*c.complaint == 0) {
      EXPECT_EQ(got.complaint, "");
    } else {
      EXPECT_NE(got.complaint.find(c.complaint), std::string::npos) << got.complaint;
    }
  }
}

// The value is the reverse of the text: it says whether the mouse is used, so "1" gives 0, while
// "0" and an unset variable give 1. Text that is neither keeps the mouse and complains.
TEST(SdlSettings, NoMouseIsOneOrZero) {
  EXPECT_EQ(sdlset::ParseNoMouse(nullptr).value, 1);
  EXPECT_EQ(sdlset::ParseNoMouse("0").value, 1);
  EXPECT_EQ(sdlset::ParseNoMouse("").complaint, "");
  sdlset::Choice one = sdlset::ParseNoMouse("1");
  EXPECT_EQ(one.value, 0);
  EXPECT_EQ(one.complaint, "");
  for (const char* text : {"yes", "true", "2", "on"}) {
    sdlset::Choice got = sdlset::ParseNoMouse(text);
    EXPECT_EQ(got.value, 1) << text;
    EXPECT_EQ(got.complaint,
              "CODEFERRET_NO_MOUSE=\"" + std::string(text) +
                  "\" is neither 1 (play without the mouse) nor 0 (with it); playing with the mouse");
  }
}

// A hostile value is quoted short and with its control bytes escaped, so a
// message cannot flood the terminal or drive it.
TEST(SdlSettings, SeedIsAWholeNumberOrTheClock) {
  struct Case {
    const char* text;
    long long value;  // -1: the clock
    bool complains;
  };
  // 4294967295 is 2^32 - 1, the largest seed taken; one more falls back to the clock. The typed
  // "-1" yields the same value as an unset variable, so only the complaint tells them apart.
  // Unlike the scale, a seed with a leading blank is refused.
  const Case cases[] = {
      {nullptr, -1, false},     {"", -1, false},
      {"0", 0, false},          {"4294967295", 4294967295ll, false},
      {"4294967296", -1, true}, {"-1", -1, true},
      {"abc", -1, true},        {"12abc", -1, true},
      {" 7", -1, true},         {"99999999999999999999", -1, true},
  };
  for (const Case& c : cases) {
    sdlset::SeedChoice got = sdlset::ParseSeed(c.text);
    // A std::string must not be built from a null pointer, so the unset case gets a word of its
    // own.
    std::string shown = c.text ? c.text : "(unset)";
    EXPECT_EQ(got.value, c.value) << shown;
    EXPECT_EQ(!got.complaint.empty(), c.complains) << shown << ": " << got.complaint;
    if (c.complains) {
      EXPECT_NE(got.complaint.find("seeding from the clock"), std::string::npos) << got.complaint;
    }
  }
}

TEST(SdlSettings, BadValuesAreQuotedShortAndEscaped) {
  // Of the ten million sevens 40 are quoted, which leaves the 9999960 that the message counts as
  // more bytes.
  std::string huge(10'000'000, '7');
  sdlset::Choice got = sdlset::ParseScale(huge.c_str(), 1);
  EXPECT_LT(got.complaint.size(), 200u);
  EXPECT_NE(got.complaint.find("7777\"... (9999960 more bytes)"), std::string::npos) << got.complaint;
  // The quote mark and the backslash are escaped as well as the control bytes, so a value cannot
  // seem to end its own quotation or imitate an escape.
  EXPECT_EQ(sdlset::Quote("a\x1b[2Jb\n\"\\"), "\"a\\x1b[2Jb\\x0a\\x22\\x5c\"");
  // Bytes above 0x7f are escaped one by one, so a two-byte UTF-8 letter comes out as two escapes.
  EXPECT_EQ(sdlset::Quote("\xc3\xa9"), "\"\\xc3\\xa9\"");
}

// The arguments are SDL's error, then DISPLAY, then WAYLAND_DISPLAY. An empty variable counts as
// unset: with DISPLAY empty, the report names the Wayland display.
TEST(SdlSettings, NoDisplaySaysWhichDisplayWasTried) {
  EXPECT_EQ(sdlset::NoDisplayReport("", nullptr, nullptr), "no display (set DISPLAY or WAYLAND_DISPLAY)");
  EXPECT_EQ(sdlset::NoDisplayReport("No available video device", ":77", nullptr),
            "no display: cannot connect to the X server at DISPLAY=\":77\" (is it running, and may this user "
            "use it?); SDL says: No available video device");
  EXPECT_NE(sdlset::NoDisplayReport("", "", "wayland-9").find("WAYLAND_DISPLAY=\"wayland-9\""),
            std::string::npos);
}

// A video driver asked for by SDL_VIDEODRIVER that fails: SDL's words first,
// then that driver, and no word of a display that was not tried.
TEST(SdlSettings, NoDisplayNamesTheVideoDriverAskedFor) {
  struct Case {
    const char *sdl_error, *display, *wayland, *driver;
    // The report must begin with starts, contain holds and nowhere contain lacks.
    std::string starts, holds, lacks;
  };
  // A named driver decides which display is discussed: asking for wayland with only DISPLAY set
  // reports the missing WAYLAND_DISPLAY and leaves ":0" out. In the last case SDL gives no error
  // text, so stock words fill its place, and the driver's raw escape byte must not reach the
  // message.
  const Case cases[] = {
      {"bogus not available", ":0", nullptr, "bogus", "no display: SDL says: bogus not available;",
       "SDL_VIDEODRIVER=\"bogus\"", "X server"},
      {"wayland not available", ":0", nullptr, "wayland", "no display: SDL says: wayland not available;",
       "WAYLAND_DISPLAY is not set", "DISPLAY=\":0\""},
      {"wayland not available", nullptr, "wayland-3", "wayland",
       "no display: SDL says: wayland not available;", "WAYLAND_DISPLAY=\"wayland-3\"", "X server"},
      {"x11 not available", ":77", nullptr, "x11", "no display: SDL says: x11 not available;",
       "at DISPLAY=\":77\"", "Wayland"},
      {"", ":0", nullptr, "\x1b]0;t\x07", "no display: SDL says: it shows nothing;",
       "SDL_VIDEODRIVER=\"\\x1b]0;t\\x07\"", "\x1b"},
  };
  for (const Case& c : cases) {
    std::string got = sdlset::NoDisplayReport(c.sdl_error, c.display, c.wayland, c.driver);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(got.rfind(c.starts, 0), 0u) << got;
    EXPECT_NE(got.find(c.holds), std::string::npos) << got;
    EXPECT_EQ(got.find(c.lacks), std::string::npos) << got;
  }
  EXPECT_EQ(sdlset::NoDisplayReport("x", ":77", nullptr, ""), sdlset::NoDisplayReport("x", ":77", nullptr))
      << "an empty SDL_VIDEODRIVER asks for nothing";
}

}  // namespace

namespace {

// CODEFERRET_SCALE=16 on a 1280 x 1024 desktop would open a 10240 x 7680 window.
TEST(SdlSettings, AScaleTheDesktopCannotHoldComesDownToTheLargestThatFits) {
  // The last argument is the scale to come down to. At 2 the window is 1280 x 960, exactly as wide
  // as the desktop, and that still counts as fitting.
  sdlset::Choice held = sdlset::FitScaleToDesktop(16, 1280, 1024, 2);
  EXPECT_EQ(held.value, 2);
  EXPECT_EQ(
      held.complaint,
      "CODEFERRET_SCALE=16 makes a window of 10240 x 7680, larger than the desktop's 1280 x 1024; using "
      "scale 2 (the largest that fits the desktop)");
  for (int fits : {1, 2}) {
    sdlset::Choice taken = sdlset::FitScaleToDesktop(fits, 1280, 1024, 2);
    EXPECT_EQ(taken.value, fits);
    EXPECT_EQ(taken.complaint, "");
  }
}

// A value of -1 means no choice was made, whether the text was absent or refused; only a refusal
// complains. The words are case-sensitive, so "Fill" is refused.
TEST(SdlSettings, FitIsWholeOrFillMarksOneOrZero) {
  struct Case {
    const char* text;
    int value;
    bool complains;
  } cases[] = {{nullptr, -1, false}, {"", -1, false},    {"whole", 0, false},
               {"fill", 1, false},   {"Fill", -1, true}, {"stretch\x1b[31m", -1, true}};
  for (const Case& c : cases) {
    sdlset::Choice got = sdlset::ParseFit(c.text);
    EXPECT_EQ(got.value, c.value) << (c.text ? c.text : "(unset)");
    EXPECT_EQ(!got.complaint.empty(), c.complains) << got.complaint;
  }
  EXPECT_EQ(
      sdlset::ParseFit("stretch\x1b").complaint,
      "CODEFERRET_FIT=\"stretch\\x1b\" is neither \"whole\" (the largest whole scale) nor \"fill\"; ignored");
  // Here, unlike with ParseNoMouse, the value follows the text, and unset is kept apart from "0"
  // as -1.
  EXPECT_EQ(sdlset::ParseMarks(nullptr).value, -1);
  EXPECT_EQ(sdlset::ParseMarks("").value, -1);
  EXPECT_EQ(sdlset::ParseMarks("1").value, 1);
  EXPECT_EQ(sdlset::ParseMarks("0").value, 0);
  EXPECT_EQ(sdlset::ParseMarks("yes").complaint,
            "CODEFERRET_MARKS=\"yes\" is neither 1 (marks on the pegs) nor 0 (none); ignored");
}

}  // namespace
