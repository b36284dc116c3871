#pragma once
// A small animation player: states made of keyframed local positions and rotations of named children,
// sampled at a normalized time (0 = first key, 1 = last). With speed 0 nothing advances by itself, so
// a state can be scrubbed by posing it at any time. A clip's events fire as the playing time passes
// them (forward play only; posing by Play fires nothing).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AnimationEvent.h"
#include "engine/scene/Component.h"

namespace fw {

struct AnimationKey {
  float time = 0.0f;  // normalized, 0..1
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
};

// One child's keys; the path is relative to the animator's object ("Body/Head").
struct AnimationTrack {
  std::string path;
  bool animatesPosition = false;
  bool animatesRotation = true;
  std::vector<AnimationKey> keys;  // ascending time
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds, at speed 1
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // normalized times, like the keys
};

class Animator : public Component {
 public:
  float speed = 1.0f;

  void AddState(AnimationClip inClip);
  bool HasState(std::string_view inName) const { return Find(inName) != nullptr; }
  // Switches to the state and poses it at once at the normalized time. Layers other than 0 are not kept.
  void Play(std::string_view inState, int inLayer = 0, float inNormalizedTime = 0.0f);

  const std::string& currentState() const { return mCurrent; }
  float normalizedTime() const { return mTime; }

  void Update() override;

  // The key-blended pose of one track at a normalized time.
  static AnimationKey Sample(const AnimationTrack& inTrack, float inNormalizedTime);

 private:
  const AnimationClip* Find(std::string_view inName) const;
  void Pose(const AnimationClip& inClip, float inNormalizedTime);

  std::vector<AnimationClip> mStates;
  std::string mCurrent;
  float mTime = 0.0f;
};

}  // namespace fw
