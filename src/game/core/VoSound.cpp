/*
 * Gathers the scene's audio sources in Awake, then plays, stops and adjusts them by object name.
 * One index addresses both mSources and mPlacements, so their entries are appended together and
 * are not removed singly. The Play overloads meet in PlayResolved, which lets Resolve draw an
 * alternative and then looks the source up; the other calls look the name up as given. Sources are
 * held weakly, so a destroyed one counts as not found. sIsMute is static and outlives the scene's
 * manager.
 */
#include "game/core/VoSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace frostwake {
using namespace fw;

VoSound* VoSound::sInstance = nullptr;
bool VoSound::sIsMute = false;

// The lists are emptied before the scan, so a repeated call does not index a source twice. A
// source created after the scan must go through AddSource to be found by name.
void VoSound::Awake() {
  sInstance = this;
  mSources.clear();
  mPlacements.clear();
  mIndexByName.clear();
  if (World* world = World::Current())
    for (AudioSource* source : world->FindObjectsOfType<AudioSource>()) AddSource(source);
  mRandomSourceKeys.clear();
  for (const auto& def : mRandomSourceDefinitions) mRandomSourceKeys.insert(def.mKey);
}

void VoSound::OnDestroy() {
  // Callers reach the manager through sInstance; a dead one must not be found there.
  if (sInstance == this) sInstance = nullptr;
}

// The index is read before the push, so it is the new entry's place in both lists.
void VoSound::AddSource(AudioSource* source) {
  if (!source) return;
  int index = static_cast<int>(mSources.size());
  mSources.emplace_back(source);
  mPlacements.push_back(&source->transform());
  // Names are unique in a scene; should two clash, the first keeps the name.
  mIndexByName.emplace(source->gameObject()->name(), index);
}

// The copy takes a name that is already indexed, so AddSource leaves that name with the original
// and GetSource does not find the copy. A caller must keep the returned pointer to control it
// singly.
AudioSource* VoSound::CloneSource(std::string_view name, GameObject& inParent) {
  AudioSource* original = GetSource(name);
  if (!original) return nullptr;
  GameObject* copy = GameObject::Create(std::string(name), &inParent);
  copy->transform().SetLocalPosition(Vector3::zero());
  AudioSource* source = copy->AddComponent<AudioSource>();
  source->CopySettingsFrom(*original);
  AddSource(source);
  return source;
}

// A clone adds its name a second time; destroyed sources are left out.
std::vector<std::string> VoSound::SourceNames() const {
  std::vector<std::string> names;
  for (const auto& s : mSources)
    if (AudioSource* source = s.get()) names.push_back(source->gameObject()->name());
  return names;
}

// -1 covers an unknown name and a source destroyed since it was indexed. Testing the weak
// reference here also guards GetPlacement, whose transforms are plain pointers.
int VoSound::IndexOf(std::string_view name) const {
  auto it = mIndexByName.find(name);
  if (it == mIndexByName.end() || !mSources[static_cast<size_t>(it->second)]) return -1;
  return it->second;
}

AudioSource* VoSound::GetSource(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : mSources[static_cast<size_t>(i)].get();
}

Transform* VoSound::GetPlacement(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : mPlacements[static_cast<size_t>(i)];
}

// A name that is no random key comes back unchanged, and so does a key whose definitions all have
// fewer than two sources. Otherwise the first definition with that key and enough sources decides.
std::string VoSound::Resolve(std::string_view name) {
  if (!mRandomSourceKeys.contains(name)) return std::string(name);
  for (RandomSourceDefinition& def : mRandomSourceDefinitions) {
    if (def.mKey != name) continue;
    int count = static_cast<int>(def.mSourceNames.size());
    if (count < 2) {
      LogWarning("VoSound: RandomAudioSourceDefinition " + def.mKey + " needs 2 or more sources");
      continue;
    }
    if (def.mIsRepeatable) return def.mSourceNames[static_cast<size_t>(Random::Range(0, count))];
    int index;
    // Draws from one fewer than the count, then steps over the last pick, which keeps the others
    // equally likely. With 4 sources and last pick 1, the draw gives 0, 1 or 2, which becomes 0, 2
    // or 3. Before any pick the whole range is open.
    if (def.mLastIndex >= 0 && def.mLastIndex < count) {
      index = Random::Range(0, count - 1);
      if (index >= def.mLastIndex) ++index;
    } else {
      index = Random::Range(0, count);
    }
    def.mLastIndex = index;
    return def.mSourceNames[static_cast<size_t>(index)];
  }
  return std::string(name);
}

// The name is resolved before the mute test, so a muted play still moves a definition's last pick
// on. Position and pitch are set before the isPlaying test: a source that is already sounding is
// moved and re-pitched, but not restarted. A null pos or pitch leaves that setting as it was.
void VoSound::PlayResolved(std::string_view name, const Vector3* pos, const float* pitch) {
  std::string resolved = Resolve(name);
  if (sIsMute) return;
  AudioSource* source = GetSource(resolved);
  if (!source) {
    if (mIsDebugLog) Log("VoSound: AudioSource " + resolved + " Not Found");
    return;
  }
  if (pos) source->transform().SetPosition(*pos);
  if (pitch) source->SetPitch(*pitch);
  if (source->isPlaying()) return;
  if (mIsDebugLog) Log("VoSound:Play:" + resolved);
  source->Play();
}

void VoSound::Play(std::string_view name) { PlayResolved(name, nullptr, nullptr); }
void VoSound::Play(std::string_view name, float pitch) { PlayResolved(name, nullptr, &pitch); }
void VoSound::Play(std::string_view name, const Vector3& pos) { PlayResolved(name, &pos, nullptr); }
void VoSound::Play(std::string_view name, const Vector3& pos, float pitch) { PlayResolved(name, &pos, &pitch); }

void VoSound::Stop(std::string_view name) {
  if (AudioSource* source = GetSource(name); source && source->isPlaying()) source->Stop();
}

void VoSound::Pause(std::string_view name) {
  if (sIsMute) {
    if (mIsDebugLog) Log("VoSound: sIsMute");
    return;
  }
  AudioSource* source = GetSource(name);
  if (!source) {
    if (mIsDebugLog) Log("VoSound: AudioSource " + std::string(name) + " Not Found");
    return;
  }
  if (source->isPlaying()) source->Pause();
}

void VoSound::Pitch(std::string_view name, float pitch) {
  if (AudioSource* source = GetSource(name)) source->SetPitch(pitch);
}

void VoSound::SetVolume(std::string_view name, float volume) {
  if (AudioSource* source = GetSource(name)) source->SetVolume(volume);
}

// The flag holds back later plays, and the loop ends those already sounding. UnMute clears only
// the flag, so the stopped sounds do not resume.
void VoSound::Mute() {
  sIsMute = true;
  for (const auto& s : mSources)
    if (AudioSource* source = s.get(); source && source->isPlaying()) source->Stop();
}

void VoSound::UnMute() { sIsMute = false; }

// Sets the source's own mute and leaves sIsMute alone, so lifting one mute does not lift the
// other.
void VoSound::Mute(std::string_view name) {
  if (AudioSource* source = GetSource(name)) source->SetMute(true);
}

void VoSound::UnMute(std::string_view name) {
  if (AudioSource* source = GetSource(name)) source->SetMute(false);
}

}  // namespace frostwake
