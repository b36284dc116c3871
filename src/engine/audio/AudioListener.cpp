/*
 * Tracks enabled listeners in the order they were enabled, the last one being current.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"

namespace fw {
namespace {
std::vector<AudioListener*>& Enabled() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}
}  // namespace

void AudioListener::SetVolume(float v) { sVolume = Mathf::Clamp01(v); }

AudioListener* AudioListener::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::OnEnable() {
  // Erasing first moves a re-enabled listener to the back without leaving a duplicate.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

}  // namespace fw
