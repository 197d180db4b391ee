// codeferret-headless: runs the program on a virtual clock with its input
// read from a script. See docs/headless.md.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/program.h"

namespace {

constexpr const char* kUsage =
    "usage: codeferret-headless [--seed N] [--keyboard] [--no-mouse] [--adapter NAME]\n"
    "                           [--missing-font NAME] [--cwd DIR] SCRIPT\n"
    "  SCRIPT is a file, or - for standard input; see docs/headless.md\n";

struct AdapterName {
  const char* name;
  int16_t driver;
};
constexpr AdapterName kAdapters[] = {
    {"CGA", gfx::CGA},           {"MCGA", gfx::MCGA},       {"EGA", gfx::EGA},
    {"EGA64", gfx::EGA64},       {"EGAMono", gfx::EGAMono}, {"IBM8514", gfx::IBM8514},
    {"HercMono", gfx::HercMono}, {"ATT400", gfx::ATT400},   {"VGA", gfx::VGA},
    {"PC3270", gfx::PC3270},
};
constexpr const char* kFonts[] = {"Gothic", "SansSerif", "Small", "EGA/VGA"};

int Refuse(const std::string& message) {
  std::cerr << "codeferret-headless: " << message << "\n" << kUsage;
  return headless::kExitBadScript;
}

bool ReadScript(const std::string& path, std::string& text) {
  std::ostringstream all;
  if (path == "-") {
    all << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    all << in.rdbuf();
  }
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plat::RunSettings settings;
  std::string script_path, run_dir;
  bool have_script = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--keyboard") {
      // Any argument at all makes the program choose the keyboard.
      settings.args = {"k"};
    } else if (arg == "--no-mouse") {
      settings.mouse_installed = false;
    } else if (arg == "--seed" && has_value) {
      std::string value = argv[++i];
      char* end = nullptr;
      unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
      if (value.empty() || *end || value[0] == '-' || seed > UINT32_MAX)
        return Refuse("--seed takes a whole number 0..4294967295");
      settings.has_seed = true;
      settings.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--adapter" && has_value) {
      std::string value = argv[++i];
      bool found = false;
      for (const AdapterName& a : kAdapters) {
        if (value == a.name) {
          settings.adapter = a.driver;
          found = true;
        }
      }
      if (!found) return Refuse("unknown adapter '" + value + "'");
    } else if (arg == "--missing-font" && has_value) {
      std::string value = argv[++i];
      bool found = false;
      for (const char* f : kFonts) found = found || value == f;
      if (!found) return Refuse("unknown font '" + value + "' (Gothic, SansSerif, Small or EGA/VGA)");
      settings.missing_font = value;
    } else if (arg == "--cwd" && has_value) {
      run_dir = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!have_script && (arg == "-" || arg.empty() || arg[0] != '-')) {
      script_path = arg;
      have_script = true;
    } else {
      return Refuse("bad argument '" + arg + "'");
    }
  }
  if (!have_script) return Refuse("no script given");

  std::string source;
  if (!ReadScript(script_path, source)) return Refuse("cannot read script " + script_path);
  headless::ScriptError error;
  if (!headless::LoadScript(source, &error)) {
    std::cerr << script_path << ":" << error.line << ": " << error.message << "\n";
    return headless::kExitBadScript;
  }

  // Shots and logs land where the runner was started, wherever the program runs.
  headless::SetOutputDir(std::filesystem::current_path().string());
  if (!run_dir.empty() && chdir(run_dir.c_str()) != 0)
    return Refuse("cannot change to directory " + run_dir + ": " + std::strerror(errno));

  return plat::RunProgram(settings);
}
