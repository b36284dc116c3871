/*
 * Stores named decibel parameters and turns them into linear gains for output groups. A group
 * holds only a parameter name and looks its value up in the mixer on each call, so SetFloat and
 * ClearFloat take effect at the next gain() query. Groups point back to their mixer, which owns
 * them.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace fw {

namespace {
constexpr float kSilenceDb = -80.0f;
}

float AudioMixerGroup::attenuationDb() const {
  float db = 0.0f;
  // A failed lookup leaves db at 0, so an unknown parameter means unity gain.
  if (mMixer && !mVolumeParameter.empty()) mMixer->GetFloat(mVolumeParameter, db);
  return db;
}

float AudioMixerGroup::gain() const { return AudioMixer::DbToGain(attenuationDb()); }

void AudioMixer::ExposeParameter(std::string name, float valueDb) {
  // Exposing a name again overwrites both its current value and the one ClearFloat restores.
  mParameters[std::move(name)] = Parameter{valueDb, valueDb};
}

bool AudioMixer::IsExposed(std::string_view name) const { return mParameters.find(name) != mParameters.end(); }

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
  auto it = mParameters.find(name);
  if (it == mParameters.end()) return false;
  it->second.value = valueDb;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
  auto it = mParameters.find(name);
  if (it == mParameters.end()) return false;
  valueDb = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = mParameters.find(name);
  if (it == mParameters.end()) return false;
  it->second.value = it->second.initial;
  return true;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, std::string volumeParameter) {
  // Each group is allocated separately, so returned pointers survive growth of the vector.
  mGroups.push_back(std::make_unique<AudioMixerGroup>(this, std::move(name), std::move(volumeParameter)));
  return mGroups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : mGroups)
    if (g->name() == name) return g.get();
  return nullptr;
}

float AudioMixer::DbToGain(float db) {
  if (db <= kSilenceDb) return 0.0f;
  // Amplitude decibels: -20 dB gives 0.1 and 0 dB gives 1.
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
  // 0.0001 is exactly -80 dB; stopping there also keeps zero and negative gains out of the
  // logarithm.
  if (gain <= 0.0001f) return kSilenceDb;
  return 20.0f * std::log10(gain);
}

}  // namespace fw
