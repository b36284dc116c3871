#pragma once
// Relays an animation clip's keyframe calls as events, so any component can react to a moment in an
// animation without the clip knowing it. An integer call can instead pick a value from a table.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/AnimationEvent.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoAnimationListener : public fw::Component, public fw::AnimationEventReceiver {
 public:
  enum class OverrideType { kNone = 0, kInt = 1, kFloat = 2, kString = 3, kObject = 4 };

  fw::Event<> HandleAnimEvent;
  fw::Event<int> HandleAnimEventInt;
  fw::Event<float> HandleAnimEventFloat;
  fw::Event<std::string> HandleAnimEventString;
  fw::Event<fw::Object*> HandleAnimEventObject;

  OverrideType mType = OverrideType::kNone;
  std::vector<int> mInt;
  std::vector<float> mFloat;
  std::vector<std::string> mString;
  std::vector<fw::WeakRef<fw::Object>> mObject;

  // The keyframes' entry points.
  void OnAnimationEvent();
  void OnAnimationEventInt(int inValue);
  void OnAnimationEventFloat(float inValue);
  void OnAnimationEventString(const std::string& inValue);
  void OnAnimationEventObject(fw::Object* inValue);

  // A clip's call by the entry point's name, with the argument the name takes.
  bool ReceiveAnimationEvent(const fw::AnimationEvent& inEvent) override;
};

}  // namespace frostwake
