/*
 * Splits scene music in two: Add only stores the clip path on a new object, and Start later hands
 * it to the shared player in VoSoundMusic::sInstance. Any missing piece ends Start early, leaving
 * the scene without a change of music.
 */
#include "content/SceneMusic.h"

#include "content/SoundTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/core/VoSound.h"
#include "game/fx/VoSoundMusic.h"

namespace frostwake {
using namespace fw;

SceneMusic* SceneMusic::Add(const std::string& inClipPath) {
  // Not even the object: a headless scene stays as it always was.
  if (Application::isHeadless()) return nullptr;
  auto* music = GameObject::Create("SceneMusic")->AddComponent<SceneMusic>();
  music->mClipPath = inClipPath;
  return music;
}

void SceneMusic::Start() {
  if (Application::isHeadless() || VoSound::sIsMute) return;
  if (!VoSoundMusic::sInstance) {
    const Template* player = Resources::Load(kMusicPlayerPath);
    if (!player) {
      LogError(std::string("SceneMusic: no template ") + kMusicPlayerPath);
      return;
    }
    Resources::Instantiate(player);
  }
  // Read again here because the instance may only have come into being with the template just
  // above.
  VoSoundMusic* music = VoSoundMusic::sInstance;
  if (!music || !music->source()) return;
  const AudioClip* clip = Resources::Load<AudioClip>(mClipPath);
  if (!clip) {
    LogWarning("SceneMusic: no music clip " + mClipPath);
    return;
  }
  // Only loading depends on the clip differing; Play is called either way.
  if (music->source()->clip() != clip) music->LoadMusic(mClipPath);
  music->Play();
}

}  // namespace frostwake
