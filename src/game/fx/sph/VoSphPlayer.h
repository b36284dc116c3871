#pragma once
// Plays a baked spray sequence: every kFrameTime seconds it loads the next "Bake" + N file of its
// folder, looping to frame 0 when the next one does not exist. The positions are in the object's
// XY plane (z 0).
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoSphPlayer : public fw::Component {
 public:
  static constexpr float kFrameTime = 0.1f;  // 10 frames a second

  bool mIsPlaying = false;
  // Folder of the bake files, below the asset folder.
  std::string mDir = "/Bake/";
  float mT = 0;
  int mBakeIndex = 0;
  std::vector<fw::Vector3> mParticlePositions;

  void Update() override;
  // Loads the frame mBakeIndex (or frame 0 past the end) and moves on by one.
  void Step();
  // Frames loaded so far; a new frame is what a drawing follows.
  int framesShown() const { return mFramesShown; }
  // Baked frames are kept once read; a bake that writes them again drops what was kept.
  static void ForgetBakedFrames();

 private:
  int mFramesShown = 0;
};

}  // namespace frostwake
