#pragma once
// Top-down pictures of the tracks for the pre-race and free race screens, drawn from the track files: the
// surface shaded by height (higher pieces over lower ones), its edges and the lap line.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace fw {
class GameObject;
class Texture2D;
}  // namespace fw

namespace frostwake::screens {

// The picture of one track scene; drawn once per run and kept. Null when the track cannot be read.
std::shared_ptr<fw::Texture2D> TrackPreviewTexture(const std::string& inScene);

// "Tracks" under inRoot with one hidden picture per track scene, "Tracks/<scene>", placed in the
// screen's right half. A picture is drawn when it is first shown.
fw::GameObject* AddTrackPreviews(fw::GameObject& inRoot);
// The same for the given scenes, each picture of inSize at inPosition from the screen's middle.
fw::GameObject* AddTrackPreviews(fw::GameObject& inRoot, const std::vector<std::string>& inScenes, fw::Vector2 inSize,
                                 fw::Vector2 inPosition);

}  // namespace frostwake::screens
