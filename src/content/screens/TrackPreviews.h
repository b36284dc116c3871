#pragma once
// Top-down pictures of the six tracks for the pre-race screen, drawn from the track files: the
// surface shaded by height (higher pieces over lower ones), its edges and the lap line.
#include <memory>
#include <string>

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

}  // namespace frostwake::screens
