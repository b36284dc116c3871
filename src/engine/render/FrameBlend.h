#pragma once
// Smooth drawing between game frames. The game moves everything in whole frames of a fixed step, while
// a display may show more pictures than that; so the renderer keeps, for every transform it draws (the
// meshes' and the cameras'), its world pose after the last game frame and after the one before, and
// draws it at a point between the two: alpha 0 is the frame before exactly, 1 the last frame exactly,
// 0.5 halfway. The blob shadows blend with their casters, and particles draw back along their motion.
// Only the drawing reads any of this: the transforms stay as the frames left them.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ContactShadows.h"

namespace fw {

class Transform;
class World;

// A world placement, with its exact matrix.
struct DrawnPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  Matrix4x4 matrix;

  static DrawnPose Of(const Transform& inTransform);
  // a's own matrix at alpha 0 or less, b's at 1 or more; between, position and scale straight across
  // and the rotation along the shorter arc.
  static Matrix4x4 Blend(const DrawnPose& a, const DrawnPose& b, float inAlpha);
};

class FrameBlend {
 public:
  // A jump farther than this between two frames (a racer set back on the track, a camera cut) is
  // drawn where it lands, not swept across.
  static constexpr float kMaxSweep = 40.0f;

  // After a game frame of inStepSeconds: every drawn transform's pose now is its last, the one it had
  // before its previous. Transforms seen for the first time have no previous and draw as they are.
  void Capture(World& inWorld, float inStepSeconds);
  void Clear();

  void SetAlpha(float inAlpha);
  float alpha() const { return mAlpha; }
  // Drawing inside a game frame, before it is captured: what moved in the frame blends from its last
  // captured pose to where it stands now. Outside one (between frames) the last two captures blend.
  void SetInFrame(bool inIsInFrame) { mIsInFrame = inIsInFrame; }
  // A transform put in place for the drawing only (a free camera), drawn as it stands; null: none.
  void DrawAsItStands(const Transform* inTransform) { mAsItStands = inTransform; }
  // How far back from the last frame the drawing is, in game seconds.
  float secondsBack() const { return (1.0f - mAlpha) * mStep; }

  // What to draw a transform with.
  Matrix4x4 MatrixOf(const Transform& inTransform) const;
  Vector3 PositionOf(const Transform& inTransform) const;
  Quaternion RotationOf(const Transform& inTransform) const;
  // The blob shadows' casters as the game listed them, moved to the drawn point when the list is the
  // same length as the frame before's (the same racers in the same order).
  std::vector<ContactShadowCaster> Casters() const;

 private:
  struct Entry {
    uint64_t id = 0;     // the transform's, so a new one at a freed address starts afresh
    uint64_t stamp = 0;  // its change stamp when captured
    DrawnPose previous, last;
    bool moved = false;
  };
  // The two poses to blend, or false where the transform draws as it stands.
  bool Ends(const Transform& inTransform, DrawnPose& outFrom, DrawnPose& outTo) const;
  void Take(const Transform& inTransform, std::unordered_map<const Transform*, Entry>& ioNext);

  std::unordered_map<const Transform*, Entry> mEntries;
  std::vector<ContactShadowCaster> mPreviousCasters, mLastCasters;
  float mAlpha = 1.0f;
  float mStep = 0.0f;
  bool mIsInFrame = false;
  const Transform* mAsItStands = nullptr;
};

}  // namespace fw
