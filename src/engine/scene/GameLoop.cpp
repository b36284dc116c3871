/*
 * Advances the world by one frame, calling the subsystems at fixed points between the world's own
 * passes. The shared Time fields are set just before the calls that may read them, so moving a
 * line here changes what game code sees.
 */
#include "engine/scene/GameLoop.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace fw {

void GameLoop::RemoveSubsystem(Subsystem* s) { std::erase(mSubsystems, s); }

void GameLoop::SetFixedStep(float step) { Time::sFixedDeltaTime = step; }

void GameLoop::Frame(float dt) {
  World* previous = World::Current();
  World::SetCurrent(&mWorld);
  // A load that fails has still replaced the old scene, so the subsystems hear of it either way.
  const bool loading = SceneManager::loadPending();
  SceneManager::PerformPendingLoad(mWorld);
  if (loading)
    for (Subsystem* s : mSubsystems) s->OnSceneLoaded();

  Time::sFrameCount += 1;
  Time::sUnscaledDeltaTime = dt;
  Time::sUnscaledTime += dt;
  // From here dt is scaled: at a time scale of 0 the clock stands still, yet Update and rendering
  // go on.
  dt *= Time::sTimeScale;
  Time::sDeltaTime = dt;
  Time::sTime += dt;
  for (Subsystem* s : mSubsystems) s->OnFrameStart();
  mWorld.RunStarts();

  mStepsLastFrame = 0;
  const double step = Time::sFixedDeltaTime;
  // Time left over carries to the next frame. With both clocks at 0, a step of 0.02 and a frame of
  // 0.05, steps run to 0.02 and 0.04, and 0.01 waits. The small margin keeps rounding from
  // delaying a step that is due.
  while (Time::sFixedTime + step <= Time::sTime + 1e-9) {
    Time::sFixedTime += step;
    Time::sInFixedStep = true;
    Time::sDeltaTime = static_cast<float>(step);
    mWorld.RunStarts();
    mWorld.FixedUpdateAll();
    for (Subsystem* s : mSubsystems) s->OnPhysicsStep(static_cast<float>(step));
    Time::sInFixedStep = false;
    ++mStepsLastFrame;
  }
  // The steps overwrote the delta with their own; Update needs the frame's again.
  Time::sDeltaTime = dt;

  mWorld.RunStarts();
  mWorld.UpdateAll();
  mWorld.ResumeRoutines(RoutineWake::kNextFrame);
  mWorld.ResumeRoutines(RoutineWake::kTime);
  mWorld.LateUpdateAll();
  for (Subsystem* s : mSubsystems) s->OnRender();
  mWorld.ResumeRoutines(RoutineWake::kEndOfFrame);
  mWorld.ProcessDestroys();
  for (Subsystem* s : mSubsystems) s->OnFrameEnd();
  World::SetCurrent(previous ? previous : &mWorld);
}

void GameLoop::Shutdown() {
  World::SetCurrent(&mWorld);
  mWorld.SendApplicationQuit();
  mWorld.DestroyAll();
}

}  // namespace fw
