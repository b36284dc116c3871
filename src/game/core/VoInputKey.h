#pragma once
// The one key-event registry: screens register a callback for a key and a phase (pressed, held,
// released) instead of polling the keyboard; the registry calls them in the frame the phase happens.
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

struct VoInputKeyEvent;

class VoInputKey : public fw::Component {
 public:
  enum Type { kDown = 0, kHold = 1, kUp = 2 };

  // A key callback. Two callbacks are the same when they have the same owner and member function
  // (or the same owner and the same lambda). A callback whose owner was destroyed never runs.
  class OnKey {
   public:
    OnKey() = default;
    template <class Owner>
    OnKey(Owner* owner, void (Owner::*member)())
        : mKey(fw::detail::MakeKey(owner, member)),
          mType(&typeid(member)),
          mAlive(fw::detail::AliveOf(owner)),
          mFn([owner, member] { (owner->*member)(); }) {}
    template <class Owner, class Callable>
    static OnKey Bind(Owner* owner, Callable fn) {
      OnKey k;
      k.mKey.owner = owner;
      k.mType = &typeid(Callable);
      k.mAlive = fw::detail::AliveOf(owner);
      k.mFn = std::move(fn);
      return k;
    }

    bool operator==(const OnKey& o) const { return mKey == o.mKey && mType && o.mType && *mType == *o.mType; }
    bool expired() const { return mAlive && !*mAlive; }
    explicit operator bool() const { return static_cast<bool>(mFn); }
    void operator()() const {
      if (mFn && !expired()) mFn();
    }

   private:
    fw::detail::SubscriptionKey mKey;
    const std::type_info* mType = nullptr;
    std::shared_ptr<bool> mAlive;
    std::function<void()> mFn;
  };

  static VoInputKey* sInstance;
  // The registry of the running scene, created on an object "VoInputKey" when there is none.
  static VoInputKey* Instance();

  void AddEvent(int inKeyCode, Type inType, OnKey inDelegate);
  // Every registration with this key, type and callback stops firing at once; they leave the list
  // at the start of the next dispatch.
  void RemoveEvent(int inKeyCode, Type inType, const OnKey& inDelegate);
  void RemoveAllEvents();

  const std::vector<VoInputKeyEvent>& events() const { return mEvents; }
  bool isEventMarkedDead() const { return mIsEventMarkedDead; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool mIsEventMarkedDead = false;
  std::vector<VoInputKeyEvent> mEvents;
};

// One registration.
struct VoInputKeyEvent {
  VoInputKeyEvent(int inKeyCode, VoInputKey::Type inType, VoInputKey::OnKey inDelegate)
      : mKeyCode(inKeyCode), mType(inType), mDelegate(std::move(inDelegate)) {}
  bool mIsDead = false;
  int mKeyCode;
  VoInputKey::Type mType;
  VoInputKey::OnKey mDelegate;
};

}  // namespace frostwake
