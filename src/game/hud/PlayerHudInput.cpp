/*
 * Turns the sideways drag of one finger into steering for the player. Awake only subscribes to the
 * hub; OnSetInput does the real set-up when the control scheme is announced, finding the knob,
 * camera and player and working out the travel. From then on a press fixes the start point and
 * each drag is measured against it in world units, while mPointerID says which finger is in
 * charge.
 */
#include "game/hud/PlayerHudInput.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/VoButtonEvents.h"
#include "game/hud/PlayerHud.h"
#include "game/persistence/VoStats.h"
#include "game/player/Player.h"

namespace frostwake {
using namespace fw;

void PlayerHudInput::Awake() {
  if (PlayerHud* hud = GetComponent<PlayerHud>()) hud->HandleSetInput.Add(this, &PlayerHudInput::OnSetInput);
}

void PlayerHudInput::ShowKnob(bool inShow) {
  if (mTargetTrans) mTargetTrans->gameObject()->SetActive(inShow);
}

void PlayerHudInput::OnSetInput(bool inIsTouch) {
  if (GameObject* knob = PlayerHud::FindWidget(*this, "Canvas/Safe area/Input/Target"))
    mTargetTrans = knob->GetComponent<RectTransform>();
  if (!inIsTouch) {
    ShowKnob(false);
    return;
  }
  World* world = gameObject()->world();
  mPlayer = world ? world->FindObjectOfType<Player>() : nullptr;
  if (GameObject* cam = PlayerHud::FindWidget(*this, "Camera")) mCamera = cam->GetComponent<Camera>();
  // orthographicSize is half the view's height, so size 5 at aspect 2 gives a width of 20 units.
  if (mCamera) mScreenWidth = 2.0f * mCamera->orthographicSize * mCamera->aspect();
  ShowKnob(false);
  float touch = 0.0f;
  // A stat of 0 gives 2.5 units of travel, 0.5 gives 1.5 and 1 gives 0.5.
  if (VoStatFloat* stat = VoStats::Instance()->GetFloatStat("Touch")) touch = stat->value();
  // Higher sensitivity: a shorter finger travel for full lock.
  mHorizontalPlay = (1.0f - touch) * 2.0f + 0.5f;
  mHorizontalPlayPixels = mScreenWidth > 0 ? static_cast<float>(Screen::width()) * mHorizontalPlay / mScreenWidth : 0;
  // A later call refreshes the travel and references above but must not add the pointer handlers
  // again.
  if (mIsWired) return;
  GameObject* area = PlayerHud::FindWidget(*this, "Canvas/Safe area/Input/Button");
  if (VoButtonEvents* events = area ? area->GetComponent<VoButtonEvents>() : nullptr) {
    events->HandlePointerDown.Add(this, &PlayerHudInput::OnPointerDown);
    events->HandlePointerDrag.Add(this, &PlayerHudInput::OnPointerDrag);
    events->HandlePointerUp.Add(this, &PlayerHudInput::OnPointerUp);
    mIsWired = true;
  }
}

Vector3 PlayerHudInput::WorldPoint(Vector2 inScreen) const {
  if (!mCamera) return {inScreen.x, inScreen.y, 0};
  return mCamera->ScreenToWorldPoint({inScreen.x, inScreen.y, 0});
}

void PlayerHudInput::OnPointerDown(const PointerEventData& inEvent) {
  // Further fingers are ignored until the owning one lifts.
  if (mPointerID != -1) return;
  mPointerID = inEvent.pointerId;
  if (mPlayer) mPlayer->FireIsTouching(true);
  ShowKnob(true);
  // A start near the edge moves in, so the full travel stays on screen both ways.
  float width = static_cast<float>(Screen::width());
  // The Max keeps the upper bound from dropping below the lower on a narrow screen: width 200 with
  // travel 150 gives 150 to 150, not 150 to 50.
  float x = Mathf::Clamp(inEvent.position.x, mHorizontalPlayPixels,
                         Mathf::Max(mHorizontalPlayPixels, width - mHorizontalPlayPixels));
  mStartPos = WorldPoint({x, inEvent.position.y});
  // This takes the unclamped position, so a press at the very edge already steers that way.
  UpdatePos(inEvent.position);
}

void PlayerHudInput::UpdatePos(Vector2 inScreen) {
  Vector3 w = WorldPoint(inScreen);
  // With start 2 and travel 1.5, a finger at 2.75 steers 0.5, and one at 5 is held at 3.5, which
  // steers 1.
  float kx = Mathf::Clamp(w.x, mStartPos.x - mHorizontalPlay, mStartPos.x + mHorizontalPlay);
  mKnobPosition = {kx, mStartPos.y, -1.0f};
  if (mTargetTrans && mCamera) {
    Vector3 s = mCamera->WorldToScreenPoint(mKnobPosition);
    mTargetTrans->SetScreenPosition({s.x, s.y});
  }
  if (mPlayer && mHorizontalPlay > 0) mPlayer->FireTouchInput((kx - mStartPos.x) / mHorizontalPlay);
}

void PlayerHudInput::OnPointerDrag(const PointerEventData& inEvent) {
  if (inEvent.pointerId == mPointerID) UpdatePos(inEvent.position);
}

void PlayerHudInput::OnPointerUp(const PointerEventData& inEvent) {
  // The knob and the last steering stay until the next touch.
  if (inEvent.pointerId == mPointerID) mPointerID = -1;
}

}  // namespace frostwake
