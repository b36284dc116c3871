#include "game/player/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/persistence/VoStats.h"
#include "game/player/Player.h"
#include "game/player/VoInputTilt.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {
bool StoredIsTouch() {
  VoStatBool* stat = VoStats::Instance()->GetBoolStat("IsTouch");
  return stat ? stat->value() : true;
}
float StoredTilt() {
  VoStatFloat* stat = VoStats::Instance()->GetFloatStat("Tilt");
  return stat ? stat->value() : 0.5f;
}
}  // namespace

void PlayerInput::Awake() {
  mVehicle = GetComponent<Vehicle>();
  mPlayer = GetComponent<Player>();
  OnSetInput(StoredIsTouch());
  if (mPlayer) mPlayer->HandleSetInput.Add(this, &PlayerInput::OnSetInput);
}

void PlayerInput::OnSetInput(bool inIsTouchInput) {
  mIsTouchInput = inIsTouchInput;
  if (mIsTouchInput) {
    if (mPlayer) {
      mPlayer->HandleTouchInput.Add(this, &PlayerInput::OnTouchInput);
      mPlayer->HandleIsTouching.Add(this, &PlayerInput::OnIsTouching);
    }
  } else {
    mTilt = gameObject()->AddComponent<VoInputTilt>();
    mTiltSensitivity = TiltSensitivity(StoredTilt());
  }
}

void PlayerInput::OnIsTouching(bool inIsTouching) {
  mIsTouching = inIsTouching;
  if (!inIsTouching) {
    // Cleared as well, or the next Update would send the old steering again.
    mTouchInput = 0.0f;
    Turn(0.0f);  // centre at once, not next frame
  }
}

void PlayerInput::Update() {
  // A held (paused) game takes no steering: the keys and the stick that work the pause panel would
  // otherwise turn the racer for the first physics step after it, which a replay, holding the same
  // frames with the steering as it was, cannot know.
  if (Time::deltaTime() <= 0.0f) return;
  if (!Application::isMobilePlatform()) {
    Turn(Input::GetAxis("Horizontal"));
    return;
  }
  if (mIsTouchInput) {
    Turn(mTouchInput);
    return;
  }
  float x = mTilt ? mTilt->acceleration().x : 0.0f;
  mLastTilt += (x - mLastTilt) * Mathf::Min(1.0f, 10.0f * Time::deltaTime());
  Turn(Mathf::Clamp(mLastTilt * mTiltSensitivity, -1.0f, 1.0f));
}

void PlayerInput::Turn(float inTurn) {
  if (mVehicle) mVehicle->FireTurn(inTurn);
}

}  // namespace frostwake
