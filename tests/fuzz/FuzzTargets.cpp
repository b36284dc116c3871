#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/World.h"
#include "game/persistence/VoFileJSON.h"
#include "game/track/Track.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string sScratch;

[[noreturn]] void Broken(const char* inWhat) {
  std::fprintf(stderr, "fuzz: property broken: %s\n", inWhat);
  std::abort();
}

}  // namespace

void SetScratchFolder(std::string inFolder) { sScratch = std::move(inFolder); }

void RunTrackFile(const std::string& inInput) {
  frostwake::TrackData data;
  std::string fault;
  if (!frostwake::ReadTrackData(inInput, data, fault)) {
    if (fault.empty()) Broken("a refused track file gives no fault");
    return;
  }
  fw::World world;
  fw::World::SetCurrent(&world);
  {
    fw::PhysicsWorld physics;
    frostwake::TrackLoader::Build(data, "fuzz");
    world.DestroyAll();
  }
  fw::World::SetCurrent(nullptr);
  frostwake::Track::sTracks.reset();
}

void RunJson(const std::string& inInput) {
  using frostwake::VoFileJSON;
  const frostwake::JsonValue value = VoFileJSON::JSONDecode(std::string_view(inInput));
  if (!VoFileJSON::LastDecodeSuccessful()) return;
  const std::optional<std::string> text = VoFileJSON::JSONEncode(value);
  if (!text) return;
  const frostwake::JsonValue again = VoFileJSON::JSONDecode(std::string_view(*text));
  if (!VoFileJSON::LastDecodeSuccessful()) Broken("written JSON does not read back");
  if (VoFileJSON::JSONEncode(again) != text) Broken("written JSON reads back as something else");
}

void RunPrefs(const std::string& inInput) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sScratch, ec)) fs::remove_all(entry.path(), ec);
  {
    std::ofstream out(fs::path(sScratch) / "prefs", std::ios::binary);
    out.write(inInput.data(), static_cast<std::streamsize>(inInput.size()));
  }
  fw::Prefs::Reset();
  if (!fw::Prefs::Open(sScratch)) return;  // refused as a whole: the game starts from defaults
  fw::Prefs::SetInt("FuzzRuns", fw::Prefs::GetInt("FuzzRuns") + 1);
  const std::string before = fw::Prefs::Serialize();
  if (!fw::Prefs::Save()) Broken("a store that read does not save");
  fw::Prefs::Reset();
  if (!fw::Prefs::Open(sScratch)) Broken("a saved store does not read back");
  if (fw::Prefs::Serialize() != before) Broken("a saved store reads back as something else");
  fw::Prefs::Reset();
}

}  // namespace fuzz
