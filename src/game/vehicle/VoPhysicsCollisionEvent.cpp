/*
 * Every physics callback raises the event of the same kind, with the component's own game object
 * put in front of the argument. A handler subscribed to several objects can therefore tell from
 * that first value which of them was touched.
 */
#include "game/vehicle/VoPhysicsCollisionEvent.h"

namespace frostwake {

void VoPhysicsCollisionEvent::OnCollisionEnter(const fw::Collision& c) { HandleCollisionEnter.Raise(gameObject(), c); }
void VoPhysicsCollisionEvent::OnCollisionStay(const fw::Collision& c) { HandleCollisionStay.Raise(gameObject(), c); }
void VoPhysicsCollisionEvent::OnCollisionExit(const fw::Collision& c) { HandleCollisionExit.Raise(gameObject(), c); }
void VoPhysicsCollisionEvent::OnTriggerEnter(fw::Collider* other) { HandleTriggerEnter.Raise(gameObject(), other); }
void VoPhysicsCollisionEvent::OnTriggerStay(fw::Collider* other) { HandleTriggerStay.Raise(gameObject(), other); }
void VoPhysicsCollisionEvent::OnTriggerExit(fw::Collider* other) { HandleTriggerExit.Raise(gameObject(), other); }

}  // namespace frostwake
