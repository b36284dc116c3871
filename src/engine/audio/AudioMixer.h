#pragma once
// An audio mixer: output groups and exposed parameters in decibels. A group's attenuation is the
// value of the parameter it names; sources routed to it are scaled by that many decibels.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Resources.h"

namespace fw {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, std::string name, std::string volumeParameter)
      : mMixer(mixer), mName(std::move(name)), mVolumeParameter(std::move(volumeParameter)) {}
  const std::string& name() const { return mName; }
  AudioMixer* audioMixer() const { return mMixer; }
  const std::string& volumeParameter() const { return mVolumeParameter; }
  // The group's attenuation in decibels (0 when it names no exposed parameter).
  float attenuationDb() const;
  // The same as a linear gain.
  float gain() const;

 private:
  AudioMixer* mMixer;
  std::string mName;
  std::string mVolumeParameter;
};

class AudioMixer : public Asset {
 public:
  explicit AudioMixer(std::string name = "Mixer") : mName(std::move(name)) {}
  const std::string& name() const { return mName; }

  // Makes a parameter settable by name, starting at valueDb.
  void ExposeParameter(std::string name, float valueDb = 0.0f);
  bool IsExposed(std::string_view name) const;
  // False (and nothing changes) when the mixer does not expose the parameter.
  bool SetFloat(std::string_view name, float valueDb);
  bool GetFloat(std::string_view name, float& valueDb) const;
  // Back to the value it was exposed with.
  bool ClearFloat(std::string_view name);

  AudioMixerGroup* AddGroup(std::string name, std::string volumeParameter = "");
  AudioMixerGroup* FindGroup(std::string_view name) const;

  // Decibels to a linear gain and back; -80 dB and below count as silence.
  static float DbToGain(float db);
  static float GainToDb(float gain);

 private:
  struct Parameter {
    float value;
    float initial;
  };
  std::string mName;
  std::map<std::string, Parameter, std::less<>> mParameters;
  std::vector<std::unique_ptr<AudioMixerGroup>> mGroups;
};

}  // namespace fw
