/*
 * Maps steering to a point in the turn animation. The Ski on the same object announces the racer,
 * whose turns set mGoalT, and the loaded skin, which supplies the animator. Update then eases mT
 * towards mGoalT and poses the skin at mT.
 */
#include "game/fx/SkiAnimator.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"
#include "game/fx/Ski.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void SkiAnimator::Awake() {
  if (auto* ski = GetComponent<Ski>()) {
    ski->HandleSetVehicle.Add(this, &SkiAnimator::OnSetVehicle);
    ski->HandleVisLoaded.Add(this, &SkiAnimator::OnVisLoaded);
  }
}

void SkiAnimator::OnSetVehicle(Vehicle* inVehicle) {
  if (inVehicle) inVehicle->HandleTurn.Add(this, &SkiAnimator::OnTurn);
}

void SkiAnimator::OnVisLoaded() {
  Transform* animated = transform().Find(kAnimatedPath);
  mAnimator = animated ? animated->gameObject()->GetComponent<Animator>() : nullptr;
  if (!mAnimator) return;
  // At speed 0 the animation does not advance by itself, so the pose changes only when Play is
  // given a new time; 0.5 is the straight pose.
  mAnimator->speed = 0.0f;
  mAnimator->Play(kTurnState, 0, 0.5f);
}

void SkiAnimator::OnTurn(float inTurn) {
  if (!mAnimator || std::isnan(inTurn)) return;
  // Moves -1..1 onto 0..1: a turn of 0.5 becomes 0.75, and anything past full lock stays at the
  // end pose.
  mGoalT = (Mathf::Clamp(inTurn, -1.0f, 1.0f) + 1.0f) * 0.5f;
}

void SkiAnimator::Update() {
  // The easing goes on even when nobody looks, so the pose is current once someone does. At 60
  // frames a second a frame covers a tenth of the remaining gap.
  mT = Mathf::Lerp(mT, mGoalT, Time::deltaTime() * kEaseRate);
  // The lean is only seen: with nobody looking the skier is posed once someone does.
  if (mAnimator && Viewing::active()) mAnimator->Play(kTurnState, 0, mT);
}

}  // namespace frostwake
