#pragma once
// The pictures the tracks are painted with, made in code so they cost no files. Each tiles without a
// seam and is the same on every run. Surface pictures run across the track in x (u) and along it in y
// (v, the way the race goes).
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace frostwake::tracktextures {

// Where the surface's marks sit, as fractions of the picture's width and height. The picture's middle
// follows the racing line.
inline constexpr float kLaneMarks[2] = {0.32f, 0.68f};
inline constexpr float kLaneMarkWidth = 0.014f;
inline constexpr int kLaneDashes = 8;  // dashes per picture along the track
inline constexpr int kChevrons = 3;    // arrows on the racing line per picture

// Snow with grain and blotches, dashed lane marks either side of the racing line and chevrons on it in
// the mark colour, pointing the way the race goes (+y).
fw::Texture2DPtr SurfaceTexture(const fw::Color& inMarkColor, int inSize = 256);
// Kerb blocks along an edge strip: the edge colour and white in turn along y, a dark line on the inner
// side (x = 1).
fw::Texture2DPtr KerbTexture(const fw::Color& inEdgeColor);
// Clear blue ice with pale cracks and frost: the obstacles, unlike the white road.
fw::Texture2DPtr IceTexture(int inSize = 128);
// Layered grey rock for cliffs and piers.
fw::Texture2DPtr RockTexture(int inSize = 128);
// Fine light-and-dark grain to lay over vertex-coloured ground.
fw::Texture2DPtr GrainTexture(int inSize = 128);

// A noise value in 0..1 for a lattice point: the generators' shared source of variety.
float Noise(uint32_t inX, uint32_t inY, uint32_t inSeed);

}  // namespace frostwake::tracktextures
