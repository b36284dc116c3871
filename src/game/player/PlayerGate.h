#pragma once
// Judges the player's passes through the chase gates: one verdict per pass, from where the player
// crosses the gate (its local x) shifted by the steering the player is holding. Too close to a post,
// inside or outside, wrecks the player.
#include <cstdint>

#include "engine/scene/Component.h"

namespace frostwake {

class Game;
class ItemTrigger;
class Vehicle;

class PlayerGate : public fw::Component {
 public:
  // Judged offsets, in the gate's local x, for an opening of half-width 2; a wider or narrower gate
  // moves them out or in by the difference.
  static constexpr float kOpeningHalfWidth = 2.0f;
  static constexpr float kHitLimit = 1.9f;   // beyond this inside the opening: hit the post
  static constexpr float kMissInner = 2.0f;  // beside the gate, between these two: brushed the post
  static constexpr float kMissOuter = 3.5f;
  static constexpr float kTurnShift = 0.5f;  // a full steering input moves the judged point this far

  void Awake() override;

  // The judged offset of a position in a gate's frame.
  float JudgedOffset(const fw::Transform& inGate) const;
  bool isDead() const { return mIsDead; }
  uint64_t lastHitId() const { return mLastHitId; }

 private:
  void OnEnterItemTrigger(ItemTrigger* inTrigger);
  void OnTurn(float inTurn) { mTurn = inTurn; }
  void Death();

  bool mIsDead = false;
  float mTurn = 0.0f;
  uint64_t mLastHitId = 0;
  Game* mGame = nullptr;
  Vehicle* mVehicle = nullptr;
};

}  // namespace frostwake
