#pragma once
// The short loading scene between the menus and a track: frees memory, then opens the track.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class Loader : public fw::Component {
 public:
  // The scene to open: a copy of the race to run's track, written at the hand-over.
  static inline std::string sTrackName;

  // Remembers the track and opens the loading scene.
  static void LoadTrack(const std::string& inTrackName);

  void Start() override;

 private:
  fw::Routine LoadRoutine();
};

}  // namespace frostwake
