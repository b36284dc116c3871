/*
 * Drives one world through a frame, calling the subsystems between its phases in the order they
 * were added; the frame's timing is kept in the shared TimeState.
 */
#include "engine/scene/GameLoop.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace fw {

void GameLoop::RemoveSubsystem(Subsystem* s) { std::erase(mSubsystems, s); }

void GameLoop::SetFixedStep(float step) { Time::S().fixedDeltaTime = step; }

void GameLoop::Frame(float dt) {
  World* previous = World::Current();
  World::SetCurrent(&mWorld);
  // A load that fails has still replaced the old scene, so the subsystems hear of it either way.
  const bool loading = SceneManager::loadPending();
  SceneManager::PerformPendingLoad(mWorld);
  if (loading)
    for (Subsystem* s : mSubsystems) s->OnSceneLoaded();

  TimeState& time = Time::S();
  time.frameCount += 1;
  time.unscaledDeltaTime = dt;
  time.unscaledTime += dt;
  dt *= time.timeScale;
  time.deltaTime = dt;
  time.time += dt;
  for (Subsystem* s : mSubsystems) s->OnFrameStart();
  mWorld.RunStarts();

  mStepsLastFrame = 0;
  const double step = time.fixedDeltaTime;
  // Whole steps only, and the rest waits: from zero, a step of 0.02 and a frame of 0.05 run two
  // steps and leave 0.01. The margin keeps rounding from delaying a step that is just due.
  while (time.fixedTime + step <= time.time + 1e-9) {
    time.fixedTime += step;
    time.inFixedStep = true;
    time.deltaTime = static_cast<float>(step);
    mWorld.RunStarts();
    mWorld.FixedUpdateAll();
    for (Subsystem* s : mSubsystems) s->OnPhysicsStep(static_cast<float>(step));
    time.inFixedStep = false;
    ++mStepsLastFrame;
  }
  // Steps leave their own length here; Update needs the frame's scaled one back.
  time.deltaTime = dt;

  mWorld.RunStarts();
  mWorld.UpdateAll();
  mWorld.ResumeRoutines(RoutineWake::kNextFrame);
  mWorld.ResumeRoutines(RoutineWake::kTime);
  mWorld.LateUpdateAll();
  for (Subsystem* s : mSubsystems) s->OnRender();
  mWorld.ResumeRoutines(RoutineWake::kEndOfFrame);
  mWorld.ProcessDestroys();
  for (Subsystem* s : mSubsystems) s->OnFrameEnd();
  // With no world current before, this one stays current between frames.
  World::SetCurrent(previous ? previous : &mWorld);
}

void GameLoop::Shutdown() {
  World::SetCurrent(&mWorld);
  mWorld.SendApplicationQuit();
  mWorld.DestroyAll();
}

}  // namespace fw
