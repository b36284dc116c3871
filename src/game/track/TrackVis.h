#pragma once
// Lines the visible surface's texture up with the piece's racing line and repeats it at a fixed spacing
// along the piece. Works on the piece's children "Vis" (visible mesh) and "Col" (collision surface).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace frostwake {

class TrackLine;

class TrackVis : public fw::Component {
 public:
  int mTileDistance = 100;
  TrackLine* mTrackLine = nullptr;
  float mTile = 0.0f;
  std::vector<fw::Vector2> mStartUVs;  // the visible mesh's coordinates as first found, kept once

  // The authoring step: fit the coordinates, then count the repeats.
  void Save();
  void SetUVs();
  void SetTile();

  void Awake() override;

 private:
  // Sets the "_MainTex" scale of the "Vis" renderer's material to (1, mTile).
  void ApplyTile(bool inShared);
};

}  // namespace frostwake
