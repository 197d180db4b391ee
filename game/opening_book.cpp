// The expert's opening books: where each comes from (built in, or fetched
// by the page), the check that one is whole, and the look-up of a position.
#include <algorithm>

#include "game/solver.h"

uint64_t BookKey(CodeSpace space, const ScoredRow* rows, int row_count) {
  // A fixed mix of every number of the position, the same on every machine.
  uint64_t key = 0x243f6a8885a308d3ull ^ static_cast<uint64_t>(space.holes * 16 + space.colors);
  auto mix = [&key](uint64_t v) {
    key = (key ^ v) * 0x9e3779b97f4a7c15ull;
    key ^= key >> 31;
  };
  for (int r = 0; r < row_count; ++r) {
    mix(static_cast<uint64_t>(static_cast<uint32_t>(rows[r].guess)));
    mix(static_cast<uint64_t>(static_cast<uint16_t>(rows[r].score)) | 0x10000u);
  }
  mix(static_cast<uint64_t>(row_count));
  return key;
}

namespace {

struct LoadedBook {
  const uint8_t* bytes = nullptr;
  std::size_t count = 0;
  bool checked = false;
};
LoadedBook Books[2][3];

constexpr std::size_t kBookHeader = 12, kBookEntry = 10;

uint64_t ReadBytes(const uint8_t* at, int count) {
  uint64_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = v << 8 | at[i];
  return v;
}

LoadedBook& BookOf(CodeSpace space) {
  LoadedBook& book = Books[space.holes - 4][space.colors - 6];
  if (!book.checked) {
    const int which = (space.holes - 4) * 3 + space.colors - 6;
    UseOpeningBook(space, BuiltInOpeningBooks[which], BuiltInOpeningBookSizes[which]);
  }
  return book;
}

int FindInBook(CodeSpace space, uint64_t key) {
  const LoadedBook& book = BookOf(space);
  std::size_t low = 0, high = book.count;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const uint8_t* entry = book.bytes + kBookHeader + mid * kBookEntry;
    const uint64_t at = ReadBytes(entry, 8);
    if (at == key) return static_cast<int>(ReadBytes(entry + 8, 2));
    if (at < key)
      low = mid + 1;
    else
      high = mid;
  }
  return -1;
}

}  // namespace

bool UseOpeningBook(CodeSpace space, const uint8_t* bytes, std::size_t size) {
  LoadedBook& book = Books[space.holes - 4][space.colors - 6];
  book = LoadedBook{};
  book.checked = true;
  const char magic[9] = {
      'C',  'F', 'B', ' ', static_cast<char>('0' + space.holes), 'x', static_cast<char>('0' + space.colors),
      '\n', 0};
  if (bytes == nullptr || size < kBookHeader || !std::equal(magic, magic + 8, bytes)) return false;
  const auto count = static_cast<std::size_t>(ReadBytes(bytes + 8, 4));
  if (size != kBookHeader + count * kBookEntry) return false;
  // Keys in strictly rising order, or the search above could miss one.
  for (std::size_t i = 1; i < count; ++i)
    if (ReadBytes(bytes + kBookHeader + (i - 1) * kBookEntry, 8) >=
        ReadBytes(bytes + kBookHeader + i * kBookEntry, 8))
      return false;
  book.bytes = bytes;
  book.count = count;
  return true;
}

int OpeningBookSize(CodeSpace space) { return static_cast<int>(BookOf(space).count); }

int BookGuess(CodeSpace space, const ScoredRow* rows, int row_count) {
  for (int r = 0; r < row_count; ++r)
    if (rows[r].guess < 0) return -1;
  const int guess = FindInBook(space, BookKey(space, rows, row_count));
  // A guess past the setting's codes is no code: a damaged book.
  int codes = 1;
  for (int h = 0; h < space.holes; ++h) codes *= space.colors;
  return guess < codes ? guess : -1;
}
