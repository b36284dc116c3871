#pragma once
// Plain meshes a track scene is dressed with: boxes for ice and scenery, the water plane, the ground.
#include "content/tracks/TrackData.h"
#include "engine/render/Mesh.h"

namespace frostwake::trackmeshes {

// A box centred on the origin, with flat faces.
fw::MeshPtr Box(const fw::Vector3& inSize, const fw::Color& inColor);
// A flat square of the given edge length at y = 0.
fw::MeshPtr Plane(float inSize, const fw::Color& inColor);
// The height field of a track's ground.
fw::MeshPtr Terrain(const TrackData::Terrain& inTerrain, const fw::Color& inColor);

}  // namespace frostwake::trackmeshes
