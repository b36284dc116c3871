/*
 * Plays timed animations by feeding eased progress to stored callbacks. AddTween fills the list
 * and enables the component; Update advances the entries, passes their progress through Evaluate
 * to the callbacks, drops the finished ones and disables the component once the list is empty.
 * Callbacks may change the list while it is being processed, so entries are found again by id
 * rather than by position.
 */
#include "game/util/VoTween.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/util/VoMathFx.h"

namespace frostwake {
using namespace fw;

// Sets no liveness flag, so alive() stays true here: the caller must remove the tween before
// anything fn uses goes away.
VoTween::Callback VoTween::Callback::Of(const void* owner, int tag, std::function<void(float)> fn) {
  Callback c;
  c.mKey.owner = owner;
  c.mTag = tag;
  c.mFn = std::move(fn);
  return c;
}

VoTween* VoTween::Instance() {
  if (!sInstance) sInstance = GameObject::Create("VoTween")->AddComponent<VoTween>();
  return sInstance;
}

void VoTween::Awake() {
  sInstance = this;
  SetEnabled(!mTweens.empty());
}

void VoTween::OnDestroy() {
  // A later Awake may have taken over sInstance; an older instance must not clear it.
  if (sInstance == this) sInstance = nullptr;
}

bool VoTween::Evaluate(Type inType, float p, float& out) {
  switch (inType) {
    case Type::kLinear:
      out = VoMathFx::Lerp(0.0f, 1.0f, p);
      return true;
    case Type::kHermite:
      out = VoMathFx::Hermite(0.0f, 1.0f, p);
      return true;
    case Type::kEaseIn:
      out = VoMathFx::Sinerp(0.0f, 1.0f, p);
      return true;
    case Type::kEaseOut:
      out = VoMathFx::Coserp(0.0f, 1.0f, p);
      return true;
    case Type::kBounce:
      out = VoMathFx::Berp(0.0f, 1.0f, p);
      return true;
    case Type::kBounceFlat:
      out = VoMathFx::Bounce(p);
      return true;
    case Type::kSmooth:
      out = VoMathFx::SmoothStep(p, 0.0f, 1.0f);
      return true;
  }
  return false;
}

void VoTween::AddTween(Type inType, float inTime, Callback inCallback) {
  for (Tween& t : mTweens)
    if (t.mCallback.SameAs(inCallback)) {
      // The id and stored callable stay, so a walk in Update still finds the entry, but a new fn
      // under the same owner and tag is not taken over.
      t.mType = inType;
      t.mTime = inTime;
      t.mT = 0.0f;
      return;
    }
  Tween t;
  t.mType = inType;
  t.mTime = inTime;
  t.mCallback = std::move(inCallback);
  t.mId = mNextId++;
  mTweens.push_back(t);
  const Callback first = t.mCallback;  // the call may add or remove tweens
  float value = 0.0f;
  if (first.alive() && Evaluate(inType, 0.0f, value)) first(value);
  SetEnabled(true);
}

void VoTween::RemoveTween(const Callback& inCallback) {
  for (size_t i = mTweens.size(); i-- > 0;)
    if (mTweens[i].mCallback.SameAs(inCallback)) {
      mTweens.erase(mTweens.begin() + static_cast<long>(i));
      return;
    }
}

void VoTween::Update() {
  // By id, since a callback may add or remove tweens while the list is walked.
  std::vector<uint64_t> ids;
  ids.reserve(mTweens.size());
  for (const Tween& t : mTweens) ids.push_back(t.mId);
  const float dt = Time::deltaTime();
  for (uint64_t id : ids) {
    auto it = std::find_if(mTweens.begin(), mTweens.end(), [id](const Tween& t) { return t.mId == id; });
    if (it == mTweens.end()) continue;
    if (!it->mCallback.alive()) {
      it->mT = it->mTime;  // its owner is gone: end it without a call
      continue;
    }
    // A duration of zero or less ends at once, at progress 1.
    it->mT = it->mTime > 0.0f ? Mathf::Clamp(it->mT + dt, 0.0f, it->mTime) : it->mTime;
    // The clamp makes the last step land on 1: 0.49 s plus 0.02 s of a 0.5 s tween gives 0.5 /
    // 0.5.
    const float p = it->mTime > 0.0f ? it->mT / it->mTime : 1.0f;
    // The call may reallocate mTweens, so the callable is copied out and the iterator is not used
    // afterwards.
    const Callback cb = it->mCallback;
    float value = 0.0f;
    if (Evaluate(it->mType, p, value)) cb(value);
  }
  // Sweeping after the calls lets a callback restart its own tween: mT is back at 0, so a positive
  // duration keeps it.
  for (size_t i = mTweens.size(); i-- > 0;)
    if (mTweens[i].mT >= mTweens[i].mTime) mTweens.erase(mTweens.begin() + static_cast<long>(i));
  if (mTweens.empty()) SetEnabled(false);
}

}  // namespace frostwake
