/*
 * Plays one named clip at a time: AddState sorts the keys and events that sampling and event order
 * rely on, Play picks a clip and poses it, and Update advances mTime, poses, then sends the events
 * passed. The current clip is kept by name and looked up at each use, so replacing a state or
 * growing mStates leaves no stale pointer between calls.
 */
#include "engine/scene/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace fw {

void Animator::AddState(AnimationClip inClip) {
  for (AnimationTrack& track : inClip.tracks)
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  SortEvents(inClip.events);
  for (AnimationClip& state : mStates)
    if (state.name == inClip.name) {
      state = std::move(inClip);
      return;
    }
  mStates.push_back(std::move(inClip));
}

const AnimationClip* Animator::Find(std::string_view inName) const {
  for (const AnimationClip& state : mStates)
    if (state.name == inName) return &state;
  return nullptr;
}

void Animator::Play(std::string_view inState, int inLayer, float inNormalizedTime) {
  const AnimationClip* clip = Find(inState);
  if (!clip) {
    LogWarning("Animator: no state " + std::string(inState));
    return;
  }
  if (inLayer != 0) LogWarning("Animator: only layer 0 is kept");
  mCurrent = clip->name;
  // A NaN would fail both end checks in Sample.
  mTime = std::isfinite(inNormalizedTime) ? inNormalizedTime : 0.0f;
  Pose(*clip, mTime);
}

void Animator::Update() {
  if (speed == 0.0f || mCurrent.empty()) return;
  const AnimationClip* clip = Find(mCurrent);
  if (!clip) return;
  const float before = mTime;
  // mTime counts clip lengths, not seconds: 0.5 s at speed 1 on a 2-second clip adds 0.25. The
  // lower bound avoids a division by zero.
  mTime += Time::deltaTime() * speed / std::max(clip->length, 1e-3f);
  int wraps = 0;
  if (clip->loop) {
    const float turns = std::floor(mTime);
    // A step from 0.9 to 1.15 is one turn with 0.15 left over. The clamp keeps the cast within
    // int's range.
    wraps = std::isfinite(turns) ? static_cast<int>(std::clamp(turns, -1e6f, 1e6f)) : 0;
    mTime -= turns;
  }
  Pose(*clip, mTime);
  if (clip->events.empty() || speed < 0.0f || wraps < 0) return;
  // Copied out: a receiver may change this animator's states, play another, or destroy it.
  const WeakRef<Component> self(this);
  for (const AnimationEvent& event : EventsPassed(clip->events, before, mTime, 1.0f, wraps)) {
    // In this order, because IsDestroying reads the animator, which an earlier receiver may have
    // destroyed.
    if (!self || IsDestroying()) return;
    SendAnimationEvent(*gameObject(), event);
  }
}

AnimationKey Animator::Sample(const AnimationTrack& inTrack, float inNormalizedTime) {
  const std::vector<AnimationKey>& keys = inTrack.keys;
  if (keys.empty()) return {};
  if (inNormalizedTime <= keys.front().time) return keys.front();
  if (inNormalizedTime >= keys.back().time) return keys.back();
  // The checks above leave a key on either side of the time. Between keys at 0.2 and 0.6, time 0.3
  // gives f = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), inNormalizedTime,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (inNormalizedTime - a.time) / span : 1.0f;
  AnimationKey out;
  out.time = inNormalizedTime;
  out.position = Vector3::Lerp(a.position, b.position, f);
  out.rotation = Quaternion::Slerp(a.rotation, b.rotation, f);
  return out;
}

void Animator::Pose(const AnimationClip& inClip, float inNormalizedTime) {
  const float t = std::clamp(inNormalizedTime, 0.0f, 1.0f);
  for (const AnimationTrack& track : inClip.tracks) {
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    // Sample answers an empty track with a default key, which would reset the child if applied.
    if (!target || track.keys.empty()) continue;
    const AnimationKey pose = Sample(track, t);
    if (track.animatesPosition) target->SetLocalPosition(pose.position);
    if (track.animatesRotation) target->SetLocalRotation(pose.rotation);
  }
}

}  // namespace fw
