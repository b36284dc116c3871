#pragma once
// Reports drags on a button as a direction and a distance in the world, through the pressing
// camera: the point under the pointer mDepth units in front of it. Needs a VoButtonEvents beside it.
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace frostwake {

class VoButtonSwipe : public fw::Component {
 public:
  // How far in front of the camera the pointer is mapped, so a thing at that depth follows it.
  float mDepth = 10.0f;
  fw::Vector3 mLastPos;

  fw::Event<fw::Vector2, float> HandleSwipe;

  void Awake() override;

  // The world point of a pointer, through its pressing camera (or the main one).
  fw::Vector3 WorldPoint(const fw::PointerEventData& inEvent) const;

 private:
  void OnPointerDown(const fw::PointerEventData& inEvent);
  void OnPointerDrag(const fw::PointerEventData& inEvent);
};

}  // namespace frostwake
