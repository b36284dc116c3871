/*
 * Runs one input through a reader and, if it is accepted, uses the result further and checks a
 * property of it; a refused input just ends the run. The runs follow each other in one process, so
 * state that outlives a call, such as the current world, the track list and the settings store, is
 * reset by the run that touched it.
 */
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

// RunPrefs deletes everything in this folder, so it must hold nothing else.
std::string sScratch;

// The abort raises SIGABRT, whose handler in the fuzz loop saves the current input. As this never
// returns, callers may dereference a value right after checking it.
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
    // The inner scope ends the physics world after the objects are destroyed and while the world
    // is still current.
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
  const std::optional<std::string> first = VoFileJSON::JSONEncode(value);
  if (!first) return;
  // The reader keeps a \u escape as "&#x....;" text (the format of the files it reads), so a control
  // character changes on its first trip; from then on what is written must read back the same.
  const std::optional<std::string> text = VoFileJSON::JSONEncode(VoFileJSON::JSONDecode(std::string_view(*first)));
  // Asks about the decode nested in the statement above, before the next decode replaces the
  // answer.
  if (!VoFileJSON::LastDecodeSuccessful()) Broken("written JSON does not read back");
  if (!text) Broken("JSON that was written once cannot be written again");
  const frostwake::JsonValue again = VoFileJSON::JSONDecode(std::string_view(*text));
  if (!VoFileJSON::LastDecodeSuccessful()) Broken("written JSON does not read back");
  // Comparing the optionals also catches a failed encode, because text is known to hold a value
  // here.
  if (const std::optional<std::string> second = VoFileJSON::JSONEncode(again); second != text) {
    const std::string& a = *text;
    const std::string b = second.value_or("(nothing)");
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // Shows 80 bytes around the first difference: at 100 gives bytes 60 to 139, at 12 starts from
    // 0. The start never passes the end of either string, so substr cannot throw.
    const size_t from = at < 40 ? 0 : at - 40;
    std::fprintf(stderr, "fuzz: first written: ...%s...\nfuzz: read back as:  ...%s...\n", a.substr(from, 80).c_str(),
                 b.substr(from, 80).c_str());
    Broken("written JSON reads back as something else");
  }
}

void RunPrefs(const std::string& inInput) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sScratch, ec)) fs::remove_all(entry.path(), ec);
  {
    // The block closes the stream, so the bytes are on file before Open reads them.
    std::ofstream out(fs::path(sScratch) / "prefs", std::ios::binary);
    out.write(inInput.data(), static_cast<std::streamsize>(inInput.size()));
  }
  fw::Prefs::Reset();
  if (!fw::Prefs::Open(sScratch)) return;  // refused as a whole: the game starts from defaults
  fw::Prefs::SetInt("FuzzRuns", fw::Prefs::GetInt("FuzzRuns") + 1);
  const std::string before = fw::Prefs::Serialize();
  if (!fw::Prefs::Save()) Broken("a store that read does not save");
  // Dropping the store from memory makes the comparison below test what was saved.
  fw::Prefs::Reset();
  if (!fw::Prefs::Open(sScratch)) Broken("a saved store does not read back");
  if (fw::Prefs::Serialize() != before) Broken("a saved store reads back as something else");
  fw::Prefs::Reset();
}

}  // namespace fuzz
