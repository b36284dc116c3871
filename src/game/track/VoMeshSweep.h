#pragma once
// What the rail and birail builders share: their enumerations and the grid mesh assembly.
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Vector3.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoMeshSweep {
 public:
  // kLinePoints: the sampled polylines the splines carry; kUserDefined: sample the splines here.
  enum class Type { kLinePoints = 0, kUserDefined = 1 };
  // Declared for the authoring tools; the sweeps always use one triangle order.
  enum class TriangleDir { kLeftRight = 0, kRightLeft = 1 };

  // Fills inOutMesh from a grid of inRows x inColumns vertices (row-major): triangles, per-vertex normals
  // (sum of unit face normals), u across, v = distance along inPathPoints over its whole length, black.
  static void AssembleGrid(std::vector<fw::Vector3> inVerts, int inRows, int inColumns,
                           const std::vector<fw::Vector3>& inPathPoints, fw::Mesh& inOutMesh);
  // The mesh of the object's mesh holder, creating the holder and the mesh when missing.
  static fw::Mesh& EnsureMesh(fw::GameObject& inObject);
};

}  // namespace frostwake
