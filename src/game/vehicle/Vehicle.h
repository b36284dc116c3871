#pragma once
// A racer's event hub. Every racer component (physics, damage, distance, input, AI, rockets, camera,
// visuals) finds the Vehicle on its own object and talks to the others only through it; the hub keeps
// nothing but its subscriber lists.
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {

class ItemTrigger;

class Vehicle : public fw::Component {
 public:
  // Events.
  fw::Event<float> HandleTurn;          // steering input, -1 (left) .. 1 (right)
  fw::Event<float> HandleSetThrust;     // thrust force
  fw::Event<> HandleRocketBoost;        // a rocket stage fired
  fw::Event<bool> HandleSetBrake;       // true: held in place
  fw::Event<bool> HandleIsGrounded;     // raised on changes only
  fw::Event<float> HandleHitVehicle;    // relative speed of a collision with another racer
  fw::Event<fw::Vector3> HandleHitIce;  // racer velocity at the touch
  fw::Event<ItemTrigger*> HandleEnterItemTrigger;
  fw::Event<ItemTrigger*> HandleExitItemTrigger;
  fw::Event<fw::Vector3> HandleDeath;  // racer velocity at death
  fw::Event<fw::Vector3, fw::Quaternion> HandleTransformUpdated;
  fw::Event<float> HandleSetMass;
  fw::Event<float> HandleSetArea;
  fw::Event<const VehiclePhysics::Setup&> HandleSetup;
  fw::Event<> HandleDamage;

  // Requests: the caller presets the value, each answerer may overwrite it.
  fw::Request<float> HandleSpeedRequest;
  fw::Request<fw::Vector3> HandleVelocityRequest;
  fw::Request<float> HandleMaxTurnAngleRequest;
  // The physics hands out its own live record (not a copy); askers only read it. Preset nullptr.
  fw::Request<VehiclePhysics::GroundInfo*> HandleGroundInfoRequest;
  fw::Request<bool> HandleIsGroundedRequest;
  fw::Request<bool> HandleIsDeadRequest;
  fw::Request<float> HandleDistanceRequest;

  void FireTurn(float inTurn) { HandleTurn.Raise(inTurn); }
  void FireSetThrust(float inThrust) { HandleSetThrust.Raise(inThrust); }
  void FireRocketBoost() { HandleRocketBoost.Raise(); }
  void FireSetBrake(bool inIsBrake) { HandleSetBrake.Raise(inIsBrake); }
  void FireIsGrounded(bool inIsGrounded) { HandleIsGrounded.Raise(inIsGrounded); }
  void FireHitVehicle(float inSpeed) { HandleHitVehicle.Raise(inSpeed); }
  void FireHitIce(fw::Vector3 inVel) { HandleHitIce.Raise(inVel); }
  void FireEnterItemTrigger(ItemTrigger* inTrigger) { HandleEnterItemTrigger.Raise(inTrigger); }
  void FireExitItemTrigger(ItemTrigger* inTrigger) { HandleExitItemTrigger.Raise(inTrigger); }
  void FireDeath(fw::Vector3 inVel) { HandleDeath.Raise(inVel); }
  void FireTransformUpdated(fw::Vector3 inPos, fw::Quaternion inRot) { HandleTransformUpdated.Raise(inPos, inRot); }
  void FireSetMass(float inMass) { HandleSetMass.Raise(inMass); }
  void FireSetArea(float inArea) { HandleSetArea.Raise(inArea); }
  void FireSetup(const VehiclePhysics::Setup& inSetup) { HandleSetup.Raise(inSetup); }
  void FireDamage() { HandleDamage.Raise(); }

  void RequestSpeed(float& inSpeed) { HandleSpeedRequest.Ask(inSpeed); }
  void RequestVelocity(fw::Vector3& inVel) { HandleVelocityRequest.Ask(inVel); }
  void RequestMaxTurnAngle(float& inAngle) { HandleMaxTurnAngleRequest.Ask(inAngle); }
  void RequestGroundInfo(VehiclePhysics::GroundInfo*& inInfo) { HandleGroundInfoRequest.Ask(inInfo); }
  void RequestIsGrounded(bool& inIsGrounded) { HandleIsGroundedRequest.Ask(inIsGrounded); }
  void RequestIsDead(bool& inIsDead) { HandleIsDeadRequest.Ask(inIsDead); }
  void RequestDistance(float& inDistance) { HandleDistanceRequest.Ask(inDistance); }
};

}  // namespace frostwake
