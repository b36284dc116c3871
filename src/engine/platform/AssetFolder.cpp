/*
 * Decides which folder the game data is read from. Find tries the candidates and records each in
 * the Lookup, Holds judges them, and Current keeps the answer in the engine context until Use or
 * Reset changes it.
 */
#include "engine/platform/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/scene/EngineContext.h"

#ifndef FROSTWAKE_SOURCE_DATA_DIR
// A relative default, so it depends on the working directory.
#define FROSTWAKE_SOURCE_DATA_DIR "data"
#endif
#ifndef FROSTWAKE_INSTALLED_DATA_DIR
#define FROSTWAKE_INSTALLED_DATA_DIR "../share/frostwake"
#endif

namespace fw {

struct AssetFolderState {
  // No value means not looked for yet; an empty string means looked for and not found, so Current
  // does not repeat a failed search.
  std::optional<std::string> inUse;
};

namespace {

namespace fs = std::filesystem;

std::optional<std::string>& InUse() { return EngineContext::Of(&EngineContext::assetFolder).inUse; }

bool ReadableFolder(const fs::path& inFolder) {
  std::error_code ec;
  if (!fs::is_directory(inFolder, ec)) return false;
  // Opening the listing tests read permission, which is_directory does not.
  fs::directory_iterator it(inFolder, ec);
  return !ec;
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string AssetFolder::Lookup::FailureMessage() const {
  std::string line = "no game data (a folder holding tracks/) found; looked in ";
  for (size_t i = 0; i < tried.size(); ++i) line += (i ? ", " : "") + tried[i];
  return line;
}

bool AssetFolder::Holds(const std::string& inFolder) {
  return !inFolder.empty() && ReadableFolder(inFolder) && ReadableFolder(fs::path(inFolder) / "tracks");
}

std::string AssetFolder::SourceTreeFolder() { return FROSTWAKE_SOURCE_DATA_DIR; }

std::string AssetFolder::InstalledFolder() {
  std::string program = ProgramFolder();
  if (program.empty()) return {};
  // A program in /usr/bin with the default gives /usr/share/frostwake. The ".." is resolved in the
  // text alone, without touching the disk.
  return (fs::path(program) / FROSTWAKE_INSTALLED_DATA_DIR).lexically_normal().string();
}

AssetFolder::Lookup AssetFolder::Find(const std::string& inExplicit) {
  Lookup lookup;
  // Tries a single folder and ends the search there, found or not.
  auto only = [&lookup](const std::string& folder, const char* from) {
    lookup.tried.push_back(folder + " (" + from + ")");
    if (Holds(folder)) lookup.folder = folder;
    return lookup;
  };
  if (!inExplicit.empty()) return only(inExplicit, "--assets");
  // A variable that is set but empty counts as not given.
  if (const char* env = std::getenv(kEnvironment); env && *env) return only(env, kEnvironment);

  for (auto [folder, from] :
       {std::pair{InstalledFolder(), "installed"}, std::pair{SourceTreeFolder(), "source tree"}}) {
    // InstalledFolder is empty when the program's own path cannot be read; it is then left out of
    // tried.
    if (folder.empty()) continue;
    lookup.tried.push_back(folder + " (" + from + ")");
    if (Holds(folder)) {
      lookup.folder = folder;
      break;
    }
  }
  return lookup;
}

const std::string& AssetFolder::Current() {
  if (!InUse()) InUse() = Find("").folder;
  return *InUse();
}

void AssetFolder::Use(std::string inFolder) { InUse() = std::move(inFolder); }
void AssetFolder::Reset() { InUse().reset(); }

}  // namespace fw
