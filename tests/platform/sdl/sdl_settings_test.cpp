// The window's settings from the environment: valid forms taken as given,
// anything else named on standard error with what is used instead.
#include "platform/sdl/sdl_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SdlSettings, ScaleTakesWholeNumbersFromOneToSixteen) {
  struct Case {
    const char* text;
    int want;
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
    if (*c.complaint == 0) {
      EXPECT_EQ(got.complaint, "");
    } else {
      EXPECT_NE(got.complaint.find(c.complaint), std::string::npos) << got.complaint;
    }
  }
}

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
  const Case cases[] = {
      {nullptr, -1, false},     {"", -1, false},
      {"0", 0, false},          {"4294967295", 4294967295ll, false},
      {"4294967296", -1, true}, {"-1", -1, true},
      {"abc", -1, true},        {"12abc", -1, true},
      {" 7", -1, true},         {"99999999999999999999", -1, true},
  };
  for (const Case& c : cases) {
    sdlset::SeedChoice got = sdlset::ParseSeed(c.text);
    std::string shown = c.text ? c.text : "(unset)";
    EXPECT_EQ(got.value, c.value) << shown;
    EXPECT_EQ(!got.complaint.empty(), c.complains) << shown << ": " << got.complaint;
    if (c.complains) {
      EXPECT_NE(got.complaint.find("seeding from the clock"), std::string::npos) << got.complaint;
    }
  }
}

TEST(SdlSettings, BadValuesAreQuotedShortAndEscaped) {
  std::string huge(10'000'000, '7');
  sdlset::Choice got = sdlset::ParseScale(huge.c_str(), 1);
  EXPECT_LT(got.complaint.size(), 200u);
  EXPECT_NE(got.complaint.find("7777\"..."), std::string::npos);
  EXPECT_EQ(sdlset::Quote("a\x1b[2Jb\n\"\\"), "\"a\\x1b[2Jb\\x0a\\x22\\x5c\"");
  EXPECT_EQ(sdlset::Quote("\xc3\xa9"), "\"\\xc3\\xa9\"");
}

TEST(SdlSettings, NoDisplaySaysWhichDisplayWasTried) {
  EXPECT_EQ(sdlset::NoDisplayReport("", nullptr, nullptr), "no display (set DISPLAY or WAYLAND_DISPLAY)");
  EXPECT_EQ(sdlset::NoDisplayReport("No available video device", ":77", nullptr),
            "no display: cannot connect to the X server at DISPLAY=\":77\" (is it running, and may this user "
            "use it?); SDL says: No available video device");
  EXPECT_NE(sdlset::NoDisplayReport("", "", "wayland-9").find("WAYLAND_DISPLAY=\"wayland-9\""),
            std::string::npos);
}

}  // namespace
