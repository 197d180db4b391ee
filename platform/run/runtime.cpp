#include "platform/run/runtime.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/recording/recorder.h"
#include "platform/run/announce.h"
#include "platform/run/program.h"
#include "platform/run/run_state.h"

namespace rtl {
namespace {

uint32_t g_rand_seed = 0;
// nullptr: standard output, through the C library's own stream. The page
// then needs none of the C++ library's console streams, whose making cost
// its first frame 3 ms.
std::ostream* g_out = nullptr;
std::vector<void*> g_blocks;

constexpr int kHeapOverflow = 203;

// The time of day packed as the DOS clock reports it: hours, minutes,
// seconds, hundredths, one byte each from the top.
uint32_t TimeOfDaySeed() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  uint32_t hundredths =
      static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() /
                            10) %
      100;
  return static_cast<uint32_t>(local.tm_hour) << 24 | static_cast<uint32_t>(local.tm_min) << 16 |
         static_cast<uint32_t>(local.tm_sec) << 8 | hundredths;
}

}  // namespace

int Random(int n) {
  g_rand_seed = g_rand_seed * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(g_rand_seed) * static_cast<uint32_t>(n)) >> 32);
}

void Randomize() {
  const plat::RunSettings& settings = plat::Settings();
  g_rand_seed = settings.has_seed ? settings.seed : TimeOfDaySeed();
  rec::NoteSeed(g_rand_seed);
  plat::Tell(plat::Told::Seed, std::to_string(g_rand_seed));
}

uint32_t RandSeed() { return g_rand_seed; }
void SetRandSeed(uint32_t seed) { g_rand_seed = seed; }

int ParamCount() { return static_cast<int>(plat::Settings().args.size()); }

void WriteLn(const std::string& line) {
  if (g_out == nullptr) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return;
  }
  *g_out << line << '\n';
  g_out->flush();
}

void SetOutput(std::ostream* out) { g_out = out; }

void Halt(int exit_code) { throw plat::HaltSignal{exit_code}; }

std::string RunErrorText(int code) {
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03d at 0000:0000.", code);
  return text;
}

void RunError(int code) {
  WriteLn(RunErrorText(code));
  Halt(code);
}

void IoError(int code, const std::string& report) {
  backend::ReportError(report);
  Halt(ErrorNumber(code));
}

int ErrorNumber(int errno_value) {
  // The errors a file can give, with the numbers of the PC's and Linux's C libraries.
  struct Known {
    int value, number;
  };
  static constexpr Known kKnown[] = {
      {ENOENT, 2},  {EIO, 5},     {EBADF, 9},   {EACCES, 13}, {EBUSY, 16},  {ENOTDIR, 20},      {EISDIR, 21},
      {EINVAL, 22}, {ENFILE, 23}, {EMFILE, 24}, {EFBIG, 27},  {ENOSPC, 28}, {ENAMETOOLONG, 36}, {ELOOP, 40},
  };
  for (const Known& k : kKnown)
    if (k.value == errno_value) return k.number;
  return errno_value;
}

void* GetMem(std::size_t bytes) {
  void* block = std::calloc(bytes > 0 ? bytes : 1, 1);
  if (block == nullptr) RunError(kHeapOverflow);
  g_blocks.push_back(block);
  return block;
}

}  // namespace rtl

namespace plat {

void ResetRunState() {
  rtl::SetRandSeed(0);
  rtl::SetOutput(nullptr);
}

void ReleaseRunMemory() {
  for (void* block : rtl::g_blocks) std::free(block);
  rtl::g_blocks.clear();
}

}  // namespace plat
