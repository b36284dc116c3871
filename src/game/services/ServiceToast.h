#pragma once
// A short note at the top of the screen from the platform services (an achievement earned, where a
// shared picture went), up for kSeconds over whatever scene is running (it outlives scene loads). A
// newer one replaces it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace frostwake {

class ServiceToast : public fw::Component {
 public:
  static constexpr const char* kTemplate = "Services/Toast";
  static constexpr const char* kObjectName = "ServiceToast";
  static constexpr const char* kTextPath = "Canvas/Safe area/Toast/Text";
  static constexpr float kSeconds = 4.0f;

  static std::string AchievementText(const std::string& inTitle) { return "Achievement: " + inTitle; }
  // The note is logged too, so a run without a screen still says it.
  static void Show(const std::string& inText);

  std::string mText;

  void Start() override;

 private:
  fw::Routine HideLater();
};

}  // namespace frostwake
