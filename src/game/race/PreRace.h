#pragma once
// The pre-race screen's clean-up: memory is handed back when the screen opens, before a race loads.
#include "engine/scene/Component.h"

namespace frostwake {

class PreRace : public fw::Component {
 public:
  void Awake() override;
};

}  // namespace frostwake
