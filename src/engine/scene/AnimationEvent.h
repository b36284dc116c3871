#pragma once
// Calls placed at moments of an animation. A clip names an entry point of a component on its object
// and one argument; when the playing time passes the moment, every component on that object that takes
// animation calls is offered it. The clip knows nothing of who listens.
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace fw {

class GameObject;

struct AnimationEvent {
  enum class Argument { kNone, kInt, kFloat, kString, kObject };

  float time = 0.0f;  // in the player's own time (normalized for Animator, key time for a key file)
  std::string function;
  Argument argument = Argument::kNone;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
  WeakRef<Object> objectValue;
};

// A component that takes animation calls; it answers whether it has the named entry point.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual bool ReceiveAnimationEvent(const AnimationEvent& inEvent) = 0;
};

// Offers the call to every receiver on the object; a call that none takes is a fault of the clip, logged.
void SendAnimationEvent(GameObject& inObject, const AnimationEvent& inEvent);

// The events, in time order, that the time passes in one step from inFrom to inTo of a clip inEnd
// long, having come round the loop inWraps times: from inFrom (included) to the end, every event of
// each whole loop between, then from the start up to inTo (excluded). The end itself counts as reached
// whenever the step gets there, so an event at the very end fires once each time round as well.
std::vector<AnimationEvent> EventsPassed(const std::vector<AnimationEvent>& inEvents, float inFrom, float inTo,
                                         float inEnd, int inWraps);

// Orders events by time, those at the same time kept as they were given.
void SortEvents(std::vector<AnimationEvent>& ioEvents);

}  // namespace fw
