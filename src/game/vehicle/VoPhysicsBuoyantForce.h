#pragma once
// Applies the forces of every buoyant sphere on its object and below to the object's body, each at its
// sphere's position, so a body held up by several spheres rolls and pitches on the water.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Rigidbody;
}

namespace frostwake {

class VoPhysicsBuoyantForce : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnBuoyancyForce(fw::Vector3 force, fw::Vector3 position);
  fw::WeakRef<fw::Rigidbody> mBody;
};

}  // namespace frostwake
