/*
 * Turns calendar days into seeds and back, and reads and prints them as text. A seed packs year,
 * month and day into decimal places, so SeedOf and DateOfSeed undo each other for a date ParseDate
 * accepts. DateOfSeed and TextOf check nothing; ParseDate is where a day that does not exist is
 * turned away.
 */
#include "platform/recording/daily.h"

#include <cstdio>
#include <ctime>

namespace daily {
namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
  Date date;
  // The length is settled first, so the fixed positions read here and in ReadDigits stay inside
  // text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!ReadDigits(text, 0, 4, date.year) || !ReadDigits(text, 5, 2, date.month) ||
      !ReadDigits(text, 8, 2, date.day))
    return std::nullopt;
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysIn(date.year, date.month))
    return std::nullopt;
  return date;
}

uint32_t SeedOf(const Date& date) {
  return static_cast<uint32_t>(date.year * 10000 + date.month * 100 + date.day);
}

// Days since 1970-01-01 to a civil date, by eras of 400 years (146097 days).
Date DateOfUnixSeconds(int64_t seconds) {
  // Rounds down for times before 1970 too: -1 second gives day -1, where plain division would give
  // 0.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  // Counts from 1 March of year 0, so that a leap day falls last in its year.
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Second 0 has doy 306 and mp 10: January, which belongs to the
  // next civil year, hence the 1 added below.
  int64_t mp = (5 * doy + 2) / 153;
  Date date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

Date DateOfSeed(uint32_t seed) {
  Date date;
  date.year = static_cast<int>(seed / 10000);
  date.month = static_cast<int>(seed / 100 % 100);
  date.day = static_cast<int>(seed % 100);
  return date;
}

std::string TextOf(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
  return text;
}

Date TodayLocal() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return DateOfUnixSeconds(now);
  Date date;
  date.year = local.tm_year + 1900;
  date.month = local.tm_mon + 1;
  date.day = local.tm_mday;
  return date;
}

}  // namespace daily
