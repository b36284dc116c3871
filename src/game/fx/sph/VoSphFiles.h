#pragma once
// The spray's two file kinds, JSON objects whose values are decimal number texts: a baked frame
// ("Count", then iX, iY per particle) and a full state (also iU, iV, iP, iNP, iM). Floats are
// written as the shortest text that reads back to the same float, so a reload is exact.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/fx/sph/VoSphSolver.h"

namespace frostwake {

class VoSphFiles {
 public:
  static std::string FloatText(float inValue);
  // A folder setting as a name below the asset folder: a leading slash only says "from the top".
  static std::string Folder(const std::string& inDir);

  static std::optional<std::string> EncodeFrame(const std::vector<VoSphParticle>& inParticles, int inCount);
  static std::optional<std::string> EncodeState(const std::vector<VoSphParticle>& inParticles, int inCount);

  // False, with the reason, when the text is no such file (nothing decoded is then kept).
  static bool DecodeFrame(std::string_view inText, std::vector<fw::Vector2>& outPositions, std::string& outError);
  // Particles beyond inCapacity are a fault of the file: refused, not cut off.
  static bool DecodeState(std::string_view inText, int inCapacity, std::vector<VoSphParticle>& outParticles,
                          std::string& outError);
};

}  // namespace frostwake
