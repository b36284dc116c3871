#pragma once
// Names the paint under the ski: the text on its object follows every paint the hub sets.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class HubPaintLabel : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnPaintSet(const std::string& inName);
};

}  // namespace frostwake
