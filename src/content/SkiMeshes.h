#pragma once
// Low-poly meshes for a racer, made in code: the skier's parts (named as the wreck's part table
// names them), the skis, the rocket, the exhaust flame and the shadow. Vertex colours carry the
// detail (boots, gloves, visor, nozzle); the paint is the material colour they are multiplied by.
#include "engine/geometry/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace frostwake::skimeshes {

// Builds a mesh of flat-shaded convex pieces, each wound clockwise as seen from outside.
class MeshBuilder {
 public:
  // A tapered block from inA to inB: width and depth across it at each end. inUpHint sets which
  // way "depth" points.
  MeshBuilder& Segment(const fw::Vector3& inA, const fw::Vector3& inB, float inWidthA, float inDepthA, float inWidthB,
                       float inDepthB, const fw::Color& inColor,
                       const fw::Vector3& inDepthHint = fw::Vector3::forward());
  MeshBuilder& Box(const fw::Vector3& inCenter, const fw::Vector3& inSize, const fw::Color& inColor);
  // A prism of inSides sides along inA..inB, radius at each end; a radius of 0 makes a cone.
  MeshBuilder& Tube(const fw::Vector3& inA, const fw::Vector3& inB, float inRadiusA, float inRadiusB, int inSides,
                    const fw::Color& inColor);
  // A flat quad facing up.
  MeshBuilder& FlatQuad(const fw::Vector3& inCenter, float inWidth, float inLength, const fw::Color& inColor);
  // Everything moved by inOffset (a part's mesh is built in skin space, then shifted to its pivot).
  fw::MeshPtr Build(const char* inName, const fw::Vector3& inOffset = fw::Vector3::zero()) const;

 private:
  // One convex polygon face, oriented away from inInside.
  void Face(const std::vector<fw::Vector3>& inCorners, const fw::Vector3& inInside, const fw::Color& inColor);

  fw::Mesh mMesh;
};

}  // namespace frostwake::skimeshes
