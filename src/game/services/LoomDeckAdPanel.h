#pragma once
// The service's advert on the phones (the desktop shows none): one button over the whole screen, 10
// pixels in from every edge, labelled with the advert's tag. A touch, the mouse or Return presses it
// (the UI's focus starts on it), and the press closes the advert, once: the completion of the game's
// call follows from whoever showed it.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class LoomDeckAdPanel : public fw::Component {
 public:
  static constexpr const char* kTemplate = "LoomDeck/AdPanel";
  static constexpr const char* kButtonPath = "Canvas/AdButton";
  static constexpr const char* kTextPath = "Canvas/AdButton/Text";
  // The button's inset from the screen's edges, in pixels.
  static constexpr float kInset = 10.0f;

  // Set by whoever shows the advert, before its first frame: the button's text and what its press does
  // (LoomDeck::DismissAd when not set).
  std::string label;
  std::function<void()> onClick;

  // Puts the panel up, kept through scene loads until it is destroyed; label and onClick as above
  // (empty and null: the defaults). Null, with a log line, when the panel's template is missing.
  static fw::GameObject* Show(const std::string& inLabel = "", std::function<void()> inOnClick = nullptr);

  void Start() override;
  // Keeps the inset in pixels as the window changes size.
  void LateUpdate() override;

 private:
  bool mIsClosed = false;
};

}  // namespace frostwake
