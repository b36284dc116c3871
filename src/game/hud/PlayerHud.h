#pragma once
// The HUD's own event hub, on the root of the "Player/Hud" template next to its five workers.
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
class Text;
}  // namespace fw

namespace frostwake {

class PlayerHud : public fw::Component {
 public:
  // What the counter, place and message texts turn to when a gate is missed.
  static constexpr fw::Color sGateMissColor{0.5f, 0.0f, 0.0f, 1.0f};

  // True for touch control, false for tilt.
  fw::Event<bool> HandleSetInput;
  void FireSetInput(bool inIsTouch) { HandleSetInput.Raise(inIsTouch); }

  // A widget below the HUD root by path; null, with a log line naming the component, when missing.
  static fw::GameObject* FindWidget(const fw::Component& inFrom, const char* inPath);
  static fw::Text* FindText(const fw::Component& inFrom, const char* inPath);
};

}  // namespace frostwake
