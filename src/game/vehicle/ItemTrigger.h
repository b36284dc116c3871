#pragma once
// Marks a trigger volume of a track scene (finish line, death zone, gate) so that a racer passing
// through it can tell its hub what it passed.
#include <cstdint>

#include "engine/scene/Component.h"

namespace frostwake {

class ItemTrigger : public fw::Component {
 public:
  enum class Type : int32_t {
    kNone = 0,
    kDeath = 1,
    kFinish = 2,
    kGateHit = 3,
    kGateMissRight = 4,
    kOcean = 5,
    kGateMissLeft = 6,
  };

  ItemTrigger() = default;
  explicit ItemTrigger(Type inType) : mType(inType) {}

  Type mType = Type::kNone;
};

}  // namespace frostwake
