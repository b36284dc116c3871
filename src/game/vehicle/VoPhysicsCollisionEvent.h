/*
 * Other code subscribes to the public events, and the physics callbacks overridden below raise
 * them. The component filters nothing and remembers no contacts, so a subscriber that needs to
 * know what is touching now has to keep count from enter and exit.
 */
#pragma once
// Relays the contact calls of its object as events, so components elsewhere can react to them.
#include "engine/events/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoPhysicsCollisionEvent : public fw::Component {
 public:
  // The first argument is the object carrying this component, not the one it met.
  fw::Event<fw::GameObject*, const fw::Collision&> HandleCollisionEnter;
  fw::Event<fw::GameObject*, const fw::Collision&> HandleCollisionStay;
  fw::Event<fw::GameObject*, const fw::Collision&> HandleCollisionExit;
  fw::Event<fw::GameObject*, fw::Collider*> HandleTriggerEnter;
  fw::Event<fw::GameObject*, fw::Collider*> HandleTriggerStay;
  fw::Event<fw::GameObject*, fw::Collider*> HandleTriggerExit;

  void OnCollisionEnter(const fw::Collision& collision) override;
  void OnCollisionStay(const fw::Collision& collision) override;
  void OnCollisionExit(const fw::Collision& collision) override;
  void OnTriggerEnter(fw::Collider* other) override;
  void OnTriggerStay(fw::Collider* other) override;
  void OnTriggerExit(fw::Collider* other) override;
};

}  // namespace frostwake
