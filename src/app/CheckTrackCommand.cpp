#include "app/CheckTrackCommand.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "content/tracks/TrackCheck.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace frostwake {

int CheckTrackFile(const std::string& inPath) {
  // A scratch world to build the track in, as a race would; nothing is drawn or kept.
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::PhysicsWorld physics;
  const TrackCheck check = TrackCheck::Run(inPath, kMaxLaps);
  fw::World::SetCurrent(nullptr);
  std::fputs(check.Text(inPath).c_str(), stdout);
  return check.ok ? 0 : 1;
}

}  // namespace frostwake
