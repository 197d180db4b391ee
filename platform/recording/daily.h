// The daily code: one seed for each day, so that everyone who plays a day's
// first game with the same settings breaks the same code. The rule is the
// date written as a number: 2026-12-20 is seed 20261220. The day is the
// player's own calendar day (the window's and the page's local date); the
// run's first game draws its code from that seed afresh, whatever came
// before it (flow/game_setup.cpp), so the code is a function of the day and
// the settings (holes, colours) alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daily {

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// "YYYY-MM-DD", a day that exists (years 1..9999); nothing else.
std::optional<Date> ParseDate(std::string_view text);

uint32_t SeedOf(const Date& date);
// The date a seed of SeedOf stands for, and a date as "YYYY-MM-DD".
Date DateOfSeed(uint32_t seed);
std::string TextOf(const Date& date);

// The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC.
Date DateOfUnixSeconds(int64_t seconds);

// Today's date on the player's calendar: the system clock in the local
// time zone.
Date TodayLocal();

}  // namespace daily
