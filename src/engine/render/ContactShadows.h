#pragma once
// Soft dark blobs on the surfaces below the objects listed here (the racers), so they sit on the ground
// rather than float. Whoever knows the casters lists them each frame; the renderer darkens materials that
// receive them (the float property "_ReceiveShadows" set to 1).
#include <algorithm>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/EngineContext.h"

namespace fw {

struct ContactShadowCaster {
  Vector3 position;  // the point the blob hangs below
  float radius = 1.5f;
  Vector3 up = Vector3::up();  // the normal of the ground under it, or the caster's own up
  float groundBelow = -1.0f;   // how far below along up the ground is; negative: not known
};

struct ContactShadowsState {
  std::vector<ContactShadowCaster> casters;
};

class ContactShadows {
 public:
  using Caster = ContactShadowCaster;
  // A blob falls at most this far below its caster along the surface's normal.
  static constexpr float kReachBelow = 14.0f;
  // The blob is drawn only within reachAcross of the line along up through the caster, and between these
  // distances below it along up: about the ground when that is known. Beyond, it fades out.
  static float spanFrom(const Caster& c) { return c.groundBelow < 0.0f ? -1.0f : c.groundBelow - 0.6f; }
  static float spanTo(const Caster& c) { return c.groundBelow < 0.0f ? kReachBelow : c.groundBelow + 0.6f; }
  // The widest the blob gets within its span: it spreads by kSpreadBelow of its radius a metre below the caster.
  static constexpr float kSpreadBelow = 0.06f;
  static float blobRadius(const Caster& c) { return c.radius * (1.0f + std::max(spanTo(c), 0.0f) * kSpreadBelow); }
  // Room past the blob's edge (the fade starts at 85 % of the reach, and a curved ground's normal strays from up):
  // every pixel the blob darkens and no more than needed, as each one drawn costs a software rasteriser.
  static float reachAcross(const Caster& c) { return blobRadius(c) * 1.2f + 0.3f; }
  // The renderer passes this many at most, nearest the camera first, and none farther than kMaxDistance
  // (a blob there is a few pixels: not worth its cost on every fragment).
  static constexpr int kMaxCasters = 4;
  static constexpr float kMaxDistance = 80.0f;

  static void Set(std::vector<Caster> inCasters) { S().casters = std::move(inCasters); }
  static void Clear() { S().casters.clear(); }
  static const std::vector<Caster>& casters() { return S().casters; }

 private:
  static ContactShadowsState& S() { return EngineContext::Of(&EngineContext::contactShadows); }
};

}  // namespace fw
