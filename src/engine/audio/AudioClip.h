#pragma once
// A sound clip: interleaved float samples at a sample rate. A clip may carry no samples yet and only
// a length (a silent placeholder); the backends treat it as silence of that length. A clip made in
// code can be given a maker instead, run the first time its samples are asked for, so a run that
// never plays it (headless) never pays for making it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"

namespace fw {

class AudioClip : public Asset {
 public:
  // A silent clip of lengthSamples frames; samples can be filled in later with SetData.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  AudioClip(std::string name, int lengthSamples, int channels, int frequency);

  // The clip's own name (a clip made in code may not be registered under a path).
  const std::string& name() const { return mName; }
  int samples() const { return mSamples; }
  int channels() const { return mChannels; }
  int frequency() const { return mFrequency; }
  float length() const;

  // Interleaved samples, channels() per frame. Data longer than the clip is cut, shorter is padded.
  void SetData(std::vector<float> data);
  // The samples come from maker, called once, when data() is first read (not now).
  void SetDataMaker(std::function<std::vector<float>()> maker);
  // Runs a pending maker first.
  const std::vector<float>& data() const;
  // Whether the samples exist yet (false while a maker is pending).
  bool isDataMade() const { return !mMaker; }
  // Bumped by every SetData, so a backend knows when to upload again.
  int dataVersion() const { return mDataVersion; }

 private:
  std::string mName;
  int mSamples;
  int mChannels;
  int mFrequency;
  // Made on first read: the samples are the clip's all along, so reading them is still const.
  mutable std::vector<float> mData;
  mutable std::function<std::vector<float>()> mMaker;
  int mDataVersion = 0;
};

}  // namespace fw
