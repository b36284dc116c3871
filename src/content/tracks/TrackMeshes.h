#pragma once
// Plain meshes a track scene is dressed with: boxes for ice and scenery, the water plane, the ground.
#include "content/tracks/TrackData.h"
#include "engine/geometry/Mesh.h"

namespace frostwake::trackmeshes {

// A box centred on the origin, with flat faces.
fw::MeshPtr Box(const fw::Vector3& inSize, const fw::Color& inColor);
// A flat square of the given edge length at y = 0.
fw::MeshPtr Plane(float inSize, const fw::Color& inColor);
// The height field of a track's ground.
fw::MeshPtr Terrain(const TrackData::Terrain& inTerrain, const fw::Color& inColor);
// Kerb strips of the given width along both edges of a swept surface (a grid of rows along, columns
// across, as the sweep makes it), lifted a little off it. v counts kerb blocks along the edge.
fw::MeshPtr EdgeBands(const fw::Mesh& inSurface, float inWidth, float inLift, float inBlockLength);
// Colours ground by its lie: snow where it is flat, rock on steep faces, darker wet rock just above the sea.
void PaintTerrain(fw::Mesh& inOutMesh, const fw::Color& inSnow, const fw::Color& inRock, float inWaterHeight);

}  // namespace frostwake::trackmeshes
