/*
 * Stores a clip's samples, given directly or made by a function on first read, and fits them to
 * frames times channels.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace fw {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : mName(std::move(name)),
      mSamples(std::max(0, lengthSamples)),
      mChannels(std::max(1, channels)),
      mFrequency(std::max(1, frequency)) {}

// For example, 22050 frames at 44100 Hz last 0.5 s. The constructor keeps the frequency at 1 or
// more, so this never divides by zero.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(mSamples) / mFrequency); }

void AudioClip::SetData(std::vector<float> data) {
  // A maker still pending would overwrite this data at the next read.
  mMaker = nullptr;
  data.resize(static_cast<size_t>(mSamples) * static_cast<size_t>(mChannels), 0.0f);
  mData = std::move(data);
  ++mDataVersion;
}

void AudioClip::SetDataMaker(std::function<std::vector<float>()> maker) {
  mData.clear();
  mMaker = std::move(maker);
  // The version rises here and not when the maker runs, so data() leaves it unchanged.
  ++mDataVersion;
}

const std::vector<float>& AudioClip::data() const {
  if (mMaker) {
    // Taken out first, so a maker that reads the clip does not run again.
    auto maker = std::move(mMaker);
    mMaker = nullptr;
    std::vector<float> made = maker();
    made.resize(static_cast<size_t>(mSamples) * static_cast<size_t>(mChannels), 0.0f);
    mData = std::move(made);
  }
  return mData;
}

}  // namespace fw
