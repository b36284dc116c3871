#pragma once
// A weighted random choice of a name (which of several scene parts or templates to use). Nothing in
// the shipped scenes uses this; kept for scenes that do.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class VoSceneLocator : public fw::Component {
 public:
  struct TemplateInfo {
    std::string mName;
    float mProbability = 1.0f;
  };

  std::vector<TemplateInfo> mRandomInfos;

  // No entries: this object's own name; else one entry's name, drawn by weight.
  std::string GetName() const;
};

}  // namespace frostwake
