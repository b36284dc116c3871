/*
 * Turns the keys held in the window into a speed for the replay's clock and a pose for a free
 * camera. Poll compares the held keys with those of the call before and flies a position and yaw
 * of its own, without touching the scene. OnRender then writes that pose over the race camera's
 * transform, and OnFrameEnd puts the saved local values back, so the two have to run as a pair
 * around the drawing.
 */
#include "app/ReplayControls.h"

#include <cmath>
#include <iterator>

#include "app/FixedStepClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace frostwake {
namespace {

constexpr int Letter(char c) { return static_cast<int>(c); }

fw::Transform* RaceCamera() {
  fw::Camera* camera = fw::Camera::main();
  return camera ? &camera->transform() : nullptr;
}

}  // namespace

// Touches neither the clock nor a swap in progress: the next Poll sets the clock's speed, and
// OnFrameEnd still gives the race camera its place back.
void ReplayControls::SetOn(bool inIsOn) {
  mIsOn = inIsOn;
  mIsHeld = false;
  mSpeed = kRealTime;
  mIsFree = false;
  mMoved = false;
}

void ReplayControls::Poll(const std::set<int>& inHeld, FixedStepClock& clock, double wallSeconds) {
  if (!mIsOn) {
    // The keys are followed even while off, so one already down when the controls are switched on
    // does not count as a new press.
    mPrevious = inHeld;
    mMoved = false;
    clock.SetSpeed(1.0);
    return;
  }
  auto pressed = [&](int key) { return inHeld.count(key) && !mPrevious.count(key); };
  constexpr int kLast = static_cast<int>(std::size(kSpeeds)) - 1;
  if (pressed(fw::kKeySpace)) mIsHeld = !mIsHeld;
  // Both ends stop rather than wrap: from real time (index 2) two presses of Up reach index 4, and
  // a third changes nothing.
  if (pressed(fw::kKeyUpArrow) && mSpeed < kLast) ++mSpeed;
  if (pressed(fw::kKeyDownArrow) && mSpeed > 0) --mSpeed;
  mMoved = false;
  if (pressed(Letter('c'))) {
    mIsFree = !mIsFree;
    // The pose is taken in OnRender, not here. mMoved is set for both directions of the swap, so a
    // held replay is drawn again with the other camera.
    mStartFromRaceCamera = mIsFree;
    mMoved = true;
  }
  // Flying goes by wall time, as the replay's clock stands still while held.
  if (mIsFree) Fly(inHeld, static_cast<float>(wallSeconds));
  mPrevious = inHeld;
  clock.SetSpeed(mIsHeld ? 0.0 : kSpeeds[mSpeed]);
}

void ReplayControls::Fly(const std::set<int>& inHeld, float inSeconds) {
  auto held = [&](char c) { return inHeld.count(Letter(c)) > 0; };
  const float fast = inHeld.count(fw::kKeyLeftShift) || inHeld.count(fw::kKeyRightShift) ? 4.0f : 1.0f;
  const float turn = (held('d') ? 1.0f : 0.0f) - (held('a') ? 1.0f : 0.0f);
  const float ahead = (held('w') ? 1.0f : 0.0f) - (held('s') ? 1.0f : 0.0f);
  const float rise = (held('r') ? 1.0f : 0.0f) - (held('f') ? 1.0f : 0.0f);
  // Opposite keys cancel out and leave mMoved false, so they cause no drawing of a held replay.
  if (turn == 0.0f && ahead == 0.0f && rise == 0.0f) return;
  mYaw += turn * kTurnSpeed * inSeconds;
  // Uses the yaw just turned and no pitch, so W and S keep their height. In 0.1 s W covers 6
  // units, or 24 with Shift, which does not quicken the turn.
  const fw::Vector3 forward = fw::Quaternion::Euler(0.0f, mYaw, 0.0f) * fw::Vector3::forward();
  mPosition = mPosition + forward * (ahead * kFlySpeed * fast * inSeconds) +
              fw::Vector3::up() * (rise * kFlySpeed * fast * inSeconds);
  mMoved = true;
}

void ReplayControls::OnRender() {
  fw::Transform* camera = RaceCamera();
  if (!mIsFree || !camera) return;
  if (mStartFromRaceCamera) {
    // The free camera sets off from where the race camera is, level.
    mStartFromRaceCamera = false;
    mPosition = camera->position();
    const fw::Vector3 f = camera->forward();
    // The yaw is counted from +z towards +x, in degrees: a camera facing +x gives atan2(1, 0),
    // which is 90.
    mYaw = std::atan2(f.x, f.z) * 57.29578f;
  }
  mIsSwapped = true;
  // Its own local values come back as they were, bit for bit.
  mRacePosition = camera->localPosition();
  mRaceRotation = camera->localRotation();
  camera->SetPositionAndRotation(mPosition, fw::Quaternion::Euler(mPitch, mYaw, 0.0f));
  // It flies in real time: drawn where it is, not between game frames.
  if (fw::RenderSystem* renderer = fw::RenderSystem::Current()) renderer->blend().DrawAsItStands(camera);
}

void ReplayControls::OnFrameEnd() {
  // Without a swap in this frame the saved values are old, and writing them would throw the race
  // camera back.
  if (!mIsSwapped) return;
  mIsSwapped = false;
  if (fw::RenderSystem* renderer = fw::RenderSystem::Current()) renderer->blend().DrawAsItStands(nullptr);
  if (fw::Transform* camera = RaceCamera()) {
    camera->SetLocalPosition(mRacePosition);
    camera->SetLocalRotation(mRaceRotation);
  }
}

}  // namespace frostwake
