// Run-time services: the random generator, the command line, standard
// output, the exit, and the image buffers' memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace rtl {

// Whole number 0..n-1 (0 when n <= 0) from the one generator.
int Random(int n);
void Randomize();  // from the clock, or from the setting CODEFERRET_SEED
uint32_t RandSeed();
void SetRandSeed(uint32_t seed);

int ParamCount();

void WriteLn(const std::string& line);  // standard output
// Where WriteLn writes (nullptr: standard output again); for tests.
void SetOutput(std::ostream* out);

// Ends the program: unwinds to the entry, which returns the code.
[[noreturn]] void Halt(int exit_code);
// A run-time error (e.g. 2, file not found): reported, then Halt(code).
[[noreturn]] void RunError(int code);
// A run-time input/output error worded for the player (what file, where,
// why): reported on standard error and, in the window, in a message box;
// then Halt(code), code being the operating system's error code.
[[noreturn]] void IoError(int code, const std::string& report);
// An errno value as the number players and scripts know for it, the same on
// every system the game is built for (2: no such file); a C library that
// numbers its errors otherwise (the browser's) is mapped back. IoError exits
// with this number.
int ErrorNumber(int errno_value);
// The report RunError writes, e.g. "Runtime error 002 at 0000:0000.".
std::string RunErrorText(int code);

// Zeroed memory that lives until the program run ends. Running out is
// run-time error 203, as a full heap is.
void* GetMem(std::size_t bytes);

}  // namespace rtl
