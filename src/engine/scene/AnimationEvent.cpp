#include "engine/scene/AnimationEvent.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"

namespace fw {

void SendAnimationEvent(GameObject& inObject, const AnimationEvent& inEvent) {
  bool taken = false;
  // Receivers may add or remove components when called: gather them first.
  std::vector<WeakRef<Component>> receivers;
  for (const auto& component : inObject.components())
    if (!component->IsDestroying() && dynamic_cast<AnimationEventReceiver*>(component.get()))
      receivers.emplace_back(component.get());
  for (const auto& receiver : receivers)
    if (Component* component = receiver.get())
      taken = dynamic_cast<AnimationEventReceiver*>(component)->ReceiveAnimationEvent(inEvent) || taken;
  if (!taken) LogWarning("Animation event " + inEvent.function + " on " + inObject.name() + " has no receiver");
}

std::vector<AnimationEvent> EventsPassed(const std::vector<AnimationEvent>& inEvents, float inFrom, float inTo,
                                         float inEnd, int inWraps) {
  std::vector<AnimationEvent> out;
  if (inEvents.empty()) return out;
  auto span = [&](float inLow, float inHigh, bool inHighIncluded) {
    for (const AnimationEvent& event : inEvents)
      if (event.time >= inLow && (event.time < inHigh || (inHighIncluded && event.time <= inHigh)))
        out.push_back(event);
  };
  if (inWraps <= 0) {
    // Reaching the end (a clip that stops there) takes the events at the end too, but only once.
    span(inFrom, std::min(inTo, inEnd), inTo >= inEnd && inFrom < inEnd);
    return out;
  }
  span(inFrom, inEnd, true);
  // A long step on a short loop: each whole loop once more, but not without end after a stall.
  constexpr int kMostWholeLoops = 8;
  for (int loop = 1; loop < std::min(inWraps, kMostWholeLoops + 1); ++loop) span(0.0f, inEnd, true);
  span(0.0f, inTo, false);
  return out;
}

void SortEvents(std::vector<AnimationEvent>& ioEvents) {
  std::stable_sort(ioEvents.begin(), ioEvents.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace fw
