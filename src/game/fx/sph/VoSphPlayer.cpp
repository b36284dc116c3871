#include "game/fx/sph/VoSphPlayer.h"

#include <algorithm>

#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "game/fx/sph/VoSphFiles.h"
#include "game/persistence/VoFile.h"

namespace frostwake {
using fw::Vector2;
using fw::Vector3;
void VoSphPlayer::Update() {
  if (!mIsPlaying) return;
  // The time past a frame carries over: dropping it would play slower than 10 frames a second,
  // by how much depending on the display's frame rate. A long stall skips ahead, it does not burst.
  mT += fw::Time::deltaTime();
  if (mT >= kFrameTime) {
    mT = std::min(mT - kFrameTime, kFrameTime);
    Step();
  }
}

void VoSphPlayer::Step() {
  const std::string dir = VoSphFiles::Folder(mDir);
  std::string text = VoFile::LoadTextFile(dir, "Bake" + std::to_string(mBakeIndex));
  if (text.empty() && mBakeIndex != 0) {
    mBakeIndex = 0;
    text = VoFile::LoadTextFile(dir, "Bake0");
  }
  // Without a first frame there is nothing to loop over: stop rather than look again every tenth.
  if (text.empty()) {
    fw::LogError("VoSphPlayer: no baked frames in " + dir);
    mIsPlaying = false;
    return;
  }
  std::vector<Vector2> positions;
  std::string error;
  if (!VoSphFiles::DecodeFrame(text, positions, error)) {
    fw::LogError("VoSphPlayer: " + dir + "Bake" + std::to_string(mBakeIndex) + ": " + error);
    mIsPlaying = false;
    return;
  }
  if (positions.size() != mParticlePositions.size()) mParticlePositions.assign(positions.size(), Vector3{});
  for (size_t i = 0; i < positions.size(); ++i) mParticlePositions[i] = {positions[i].x, positions[i].y, 0.0f};
  ++mBakeIndex;
  ++mFramesShown;
}

}  // namespace frostwake
