#pragma once
// The loop a scene plays. When the scene starts, the run's one music player is made if there is none
// yet and turns to this loop; the same loop already playing goes on where it is, so the menus share one
// unbroken tune. A headless run has no device to hear it: nothing is made or played. Nor while the
// game's sounds are muted.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class SceneMusic : public fw::Component {
 public:
  // A resource path of a music clip.
  std::string mClipPath;

  // An object in the scene being built that plays the loop at inClipPath; none in a headless run.
  static SceneMusic* Add(const std::string& inClipPath);

  void Start() override;
};

}  // namespace frostwake
