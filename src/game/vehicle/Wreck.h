#pragma once
// The rag-doll's hub: the racer's visual tells it its paint and when to take over, and asks where it is.
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
class Material;
}  // namespace fw

namespace frostwake {

class Wreck : public fw::Component {
 public:
  fw::Event<fw::Material*> HandleMaterial;
  fw::Event<fw::GameObject*, fw::Vector3> HandleWreck;  // the skier's visual, the racer's velocity
  fw::Request<fw::Vector3> HandlePosRequest;

  void FireMaterial(fw::Material* inMaterial) { HandleMaterial.Raise(inMaterial); }
  void FireWreck(fw::GameObject* inVis, fw::Vector3 inVelocity) { HandleWreck.Raise(inVis, inVelocity); }
  void RequestPosition(fw::Vector3& inPosition) { HandlePosRequest.Ask(inPosition); }
};

}  // namespace frostwake
