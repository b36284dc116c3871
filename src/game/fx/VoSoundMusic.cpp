#include "game/fx/VoSoundMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace frostwake {
using namespace fw;

VoSoundMusic* VoSoundMusic::sInstance = nullptr;

void VoSoundMusic::Awake() {
  if (sInstance && sInstance != this) {
    DestroyImmediate(gameObject());
    return;
  }
  sInstance = this;
  mSource = GetComponent<AudioSource>();
  // The player needs its source; an object set up without one gets one rather than failing later.
  if (!mSource) {
    mSource = gameObject()->AddComponent<AudioSource>();
    mSource->SetLoop(true);
  }
  GameObject::DontDestroyOnLoad(gameObject());
}

void VoSoundMusic::OnDestroy() {
  if (sInstance == this) sInstance = nullptr;
}

void VoSoundMusic::UnloadMusic() {
  // Clips belong to the resource registry; detaching is all that frees our hold on one.
  if (mSource) mSource->SetClip(nullptr);
}

void VoSoundMusic::LoadMusic(std::string_view inFileDir) {
  if (!mSource) return;
  UnloadMusic();
  mSource->SetClip(Resources::Load<AudioClip>(inFileDir));
}

bool VoSoundMusic::isMusicLoaded() const { return mSource && mSource->clip(); }

void VoSoundMusic::Play() {
  if (mSource && !mSource->isPlaying()) mSource->Play();
}
void VoSoundMusic::Pause() {
  if (mSource) mSource->Pause();
}
void VoSoundMusic::Stop() {
  if (mSource) mSource->Stop();
}
void VoSoundMusic::Mute(bool inIsMute) {
  if (mSource) mSource->SetMute(inIsMute);
}

}  // namespace frostwake
