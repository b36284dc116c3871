/*
 * Moves the game's screens on by finding one target, waiting, and then playing a press into the
 * scripted input device. Step is a state machine that advances at most one phase a call: idle,
 * down, held, up and back to idle. Targets are looked for only when idle, in the order advert,
 * menu, tutorial panel, and a change of target starts the wait again. Release has to be called
 * when stepping stops in the middle of a press, or the scripted key, button or touch stays down.
 */
#include "app/ScreenClicker.h"

#include <array>
#include <string_view>

#include "app/SceneObjects.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

namespace {

// The buttons that move each menu on, below the scene's root (named as the scene), in the order the
// screen shows them.
struct MenuScreen {
  std::string_view scene;
  // Unused places are empty views, which FindTarget passes over.
  std::array<std::string_view, 3> next;
};
constexpr std::array<MenuScreen, 3> kMenus = {{
    {RaceSchedule::kHubScene, {"Canvas/Safe area/NextButton"}},
    {RaceSchedule::kPreRaceScene, {"Canvas/Safe area/NextButton"}},
    {RaceSchedule::kResultsScene,
     {"Canvas/Safe area/Race/NextButton", "Canvas/Safe area/Leaderboard/NextButton",
      "Canvas/Safe area/Season/NextButton"}},
}};

// The advert's panel is the canvas that shows the advert's text.
constexpr std::string_view kAdvertText = "LoomDeck Ad";

// Hidden text does not count, so a canvas that merely contains the advert's text is not taken for
// a panel on show.
bool IsAdvertCanvas(const Canvas& inCanvas) {
  for (Text* t : inCanvas.gameObject()->GetComponentsInChildren<Text>())
    if (t->isActiveAndEnabled() && t->text.find(kAdvertText) != std::string::npos) return true;
  return false;
}

// The advert panel's pressable button; outHasPanel says whether a panel is drawn at all.
GameObject* AdvertButton(bool& outHasPanel) {
  outHasPanel = false;
  for (Canvas* canvas : Canvas::enabledCanvases()) {
    if (!IsAdvertCanvas(*canvas)) continue;
    // Set before the buttons are tried: a panel whose button cannot be pressed yet makes
    // FindTarget wait instead of closing the advert directly.
    outHasPanel = true;
    for (Button* b : canvas->gameObject()->GetComponentsInChildren<Button>())
      if (ScreenClicker::IsPressable(*b->gameObject())) return b->gameObject();
  }
  return nullptr;
}

GameObject* TutorialCloseButton(PlayerHudTutorial* inTutorial) {
  if (!inTutorial) return nullptr;
  for (const char* panel :
       {PlayerHudTutorial::kControlsPath, PlayerHudTutorial::kGatePath, PlayerHudTutorial::kRacePath}) {
    GameObject* b = inTutorial->gameObject()->FindChild(std::string(panel) + "/CloseButton");
    if (b && ScreenClicker::IsPressable(*b)) return b;
  }
  return nullptr;
}

}  // namespace

// Tests the button's centre only, the same point that Step later presses. An object without a
// Button component skips the interactable test but still has to be the one that takes the pointer
// there.
bool ScreenClicker::IsPressable(const GameObject& inButton) {
  if (!inButton.IsAlive() || !inButton.activeInHierarchy()) return false;
  if (Button* b = inButton.GetComponent<Button>(); b && (!b->isActiveAndEnabled() || !b->interactable())) return false;
  Vector2 centre = UiPlacement(inButton).rect.center();
  if (!Canvas::ScreenRect().Contains(centre)) return false;
  // Nothing drawn over it takes the pointer first.
  return UiSystem::HandlerAt(centre) == &inButton;
}

GameObject* ScreenClicker::TutorialButton() {
  // Looked for at most twice a second: a search goes through every object.
  const double now = Time::timeAsDouble();
  // Once found, the tutorial is held by a weak reference and not searched for again until that
  // reference is empty. A search that finds nothing also sets the next time, so scenes without a
  // tutorial are not searched every frame.
  if (!mTutorial && now >= mNextTutorialSearch) {
    World* world = World::Current();
    mTutorial.Reset(world ? world->FindObjectOfType<PlayerHudTutorial>() : nullptr);
    mNextTutorialSearch = now + 0.5;
  }
  return TutorialCloseButton(mTutorial.get());
}

// Kind::kNone means there is nothing to press yet. outButton is set only for kButton; Return and a
// directly closed advert leave it null. outIsMenu picks the kind of wait in Step, and is set for a
// known menu even when none of its buttons is ready.
void ScreenClicker::FindTarget(Kind& outKind, GameObject*& outButton, bool& outIsMenu) {
  outKind = Kind::kNone;
  outButton = nullptr;
  outIsMenu = false;
  // An advert covers everything: nothing else is pressed while it is up.
  LoomDeck::Platform* service = LoomDeck::current();
  if (service && service->isAdPending()) {
    bool hasPanel = false;
    outButton = AdvertButton(hasPanel);
    if (outButton)
      outKind = Kind::kButton;
    else if (!hasPanel)
      outKind = Kind::kAdvert;  // nothing drawn to press: the advert itself takes the click
    return;
  }
  const std::string& scene = SceneManager::activeSceneName();
  for (const MenuScreen& menu : kMenus) {
    if (scene != menu.scene) continue;
    outIsMenu = true;
    bool anyButton = false;
    for (std::string_view path : menu.next) {
      if (path.empty()) continue;
      GameObject* b = SceneObject(menu.scene, path);
      if (!b) continue;
      // Existing and being pressable are kept apart: a menu whose buttons are all hidden or
      // covered yields kNone and waits, and Return is left for menus where none of the objects
      // exists.
      anyButton = true;
      if (IsPressable(*b)) {
        outKind = Kind::kButton;
        outButton = b;
        return;
      }
    }
    // A stand-in card without buttons moves on with Return, as it says.
    if (!anyButton) outKind = Kind::kReturnKey;
    return;
  }
  if (GameObject* b = TutorialButton()) {
    outKind = Kind::kButton;
    outButton = b;
  }
}

// Scales a draw from the generator's whole range to 0 to 1, then to the reaction range: a draw
// halfway gives 0.3 + 0.3 * 0.5 = 0.45 s.
double ScreenClicker::Reaction() {
  double t = static_cast<double>(mDelays() - std::minstd_rand::min()) /
             static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
  return kMinReaction + (kMaxReaction - kMinReaction) * t;
}

// The mouse ignores inTouchPhase and a touch ignores inDown, so callers pass both in agreement.
// The touch list is replaced, not added to, which keeps it at one finger.
void ScreenClicker::SetPointer(const Vector2& inAt, bool inDown, int inTouchPhase) {
  InputDevice& device = Input::scripted();
  if (!mIsTouch) {
    device.pointer = inAt;
    device.pointerButtons[0] = inDown;
    return;
  }
  Touch t;
  t.fingerId = kFingerId;
  t.position = inAt;
  t.phase = static_cast<TouchPhase>(inTouchPhase);
  device.touches = {t};
}

void ScreenClicker::Press() {
  if (mKind == Kind::kReturnKey) {
    Input::scripted().Press(kKeyReturn);
  } else {
    // Chosen once for each press and kept until the up phase, so a press ends on the device it
    // began on.
    mIsTouch = Application::isMobilePlatform();
    SetPointer(mAt, true, static_cast<int>(TouchPhase::kBegan));
  }
  mPhase = Phase::kDown;
}

// Lets go at the point that was pressed, even if the button has moved since. The press is counted
// here, so one cut short by Release is not in the count.
void ScreenClicker::Lift() {
  if (mKind == Kind::kReturnKey)
    Input::scripted().Release(kKeyReturn);
  else
    SetPointer(mAt, false, static_cast<int>(TouchPhase::kEnded));
  ++mPresses;
}

// A press found due in frame N goes down in N, is held in N+1, lifts in N+2 and is cleared in N+3;
// the next target is looked for in N+4.
void ScreenClicker::Step() {
  const double now = Time::timeAsDouble();
  switch (mPhase) {
    case Phase::kDown:
      // Held through one more frame.
      if (mKind == Kind::kButton && mIsTouch) SetPointer(mAt, true, static_cast<int>(TouchPhase::kStationary));
      mPhase = Phase::kHeld;
      return;
    case Phase::kHeld:
      Lift();
      mPhase = Phase::kUp;
      return;
    case Phase::kUp:
      // The ended touch stays in the list for one frame so that the game can see it, and is taken
      // out here.
      if (mIsTouch) Input::scripted().touches.clear();
      mIsTouch = false;
      mPhase = Phase::kIdle;
      // A target still there after the press (its action waits for the delayed click) waits anew.
      mKind = Kind::kNone;
      mButton = nullptr;
      return;
    case Phase::kIdle:
      break;
  }
  Kind kind;
  GameObject* button;
  bool isMenu;
  FindTarget(kind, button, isMenu);
  const std::string& scene = SceneManager::activeSceneName();
  // Empty targets are remembered too, so a button that vanishes and comes back has to wait its
  // full time again. A new scene restarts the wait even if kind and button compare equal.
  if (kind != mKind || button != mButton.get() || scene != mScene) {
    mKind = kind;
    mButton = button;
    mScene = scene;
    mSeenAt = now;
    mWait = isMenu ? Reaction() : kReadTime;
  }
  // The small allowance absorbs rounding in the subtraction: 0.9999999999 s elapsed counts as the
  // full 1 s.
  if (kind == Kind::kNone || now - mSeenAt + 1e-9 < mWait) return;
  // No pointer is involved, so the phase stays idle. Clearing mKind gives a following advert its
  // own reading time.
  if (kind == Kind::kAdvert) {
    LoomDeck::DismissAd();
    ++mPresses;
    ++mAdvertsClosed;
    mKind = Kind::kNone;
    return;
  }
  // Measured now rather than when first seen, as the button may have moved during the wait. Return
  // has no button and leaves mAt alone.
  if (button) mAt = UiPlacement(*button).rect.center();
  Press();
}

void ScreenClicker::Release() {
  InputDevice& device = Input::scripted();
  // When idle nothing is down, so the scripted device is left alone. Otherwise the input is
  // dropped at once, without the ended phase that Lift would send.
  if (mPhase != Phase::kIdle) {
    if (mKind == Kind::kReturnKey) device.Release(kKeyReturn);
    device.pointerButtons[0] = false;
    if (mIsTouch) device.touches.clear();
  }
  mPhase = Phase::kIdle;
  // With the target forgotten, a later Step starts a new wait instead of pressing on the strength
  // of the old one.
  mKind = Kind::kNone;
  mButton = nullptr;
  mIsTouch = false;
}

}  // namespace frostwake
