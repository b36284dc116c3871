#pragma once
// The scene's sound manager: every sound is played by the name of a sound source in the scene. A
// name can also stand for a set of alternative sources, one picked at each play. A global mute
// silences the manager across scenes.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class AudioSource;
class GameObject;
class Transform;
}  // namespace fw

namespace frostwake {

class VoSound : public fw::Component {
 public:
  struct RandomSourceDefinition {
    bool mIsRepeatable = false;  // whether the same source may be picked twice in a row
    std::string mKey = "Key";
    std::vector<std::string> mSourceNames;
    int mLastIndex = -1;
  };

  // The most recently created manager; null between scenes.
  static VoSound* sInstance;
  static bool sIsMute;

  bool mIsDebugLog = false;
  std::vector<RandomSourceDefinition> mRandomSourceDefinitions;

  void Play(std::string_view name);
  void Play(std::string_view name, float pitch);
  void Play(std::string_view name, const fw::Vector3& pos);
  void Play(std::string_view name, const fw::Vector3& pos, float pitch);
  void Stop(std::string_view name);
  void Pause(std::string_view name);
  void Pitch(std::string_view name, float pitch);
  void SetVolume(std::string_view name, float volume);
  void Mute();
  void UnMute();
  void Mute(std::string_view name);
  void UnMute(std::string_view name);

  fw::AudioSource* GetSource(std::string_view name) const;
  fw::Transform* GetPlacement(std::string_view name) const;
  // A source made after the manager, indexed by its object's name.
  void AddSource(fw::AudioSource* source);
  // A copy of the named source on a new child of inParent, at the parent's position, playing on its
  // own (each racer's engine is one). It joins the list, so Mute stops it too, but the name keeps
  // naming the original. None when the name is not a source.
  fw::AudioSource* CloneSource(std::string_view name, fw::GameObject& inParent);
  std::vector<std::string> SourceNames() const;

  // The source name a played name stands for (random definitions drawn here).
  std::string Resolve(std::string_view name);
  const std::set<std::string, std::less<>>& randomSourceKeys() const { return mRandomSourceKeys; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayResolved(std::string_view name, const fw::Vector3* pos, const float* pitch);
  int IndexOf(std::string_view name) const;

  std::set<std::string, std::less<>> mRandomSourceKeys;
  std::vector<fw::WeakRef<fw::AudioSource>> mSources;
  std::vector<fw::Transform*> mPlacements;
  std::map<std::string, int, std::less<>> mIndexByName;
};

}  // namespace frostwake
