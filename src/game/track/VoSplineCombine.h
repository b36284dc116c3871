#pragma once
// Groups splines for the authoring tools; no behaviour of its own.
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class VoSpline;

class VoSplineCombine : public fw::Component {
 public:
  std::vector<VoSpline*> mSplines;
};

}  // namespace frostwake
