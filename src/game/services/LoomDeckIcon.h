#pragma once
// Sizes the game service's on-screen icon per scene: a scene named in largeIcon gets the large icon,
// one in smallIcon the small one (large wins when a scene is in both), any other leaves the size as
// it was. On the phones the service's icon is drawn (template kTemplate) in the scenes of the lists;
// the desktop draws none.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class LoomDeckIcon : public fw::Component {
 public:
  static constexpr const char* kTemplate = "LoomDeck/Icon";
  static constexpr float kSmallPixels = 56.0f;
  static constexpr float kLargePixels = 96.0f;

  static inline LoomDeckIcon* _this = nullptr;

  std::vector<std::string> smallIcon;
  std::vector<std::string> largeIcon;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnSceneLoaded(const std::string& inName);

 private:
  bool mIsListening = false;
};

}  // namespace frostwake
