/*
 * Plays the hub's opening slides and the growth of the options panel, each as its own routine
 * stepped once a frame. Awake starts a slide for every listed button found and subscribes to the
 * hub's options event, which later starts the scaling. The routines hold only weak references
 * across frames, so a widget destroyed midway just ends its motion.
 */
#include "game/frontend/HubAnimate.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/Hub.h"
#include "game/util/VoMathFx.h"

namespace frostwake {
using namespace fw;

void HubAnimate::Awake() {
  const struct {
    const char* name;
    float offset;
  } slides[] = {{Hub::kMoreGamesButton, -kSlideOffset}, {Hub::kQuitButton, -kSlideOffset},
                {"LeaderboardButton", -kSlideOffset},   {"OptionsButton", -kSlideOffset},
                {"ReplaysButton", -kSlideOffset},       {"NextButton", kSlideOffset}};
  for (const auto& s : slides) {
    if (!Hub::IsOnThisPlatform(s.name)) continue;
    if (GameObject* button = Hub::FindWidget(*this, s.name))
      if (auto* rect = button->GetComponent<RectTransform>()) StartRoutine(Slide(rect, s.offset));
  }
  if (Hub* hub = GetComponent<Hub>()) hub->HandleOptions.Add(this, &HubAnimate::OnOptions);
}

Routine HubAnimate::Slide(RectTransform* inRect, float inOffset) {
  WeakRef<RectTransform> rect(inRect);
  // The position the button has now is taken as its resting place, so this must be read before
  // anything moves it. With a goal x of 40 and an offset of -130 the slide starts at -90.
  const Vector2 goal = inRect->anchoredPosition;
  const Vector2 start = goal + Vector2(inOffset, 0);
  float t = 0.0f;
  while (true) {
    if (!rect) co_return;
    t = Mathf::Clamp(t + Time::deltaTime(), 0.0f, kSlideSeconds);
    const float k = VoMathFx::Sinerp(0.0f, 1.0f, t / kSlideSeconds);
    rect->anchoredPosition = start + (goal - start) * k;
    if (t >= kSlideSeconds) co_return;
    co_await NextFrame();
  }
}

void HubAnimate::OnOptions(bool inIsOn) {
  if (inIsOn) StartRoutine(ScaleOptions());
}

Routine HubAnimate::ScaleOptions() {
  // HubButtons raises the options event before it switches the panel on, so this lookup has to
  // find a panel that is still inactive.
  GameObject* panel = Hub::FindWidget(*this, "Options");
  if (!panel) co_return;
  WeakRef<GameObject> options(panel);
  float t = 0.0f;
  while (true) {
    if (!options) co_return;
    t = Mathf::Clamp(t + Time::deltaTime(), 0.0f, kScaleSeconds);
    const float s = VoMathFx::Sinerp(0.0f, 1.0f, t / kScaleSeconds);
    options->transform().SetLocalScale(Vector3(s, s, s));
    if (t >= kScaleSeconds) co_return;
    co_await NextFrame();
  }
}

}  // namespace frostwake
