/*
 * Finds menu buttons by path and subscribes two handlers to each, one for the immediate click and
 * one for the delayed click. WireScreenButton does the lookup and logging, and WireButton the
 * subscribing.
 */
#include "game/core/ScreenButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/VoButtonEvents.h"
#include "game/core/VoSound.h"

namespace frostwake {
using namespace fw;

void PlayButtonSound() {
  // With no sound player in the scene the click is silent.
  if (VoSound::sInstance) VoSound::sInstance->Play("Button");
}

bool WireButton(GameObject* inButton, Component& inOwner, std::function<void()> inAction) {
  VoButtonEvents* events = inButton ? inButton->GetComponent<VoButtonEvents>() : nullptr;
  if (!events) return false;
  events->HandlePointerClick.Add(&inOwner, [](const PointerEventData&) { PlayButtonSound(); });
  // The action is called unchecked, so it must not be an empty function.
  events->HandlePointerClickDelay.Add(&inOwner, [action = std::move(inAction)](const PointerEventData&) { action(); });
  return true;
}

GameObject* WireScreenButton(Component& inOwner, std::string_view inClassName, std::string_view inPath,
                             std::function<void()> inAction) {
  GameObject* button = inOwner.gameObject()->FindChild(inPath);
  // A missing object and one without VoButtonEvents log the same message. In the second case the
  // object is still returned, so a non-null result does not prove that it was wired.
  if (!WireButton(button, inOwner, std::move(inAction)))
    LogError(std::string(inClassName) + ": no button at " + std::string(inPath));
  return button;
}

bool SetChildActive(GameObject& inRoot, std::string_view inPath, bool inActive) {
  GameObject* child = inRoot.FindChild(inPath);
  if (!child) return false;
  child->SetActive(inActive);
  return true;
}

}  // namespace frostwake
