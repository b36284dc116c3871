/*
 * Replaces whatever note is up with a new toast made from the template, which survives scene loads
 * and destroys itself after kSeconds.
 */
#include "game/services/ServiceToast.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace frostwake {
using namespace fw;

void ServiceToast::Show(const std::string& inText) {
  Log("ServiceToast: " + inText);
  const Template* tpl = Resources::Load(kTemplate);
  // Without the template the text has still been logged, and a toast already up stays.
  if (!tpl) return;
  if (GameObject* old = GameObject::Find(std::string("/") + kObjectName)) {
    // Renamed first, so that a lookup by kObjectName cannot return the outgoing toast while its
    // object still exists.
    old->SetName("ServiceToast (replaced)");
    Destroy(old);
  }
  GameObject* toast = Resources::Instantiate(tpl);
  toast->SetName(kObjectName);
  GameObject::DontDestroyOnLoad(toast);
  if (ServiceToast* t = toast->GetComponent<ServiceToast>()) {
    t->mText = inText;
    // Set here too: a toast made inside a scene build starts later.
    if (GameObject* g = toast->FindChild(kTextPath))
      if (Text* text = g->GetComponent<Text>()) text->text = inText;
  }
}

void ServiceToast::Start() {
  if (GameObject* g = gameObject()->FindChild(kTextPath))
    if (Text* text = g->GetComponent<Text>()) text->text = mText;
  StartRoutine(HideLater());
}

Routine ServiceToast::HideLater() {
  co_await Wait(kSeconds);
  Destroy(gameObject());
}

}  // namespace frostwake
