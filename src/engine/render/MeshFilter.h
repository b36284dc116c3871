#pragma once
#include "engine/geometry/Mesh.h"
#include "engine/scene/Component.h"

namespace fw {

// Holds the mesh an object shows (and that a mesh collider may take).
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

}  // namespace fw
