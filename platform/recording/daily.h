// The daily code: one seed for each day (UTC), so that everyone who plays a
// day's first game with the same settings breaks the same code. The rule is
// the date written as a number: 2026-12-20 is seed 20261220.
#pragma once

#include <cstdint>
#include <optional>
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

// The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC.
Date DateOfUnixSeconds(int64_t seconds);

// Today's date, UTC, from the system clock.
Date TodayUtc();

}  // namespace daily
