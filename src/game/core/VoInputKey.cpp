#include "game/core/VoInputKey.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace frostwake {
using namespace fw;

VoInputKey* VoInputKey::sInstance = nullptr;

VoInputKey* VoInputKey::Instance() {
  if (sInstance) return sInstance;
  // Made the instance at once: while a scene is being built its creation call comes later, and a
  // second caller in the same build must find this one.
  sInstance = GameObject::Create("VoInputKey")->AddComponent<VoInputKey>();
  return sInstance;
}

void VoInputKey::Awake() { sInstance = this; }

void VoInputKey::OnDestroy() {
  mEvents.clear();
  if (sInstance == this) sInstance = nullptr;
}

void VoInputKey::AddEvent(int inKeyCode, Type inType, OnKey inDelegate) {
  mEvents.emplace_back(inKeyCode, inType, std::move(inDelegate));
}

void VoInputKey::RemoveEvent(int inKeyCode, Type inType, const OnKey& inDelegate) {
  for (VoInputKeyEvent& e : mEvents)
    if (e.mKeyCode == inKeyCode && e.mType == inType && e.mDelegate == inDelegate) {
      e.mIsDead = true;
      mIsEventMarkedDead = true;
    }
}

void VoInputKey::RemoveAllEvents() { mEvents.clear(); }

namespace {
bool Happened(int key, VoInputKey::Type type) {
  switch (type) {
    case VoInputKey::kDown:
      return Input::GetKeyDown(key);
    case VoInputKey::kHold:
      return Input::GetKey(key);
    case VoInputKey::kUp:
      return Input::GetKeyUp(key);
  }
  return false;
}
}  // namespace

void VoInputKey::Update() {
  if (mIsEventMarkedDead) {
    for (size_t i = mEvents.size(); i-- > 0;)
      if (mEvents[i].mIsDead) mEvents.erase(mEvents.begin() + static_cast<long>(i));
    mIsEventMarkedDead = false;
  }
  // The length is read afresh each step: callbacks may add registrations or empty the list.
  for (size_t i = 0; i < mEvents.size(); ++i) {
    VoInputKeyEvent& e = mEvents[i];
    if (e.mIsDead) continue;
    if (e.mDelegate.expired()) {
      // Its owner is gone (a screen destroyed without removing it): never call into it.
      e.mIsDead = true;
      mIsEventMarkedDead = true;
      continue;
    }
    if (!Happened(e.mKeyCode, e.mType)) continue;
    OnKey callback = e.mDelegate;  // the list may grow and move under the call
    callback();
  }
}

}  // namespace frostwake
