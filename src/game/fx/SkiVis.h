#pragma once
// Builds the racer's skin "Ski/Vis" under the visual object, paints it with the racer's stored paint
// and shows the shadow while the racer is on the ground.
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
class Material;
}  // namespace fw

namespace frostwake {

class Ski;
class Vehicle;

class SkiVis : public fw::Component {
 public:
  static constexpr const char* kSkinPath = "Ski/Vis";
  static constexpr float kSkinLift = 0.15f;

  // The next computer racer whose stored paint is used; back to 1 when any visual goes (the race ends).
  static inline int sIndex = 1;

  fw::GameObject* mShadowGo = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The paint this visual wears (none before the racer is set, or when the paint is missing).
  fw::Material* material() const { return mMaterial; }

 private:
  void OnSetVehicle(Vehicle* inVehicle);
  void OnIsGrounded(bool inIsGrounded);

  Ski* mSki = nullptr;
  fw::Material* mMaterial = nullptr;
};

}  // namespace frostwake
