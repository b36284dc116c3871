#pragma once
// A sound source: one clip with its own volume, pitch, looping, mute and 3D settings. The source
// keeps its playing state and position in the clip on game time (advanced by the audio system at
// the end of each frame), whatever backend renders it.
#include "engine/scene/Component.h"

namespace fw {

class AudioClip;
class AudioMixerGroup;

enum class AudioRolloffMode { kLogarithmic, kLinear };

class AudioSource : public Component {
 public:
  AudioClip* clip() const { return mClip; }
  // Changing the clip stops the source.
  void SetClip(AudioClip* clip);

  float volume() const { return mVolume; }
  void SetVolume(float v);  // 0..1
  float pitch() const { return mPitch; }
  void SetPitch(float p);  // -3..3; the clip plays faster (and higher) by this factor
  bool loop() const { return mLoop; }
  void SetLoop(bool loop) { mLoop = loop; }
  bool mute() const { return mMute; }
  void SetMute(bool mute) { mMute = mute; }  // a muted source keeps playing, silently
  bool playOnAwake() const { return mPlayOnAwake; }
  void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }

  // 3D: 0 is flat (2D), 1 fully positional. Between min and max distance the sound fades by the rolloff.
  float spatialBlend() const { return mSpatialBlend; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return mMinDistance; }
  void SetMinDistance(float d);
  float maxDistance() const { return mMaxDistance; }
  void SetMaxDistance(float d);
  AudioRolloffMode rolloffMode() const { return mRolloff; }
  void SetRolloffMode(AudioRolloffMode mode) { mRolloff = mode; }
  float dopplerLevel() const { return mDoppler; }
  void SetDopplerLevel(float level) { mDoppler = level; }

  // Takes another source's clip and every setting (not its playing state): a copy that plays on its
  // own, where its object stands.
  void CopySettingsFrom(const AudioSource& other);

  AudioMixerGroup* outputAudioMixerGroup() const { return mGroup; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { mGroup = group; }

  // Playing or waiting out a PlayDelayed delay; false while paused.
  bool isPlaying() const { return mState == State::kPlaying || mState == State::kDelayed; }
  bool isPaused() const { return mPausedFrom != State::kStopped; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(mTime); }
  void SetTime(float seconds);

  // From the start of the clip (restarts a playing source). Nothing without a clip or while disabled.
  void Play();
  void PlayDelayed(float delaySeconds);
  void Stop();
  void Pause();
  void UnPause();

  // The gain a backend applies: listener volume x source volume x mixer group, 0 when muted.
  float effectiveVolume() const;
  // The 3D distance gain at a distance from the listener (1 inside minDistance).
  float DistanceGain(float distance) const;

  // The audio system, once a frame: moves the state on by dt seconds of game time.
  void Advance(double dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { kStopped, kDelayed, kPlaying };
  void StartNow();

  AudioClip* mClip = nullptr;
  float mVolume = 1.0f;
  float mPitch = 1.0f;
  bool mLoop = false;
  bool mMute = false;
  bool mPlayOnAwake = false;  // sounds are started by code here; content turns it on where wanted
  float mSpatialBlend = 0.0f;
  float mMinDistance = 1.0f;
  float mMaxDistance = 500.0f;
  AudioRolloffMode mRolloff = AudioRolloffMode::kLogarithmic;
  float mDoppler = 1.0f;
  AudioMixerGroup* mGroup = nullptr;

  State mState = State::kStopped;
  State mPausedFrom = State::kStopped;  // the state Pause interrupted; kStopped when not paused
  double mTime = 0.0;
  double mDelay = 0.0;
  int64_t mStartFrame = -1;  // the frame of Play: that frame's own time does not count
  bool mRegistered = false;
};

}  // namespace fw
