#pragma once
// Creates the racer's visual object from a template when the racer first becomes active. The visuals
// live on their own object, so they stay when the racer dies and its object is switched off.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class VehicleVisLoader : public fw::Component {
 public:
  VehicleVisLoader() = default;
  explicit VehicleVisLoader(std::string inTemplatePath) : mTemplatePath(std::move(inTemplatePath)) {}

  std::string mTemplatePath;

  void Start() override;

  // The visual object made at start, if its template exists.
  fw::GameObject* visual() const { return mVisual.get(); }

 private:
  fw::WeakRef<fw::GameObject> mVisual;
};

}  // namespace frostwake
