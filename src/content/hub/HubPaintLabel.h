#pragma once
// Names the paint under the ski: the text on its object follows every paint the hub sets, and
// leaves with the paint row while the options panel is open.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class HubPaintLabel : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnPaintSet(const std::string& inName);
  void OnOptions(bool inIsOn);
};

}  // namespace frostwake
