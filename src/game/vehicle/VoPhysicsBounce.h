#pragma once
// A springy follower: a light body tied to the object by a damped spring. Its lag behind the object
// (the offsets) lets attached things wobble and bounce.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Rigidbody;
}

namespace frostwake {

class VoPhysicsBounce : public fw::Component {
 public:
  bool mIsDebugDraw = false;
  bool mIsXRelative = true;
  bool mIsYRelative = false;
  bool mIsZRelative = true;
  float mSpring = 0.5f;
  float mDamper = 0.01f;

  void Start() override;

  float xOffset() const { return Offset(0, mIsXRelative); }
  float yOffset() const { return Offset(1, mIsYRelative); }
  float zOffset() const { return Offset(2, mIsZRelative); }
  fw::Vector3 offset() const { return {xOffset(), yOffset(), zOffset()}; }

  fw::Rigidbody* baseBody() const { return mBaseBody.get(); }
  fw::Rigidbody* bounceBody() const { return mBounceBody.get(); }

 private:
  float Offset(int axis, bool relative) const;

  fw::WeakRef<fw::Rigidbody> mBaseBody;
  fw::WeakRef<fw::Rigidbody> mBounceBody;
};

}  // namespace frostwake
