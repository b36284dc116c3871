#pragma once
// The pre-race screen's buttons: Next loads the race, Hub (and the back key) go back to the hub.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class PreRaceButtons : public fw::Component {
 public:
  static constexpr const char* kButtonFolder = "Canvas/Safe area/";

  // The button at "Canvas/Safe area/" + inName: the click sound at once, inCallback on the delayed click.
  fw::GameObject* SetupButton(const std::string& inName, std::function<void()> inCallback);

  void Awake() override;

  void OnNextButton();
  void OnHubButton();
  void OnEscape();

 private:
  // Next acts once: a second click within the delay would load the race twice or ask for a second
  // advert. The way back to the hub stays open, also while an advert is up.
  bool mIsNextPressed = false;
};

}  // namespace frostwake
