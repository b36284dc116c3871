#pragma once
// Timed value animations: a callback is called once a frame with the eased progress 0..1 until its
// duration has passed. One lazily made service; it only updates while tweens run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoTween : public fw::Component {
 public:
  enum class Type : int32_t {
    kLinear = 0,
    kHermite = 1,
    kEaseIn = 2,
    kEaseOut = 3,
    kBounce = 4,
    kBounceFlat = 5,
    kSmooth = 6
  };

  // A callback and what identifies it: the same function on the same object is the same callback.
  class Callback {
   public:
    template <class Owner>
    static Callback Of(Owner* owner, void (Owner::*method)(float)) {
      Callback c;
      c.mKey = fw::detail::MakeKey(owner, method);
      c.mAlive = fw::detail::AliveOf(owner);
      c.mFn = [owner, method](float v) { (owner->*method)(v); };
      return c;
    }
    // A callable with an owner and a tag of the caller's choosing that identifies it.
    static Callback Of(const void* owner, int tag, std::function<void(float)> fn);
    bool SameAs(const Callback& o) const { return mKey == o.mKey && mTag == o.mTag; }
    // False once the owning object is destroyed.
    bool alive() const { return !mAlive || *mAlive; }
    void operator()(float v) const { mFn(v); }

   private:
    fw::detail::SubscriptionKey mKey;
    int mTag = 0;
    std::shared_ptr<bool> mAlive;
    std::function<void(float)> mFn;
  };

  struct Tween {
    Type mType = Type::kLinear;
    float mTime = 0.0f;  // duration in seconds
    float mT = 0.0f;     // elapsed, within 0..mTime
    Callback mCallback;
    uint64_t mId = 0;
  };

  static VoTween* Instance();
  static VoTween* Current() { return sInstance; }

  // Starts a tween, or restarts a running one with the same callback (then without the call at 0).
  void AddTween(Type inType, float inTime, Callback inCallback);
  template <class Owner>
  void AddTween(Type inType, float inTime, Owner* owner, void (Owner::*method)(float)) {
    AddTween(inType, inTime, Callback::Of(owner, method));
  }
  void RemoveTween(const Callback& inCallback);
  template <class Owner>
  void RemoveTween(Owner* owner, void (Owner::*method)(float)) {
    RemoveTween(Callback::Of(owner, method));
  }

  // The eased value for progress p; false for a type that has none.
  static bool Evaluate(Type inType, float inProgress, float& outValue);

  const std::vector<Tween>& tweens() const { return mTweens; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline VoTween* sInstance = nullptr;
  std::vector<Tween> mTweens;
  uint64_t mNextId = 1;
};

}  // namespace frostwake
