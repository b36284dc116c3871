#include "content/hub/HubPaintLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/Hub.h"

namespace frostwake {

// At creation, so the picker's first paint (when it becomes active) is heard.
void HubPaintLabel::Awake() {
  if (Hub* hub = GetComponentInParent<Hub>()) {
    hub->HandlePaintSet.Add(this, &HubPaintLabel::OnPaintSet);
    hub->HandleOptions.Add(this, &HubPaintLabel::OnOptions);
  }
}

// Away with the row while the options panel is open.
void HubPaintLabel::OnOptions(bool inIsOn) { gameObject()->SetActive(!inIsOn); }

void HubPaintLabel::OnPaintSet(const std::string& inName) {
  if (auto* text = GetComponent<fw::Text>()) text->text = inName;
}

}  // namespace frostwake
