#pragma once
// The pre-race screen's texts: which race comes next, its kind, laps or gates, and the track, with the
// track's preview shown. Opening the screen is also when a race loaded last time counts as run.
#include <string>

#include "engine/scene/Component.h"

namespace fw {
class Text;
}

namespace frostwake {

class PreRaceInfo : public fw::Component {
 public:
  static constexpr const char* kTextFolder = "Canvas/Safe area/";
  static constexpr const char* kTrackFolder = "Tracks/";

  // The text widget at "Canvas/Safe area/" + inName, or null.
  fw::Text* GetText(const std::string& inName) const;

  void Awake() override;

 private:
  void SetText(const std::string& inName, const std::string& inText) const;
};

}  // namespace frostwake
