#include "game/fx/sph/VoSphPlayer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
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

namespace {

// A baked frame as read: its positions, or none when the file is missing or broken (with why).
struct BakedFrame {
  bool found = false;
  std::vector<Vector2> positions;
  std::string error;
};

// Baked frames are read and parsed once a run: every splash and wake plays the same few files over and over,
// and reading them in the frame would cost a file and a parse every tenth of a second.
std::map<std::string, BakedFrame>& BakedFrames() {
  static std::map<std::string, BakedFrame> frames;
  return frames;
}

const BakedFrame& LoadBakedFrame(const std::string& inDir, int inIndex) {
  const std::string name = "Bake" + std::to_string(inIndex);
  auto [it, isNew] = BakedFrames().try_emplace(VoFile::assetFolder() + "|" + inDir + name);
  if (isNew) {
    const std::string text = VoFile::LoadTextFile(inDir, name);
    it->second.found = !text.empty();
    if (it->second.found && !VoSphFiles::DecodeFrame(text, it->second.positions, it->second.error))
      it->second.positions.clear();
  }
  return it->second;
}

}  // namespace

void VoSphPlayer::ForgetBakedFrames() { BakedFrames().clear(); }

namespace {
// A fresh engine is a new run: it reads the files afresh.
const fw::EngineContext::ResetHook kForgetBakedFrames{[] { VoSphPlayer::ForgetBakedFrames(); }};
}  // namespace

void VoSphPlayer::Step() {
  const std::string dir = VoSphFiles::Folder(mDir);
  const BakedFrame* frame = &LoadBakedFrame(dir, mBakeIndex);
  if (!frame->found && mBakeIndex != 0) {
    mBakeIndex = 0;
    frame = &LoadBakedFrame(dir, 0);
  }
  // Without a first frame there is nothing to loop over: stop rather than look again every tenth.
  if (!frame->found) {
    fw::LogError("VoSphPlayer: no baked frames in " + dir);
    mIsPlaying = false;
    return;
  }
  if (!frame->error.empty()) {
    fw::LogError("VoSphPlayer: " + dir + "Bake" + std::to_string(mBakeIndex) + ": " + frame->error);
    mIsPlaying = false;
    return;
  }
  const std::vector<Vector2>& positions = frame->positions;
  if (positions.size() != mParticlePositions.size()) mParticlePositions.assign(positions.size(), Vector3{});
  for (size_t i = 0; i < positions.size(); ++i) mParticlePositions[i] = {positions[i].x, positions[i].y, 0.0f};
  ++mBakeIndex;
  ++mFramesShown;
}

}  // namespace frostwake
