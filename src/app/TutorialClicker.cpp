/*
 * Closes whichever tutorial panel is open by feeding a made-up touch into the scripted input, one
 * stage per Step. While idle it waits until the same close button has been seen for kReadTime,
 * then begins the touch; the next Step ends it and the one after clears it. mButton carries the
 * button from stage to stage.
 */
#include "app/TutorialClicker.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerHudTutorial.h"

namespace frostwake {
using namespace fw;

namespace {

GameObject* OpenCloseButton() {
  World* world = World::Current();
  PlayerHudTutorial* tutorial = world ? world->FindObjectOfType<PlayerHudTutorial>() : nullptr;
  if (!tutorial) return nullptr;
  for (const char* panel :
       {PlayerHudTutorial::kControlsPath, PlayerHudTutorial::kGatePath, PlayerHudTutorial::kRacePath}) {
    GameObject* b = tutorial->gameObject()->FindChild(std::string(panel) + "/CloseButton");
    if (b && b->activeInHierarchy()) return b;
  }
  return nullptr;
}

void SetTouch(const Vector2& at, TouchPhase phase) {
  Touch t;
  t.fingerId = TutorialClicker::kFingerId;
  t.position = at;
  t.phase = phase;
  Input::scripted().touches = {t};
}

}  // namespace

void TutorialClicker::Step() {
  const double now = Time::timeAsDouble();
  switch (mPhase) {
    case Phase::kDown: {
      GameObject* b = mButton.get();
      // The centre is read again in case the button moved since the press. With the button gone
      // the touch still ends, at the origin, so no finger stays down.
      Vector2 at = b ? UiPlacement(*b).rect.center() : Vector2{};
      SetTouch(at, TouchPhase::kEnded);
      mPhase = Phase::kUp;
      ++mTaps;
      return;
    }
    case Phase::kUp:
      Input::scripted().touches.clear();
      // A button still up after the tap (its action waits for the delayed click) is read anew.
      mPhase = Phase::kIdle;
      // Forgetting the button makes the next idle Step see it as new, so a panel still open gets
      // the full kReadTime before another tap.
      mButton = nullptr;
      return;
    case Phase::kIdle:
      break;
  }
  GameObject* button = OpenCloseButton();
  if (button != mButton.get()) {
    mButton = button;
    mSeenAt = now;
  }
  // A button first seen at 12.0 s is pressed by the first Step at 13.0 s or later.
  if (!button || now - mSeenAt < kReadTime) return;
  SetTouch(UiPlacement(*button).rect.center(), TouchPhase::kBegan);
  mPhase = Phase::kDown;
}

void TutorialClicker::Release() {
  if (mPhase != Phase::kIdle) Input::scripted().touches.clear();
  mPhase = Phase::kIdle;
  mButton = nullptr;
}

}  // namespace frostwake
