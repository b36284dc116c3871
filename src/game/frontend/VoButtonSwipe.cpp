/*
 * Turns pointer samples into steps in world space. A press stores its point in mLastPos, and a
 * drag raises the step since the previous sample, not since the press, then moves mLastPos on for
 * the next one.
 */
#include "game/frontend/VoButtonSwipe.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/VoButtonEvents.h"

namespace frostwake {
using namespace fw;

void VoButtonSwipe::Awake() {
  auto* events = GetComponent<VoButtonEvents>();
  if (!events) {
    LogError("VoButtonSwipe: no VoButtonEvents on " + gameObject()->name());
    return;
  }
  events->HandlePointerDown.Add(this, &VoButtonSwipe::OnPointerDown);
  events->HandlePointerDrag.Add(this, &VoButtonSwipe::OnPointerDrag);
}

Vector3 VoButtonSwipe::WorldPoint(const PointerEventData& inEvent) const {
  const Camera* camera = inEvent.pressEventCamera();
  if (!camera) camera = Camera::main();
  const Vector3 screen(inEvent.position.x, inEvent.position.y, mDepth);
  // With no camera at all the raw screen point is returned, so steps are then measured in screen
  // units.
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void VoButtonSwipe::OnPointerDown(const PointerEventData& inEvent) { mLastPos = WorldPoint(inEvent); }

void VoButtonSwipe::OnPointerDrag(const PointerEventData& inEvent) {
  const Vector3 p = WorldPoint(inEvent);
  const Vector3 d = p - mLastPos;
  // The length counts z while the direction leaves it out: a step of (3, 0, 4) raises the
  // direction (0.6, 0) with the distance 5.
  const float distance = d.magnitude();
  // A sample that did not move has no direction.
  const Vector2 direction = distance > 0.0f ? Vector2(d.x / distance, d.y / distance) : Vector2(0, 0);
  HandleSwipe.Raise(direction, distance);
  mLastPos = p;
}

}  // namespace frostwake
