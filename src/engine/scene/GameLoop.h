#pragma once
// One frame, in the engine's order:
//   scene load (if asked) → physics steps of the fixed step, as many as the frame's time needs (each:
//   FixedUpdate of all, then the simulation and its contact calls) → Update → timed routines →
//   LateUpdate → render → end-of-frame routines → destruction.
#include <vector>

namespace fw {

class World;

// An engine system that takes part in the frame (input, physics, rendering, audio).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnFrameStart() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  virtual void OnSceneLoaded() {}
};

class GameLoop {
 public:
  explicit GameLoop(World& world) : mWorld(world) {}
  void AddSubsystem(Subsystem* s) { mSubsystems.push_back(s); }
  void RemoveSubsystem(Subsystem* s);

  void SetFixedStep(float step);
  // Runs one frame of dt seconds.
  void Frame(float dt);
  // Quit notices, destruction of everything. The settings store is saved by the caller.
  void Shutdown();

  World& world() { return mWorld; }
  int physicsStepsLastFrame() const { return mStepsLastFrame; }

 private:
  World& mWorld;
  std::vector<Subsystem*> mSubsystems;
  int mStepsLastFrame = 0;
};

}  // namespace fw
