/*
 * Tracks the enabled listeners in order of enabling, with the last one in use, and holds the
 * global volume and pause flag beside them in the engine context.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/EngineContext.h"

namespace fw {

struct AudioListenerState {
  float volume = 1.0f;
  bool pause = false;
  std::vector<AudioListener*> enabled;
};

namespace {
AudioListenerState& S() { return EngineContext::Of(&EngineContext::audioListener); }
std::vector<AudioListener*>& Enabled() { return S().enabled; }
}  // namespace

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float v) { S().volume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return S().pause; }
void AudioListener::SetPause(bool p) { S().pause = p; }

AudioListener* AudioListener::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::OnEnable() {
  // Removed first, so a listener is in the list once at most and enabling it again moves it to the
  // back.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

// If this was the one in use, the listener enabled before it takes over.
void AudioListener::OnDisable() { std::erase(Enabled(), this); }

}  // namespace fw
