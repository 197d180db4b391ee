// Run-time services: the random generator, the command line, standard
// output, the exit, and the image buffers' memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl {

// Whole number 0..n-1 (0 when n <= 0) from the one generator.
int Random(int n);
void Randomize();  // from the clock, or from the setting CODEFERRET_SEED
uint32_t RandSeed();
void SetRandSeed(uint32_t seed);

int ParamCount();

void WriteLn(const std::string& line);  // standard output

// Ends the program: unwinds to the entry, which returns the code.
[[noreturn]] void Halt(int exit_code);
// A run-time error (e.g. 2, file not found): reported, then Halt(code).
[[noreturn]] void RunError(int code);

// Memory that lives until the program run ends.
void* GetMem(std::size_t bytes);

}  // namespace rtl
