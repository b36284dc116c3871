/*
 * Reads and writes whole text files below one asset folder. Both LoadTextFile and SaveTextFile
 * pass their names through Resolve first and touch the disk only when it returns a path. The
 * folder is one static string, so SetAssetFolder affects the calls that come after it.
 */
#include "game/persistence/VoFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/scene/Log.h"

#ifndef FROSTWAKE_SOURCE_DATA_DIR
#define FROSTWAKE_SOURCE_DATA_DIR "data"
#endif

namespace frostwake {
namespace {

namespace fs = std::filesystem;

std::string& Folder() {
  static std::string folder = FROSTWAKE_SOURCE_DATA_DIR;
  return folder;
}

// The file's path, or nothing when the name would reach outside the asset folder.
std::optional<fs::path> Resolve(std::string_view dir, std::string_view name, const char* what) {
  // Joined with no separator, which is why the directory must end with "/".
  const std::string relative = std::string(dir) + std::string(name);
  fs::path rel(relative);
  // The root tests matter because joining a rooted path with / can discard the asset folder; on
  // Windows "C:x" has a root name without being absolute.
  bool bad = relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory();
  // Compared part by part, so a name such as "a..b" is still accepted.
  for (const fs::path& part : rel)
    if (part == "..") bad = true;
  if (bad) {
    fw::LogError(std::string("VoFile: ") + what + ": refusing \"" + relative +
                 "\": it is not a name below the asset folder");
    return std::nullopt;
  }
  return fs::path(Folder()) / rel;
}

}  // namespace

const std::string& VoFile::assetFolder() { return Folder(); }
void VoFile::SetAssetFolder(std::string inFolder) { Folder() = std::move(inFolder); }

std::string VoFile::LoadTextFile(std::string_view inAssetDir, std::string_view inName) {
  auto path = Resolve(inAssetDir, inName, "LoadTextFile");
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {};
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool VoFile::SaveTextFile(std::string_view inAssetDir, std::string_view inName, std::string_view inText,
                          bool inIsOverwrite) {
  auto path = Resolve(inAssetDir, inName, "SaveTextFile");
  if (!path) return false;
  std::error_code ec;
  if (fs::exists(*path, ec) && !inIsOverwrite) return false;
  // An error here is not checked; a folder that could not be made shows up as a failed write
  // below.
  fs::create_directories(path->parent_path(), ec);
  // Never half a file, even after a crash: the same atomic save the settings store uses.
  std::string error;
  if (!fw::WriteFileAtomically(path->string(), inText, &error)) {
    fw::LogError("VoFile: SaveTextFile: " + error);
    return false;
  }
  return true;
}

}  // namespace frostwake
