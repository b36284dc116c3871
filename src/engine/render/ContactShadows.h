#pragma once
// Soft dark blobs on the surfaces below the objects listed here (the racers), so they sit on the ground
// rather than float. Whoever knows the casters lists them each frame; the renderer darkens materials that
// receive them (the float property "_ReceiveShadows" set to 1).
#include <vector>

#include "engine/math/Vector3.h"

namespace fw {

class ContactShadows {
 public:
  struct Caster {
    Vector3 position;  // the point the blob hangs below
    float radius = 1.5f;
  };
  // The renderer passes this many at most, nearest the camera first, and none farther than kMaxDistance
  // (a blob there is a few pixels: not worth its cost on every fragment).
  static constexpr int kMaxCasters = 4;
  static constexpr float kMaxDistance = 80.0f;

  static void Set(std::vector<Caster> inCasters) { sCasters = std::move(inCasters); }
  static void Clear() { sCasters.clear(); }
  static const std::vector<Caster>& casters() { return sCasters; }

 private:
  static inline std::vector<Caster> sCasters;
};

}  // namespace fw
