#pragma once
// The readers of outside input, each wrapped to take one input and check what must hold for it. A
// property that fails prints what broke and aborts, so the loop counts it as a crash.
#include <string>
#include <string_view>

namespace fuzz {

struct Target {
  const char* name;
  void (*run)(const std::string& inInput);
};

// The track file reader; a file it accepts is also built into a world.
void RunTrackFile(const std::string& inInput);
// The game's JSON reader; what it decodes and can write again must decode again.
void RunJson(const std::string& inInput);
// The settings store, read from a file in a scratch folder; what it reads must save and read back
// the same.
void RunPrefs(const std::string& inInput);

// The scratch folder the store target writes in; set before the first run.
void SetScratchFolder(std::string inFolder);

inline constexpr Target kTargets[] = {{"track", RunTrackFile}, {"json", RunJson}, {"prefs", RunPrefs}};

}  // namespace fuzz
