#pragma once
// Sweeps one profile curve along one path curve: a tube or ribbon of constant cross-section.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/track/VoMeshSweep.h"

namespace frostwake {

class VoSpline;

class VoMeshRail : public fw::Component {
 public:
  using Type = VoMeshSweep::Type;
  using TriangleDir = VoMeshSweep::TriangleDir;

  Type mType = Type::kLinePoints;
  int mRows = 3;
  int mColums = 3;
  fw::WeakRef<VoSpline> mPathSpline;
  fw::WeakRef<VoSpline> mProfileSpline;
  std::string mSavePath = "Assets/";

  void Build();
  fw::Vector3 GetPos(const fw::Vector3& inPathPoint, const fw::Quaternion& inPathRotation,
                     const fw::Vector3& inProfilePoint) const;
};

}  // namespace frostwake
