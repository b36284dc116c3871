#pragma once
// Poses a set of controls from keyframed rotations kept in JSON text files. The pose follows mT,
// which the owner moves; between two keys each control takes the slerp of their rotations. A file may
// also place calls at key times; Advance fires them as the time passes them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/AnimationEvent.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoPhysicsJointAnimation : public fw::Component {
 public:
  struct VoJointAnimationKey {
    explicit VoJointAnimationKey(int inControllerCount)
        : mRotations(static_cast<size_t>(inControllerCount > 0 ? inControllerCount : 0), fw::Quaternion(0, 0, 0, 0)) {}
    float mT = 0.0f;
    std::vector<fw::Quaternion> mRotations;
  };
  using KeyList = std::vector<VoJointAnimationKey>;

  std::string mDir = "Animations/";
  std::string mName = "Test.txt";
  bool mIsRecording = false;
  float mT = 0.0f;
  std::vector<fw::WeakRef<fw::GameObject>> mControls;
  // The files' texts; an absent entry is skipped.
  std::vector<std::optional<std::string>> mAnimationFiles;
  KeyList mKeys;
  std::vector<KeyList> mAnimationFileKeys;
  std::vector<fw::AnimationEvent> mEvents;  // in key time, sorted
  std::vector<std::vector<fw::AnimationEvent>> mAnimationFileEvents;

  void Awake() override;
  void FixedUpdate() override;

  KeyList LoadKeys(std::string_view inAnimationFile);
  // The file's calls: "eventsCount", then per call "Event<j>mT", "Event<j>Function" and at most one
  // argument, "Event<j>Int", "Event<j>Float" or "Event<j>String".
  static std::vector<fw::AnimationEvent> LoadEvents(std::string_view inAnimationFile);
  void LoadAnimation(int inIndex);
  // Authoring: records the controls' current rotations at mT, and writes the keys to mDir + mName.
  void AddKey();
  bool SaveKeys();

  // Poses the controls for mT (what every physics step does).
  void Play();
  // Moves mT on round the loop and fires the calls it passes on this object, without posing.
  void Advance(float inSeconds);
  // The time of the last key, 0 without keys.
  float length() const { return mKeys.empty() ? 0.0f : mKeys.back().mT; }

 private:
  void Pose(const VoJointAnimationKey& inKey);
};

}  // namespace frostwake
