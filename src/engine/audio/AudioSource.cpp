/*
 * Runs a source's state machine of stopped, delayed and playing, with a pause remembered as the
 * state it interrupted. Play, Stop and Pause change the state at once, and Advance moves the delay
 * or the clip position on once a frame. The backend is told of changes only while the source is
 * registered, from Awake to OnDestroy.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace fw {

namespace {
// Positions closer than this to the end count as the end, so 30 frames of 1/30 s end a 1 s clip.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == mClip) return;
  // Stopped before the swap, so the backend's OnStop still sees the old clip.
  if (isPlaying() || isPaused()) Stop();
  mClip = clip;
  mTime = 0.0;
}

void AudioSource::SetVolume(float v) { mVolume = Mathf::Clamp01(v); }
void AudioSource::SetPitch(float p) { mPitch = Mathf::Clamp(p, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { mSpatialBlend = Mathf::Clamp01(blend); }
void AudioSource::SetMinDistance(float d) { mMinDistance = std::max(0.0f, d); }
void AudioSource::SetMaxDistance(float d) { mMaxDistance = std::max(0.0f, d); }

void AudioSource::CopySettingsFrom(const AudioSource& other) {
  // Goes through SetClip so that a different clip stops this source; the other values were already
  // clamped by the setters of the source they come from.
  SetClip(other.mClip);
  mVolume = other.mVolume;
  mPitch = other.mPitch;
  mLoop = other.mLoop;
  mMute = other.mMute;
  mPlayOnAwake = other.mPlayOnAwake;
  mSpatialBlend = other.mSpatialBlend;
  mMinDistance = other.mMinDistance;
  mMaxDistance = other.mMaxDistance;
  mRolloff = other.mRolloff;
  mDoppler = other.mDoppler;
  mGroup = other.mGroup;
}

void AudioSource::SetTime(float seconds) {
  double length = mClip ? mClip->length() : 0.0;
  mTime = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::StartNow() {
  mState = State::kPlaying;
  if (mRegistered) Audio::backend().OnPlay(*this);
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!mClip || !isActiveAndEnabled()) return;
  bool wasSounding = mState == State::kPlaying || isPaused();
  if (wasSounding && mRegistered) Audio::backend().OnStop(*this);
  // Without this a restarted source would still count as paused.
  mPausedFrom = State::kStopped;
  mTime = 0.0;
  mStartFrame = Time::frameCount();
  if (delaySeconds > 0.0f) {
    mDelay = delaySeconds;
    mState = State::kDelayed;
  } else {
    mDelay = 0.0;
    StartNow();
  }
}

void AudioSource::Stop() {
  // Worked out before the fields it reads are reset. A source still waiting out its delay gets no
  // OnStop.
  bool sounding = mState == State::kPlaying || mPausedFrom == State::kPlaying;
  mState = State::kStopped;
  mPausedFrom = State::kStopped;
  mTime = 0.0;
  mDelay = 0.0;
  if (sounding && mRegistered) Audio::backend().OnStop(*this);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Time and delay stay untouched, and Advance skips a stopped state, so a source paused with 0.5
  // s of delay left waits those 0.5 s after UnPause.
  mPausedFrom = mState;
  mState = State::kStopped;
  if (mPausedFrom == State::kPlaying && mRegistered) Audio::backend().OnPause(*this);
}

void AudioSource::UnPause() {
  if (!isPaused()) return;
  mState = mPausedFrom;
  mPausedFrom = State::kStopped;
  if (mState == State::kPlaying && mRegistered) Audio::backend().OnUnPause(*this);
}

// Listener 0.5, source 0.8 and group gain 0.5 give 0.2. Distance is not included; DistanceGain
// answers for that.
float AudioSource::effectiveVolume() const {
  if (mMute) return 0.0f;
  float gain = AudioListener::volume() * mVolume;
  if (mGroup) gain *= mGroup->gain();
  return gain;
}

// With a minimum of 1, a distance of 4 gives 1 / 4 = 0.25 on the logarithmic curve. Linear from 1
// to 5, a distance of 2 gives 1 - 1 / 4 = 0.75.
float AudioSource::DistanceGain(float distance) const {
  float minD = std::max(mMinDistance, 1e-4f);
  if (distance <= minD) return 1.0f;
  if (distance >= mMaxDistance) {
    if (mRolloff == AudioRolloffMode::kLinear) return 0.0f;
    distance = mMaxDistance;
  }
  if (mRolloff == AudioRolloffMode::kLinear) {
    float span = mMaxDistance - minD;
    return span <= 0.0f ? 0.0f : 1.0f - (distance - minD) / span;
  }
  return minD / distance;
}

void AudioSource::Advance(double dt) {
  if (mState == State::kStopped || mStartFrame == Time::frameCount()) return;
  if (mState == State::kDelayed) {
    mDelay -= dt;
    if (mDelay > kEndEpsilon) return;
    // With 0.1 s of delay left in a 0.25 s frame, the clip moves on by the remaining 0.15 s.
    dt = -mDelay;  // what the frame had left after the delay ran out
    mDelay = 0.0;
    StartNow();
  }
  double length = mClip ? mClip->length() : 0.0;
  // The size of the pitch alone counts, so a negative one also moves the time forward.
  mTime += dt * std::fabs(mPitch);
  if (mTime + kEndEpsilon < length) return;
  if (mLoop && length > 0.0) {
    // A 1 s clip at 2.25 s goes on from 0.25 s. A time a hair under the full length passes through
    // fmod unchanged, so the next line turns it into 0.
    mTime = std::fmod(mTime, length);
    if (length - mTime < kEndEpsilon) mTime = 0.0;
    return;
  }
  // A looping clip of no length stays playing at 0 instead of stopping.
  if (mLoop) {
    mTime = 0.0;
    return;
  }
  Stop();
}

void AudioSource::Awake() {
  Audio::AddSource(this);
  mRegistered = true;
}

void AudioSource::OnEnable() {
  if (mPlayOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Stopped, not paused: enabling the source again starts it only if mPlayOnAwake is set, and then
  // from the beginning.
  if (isPlaying() || isPaused()) Stop();
}

void AudioSource::OnDestroy() {
  if (!mRegistered) return;
  // Comes before the removal and while mRegistered is still true, so the backend gets OnStop ahead
  // of OnSourceRemoved.
  Stop();
  Audio::RemoveSource(this);
  mRegistered = false;
}

}  // namespace fw
