#pragma once
// Turns the hidden wreck template into the rag-doll at death: the parts leave the wreck, take the
// skier's pose part by part, fly on with the racer's (capped) velocity and are joined by joints that
// break under load. Its position is the rocket part's, at the offset the wreck had at death.
#include <array>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class Wreck;

class WreckPhysics : public fw::Component {
 public:
  static constexpr int kPartCount = 17;
  static const std::array<const char*, kPartCount> kPartNames;
  static constexpr float kMaxSpeed = 75.0f;
  static constexpr float kBreakForce = 1000.0f;
  static constexpr float kBreakTorque = 1000.0f;
  static constexpr const char* kFollowName = "Rocket";

  fw::Vector3 mFollowOffset;

  void Awake() override;
  void Start() override;

  fw::GameObject* followObject() const { return mFollow.get(); }

 private:
  void OnWreck(fw::GameObject* inVis, fw::Vector3 inVelocity);
  void OnPosRequest(fw::Vector3& inPosition);
  void CreateJoints(const std::array<fw::GameObject*, kPartCount>& inParts);

  fw::WeakRef<fw::GameObject> mFollow;
};

}  // namespace frostwake
