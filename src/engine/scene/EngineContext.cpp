#include "engine/scene/EngineContext.h"

#include "engine/math/Random.h"
#include "engine/scene/Assert.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

// The process's own context, made on first use and renewed by Renew. It is never destroyed at exit:
// its states would go after statics of the layers above that they and the reset hooks reach for.
EngineContext*& Owned() {
  static EngineContext* owned = nullptr;
  return owned;
}

std::vector<void (*)()>& Hooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

uint64_t gNextSerial = 1;

}  // namespace

EngineContext::EngineContext() : EngineContext(Fresh{}) {
  // The random source lives below the scene core; a fresh engine draws its start sequence again.
  Random::Reset();
}

// The process's first context takes over whatever was set before anyone asked for it (main seeds the
// random source first thing).
EngineContext::EngineContext(Fresh) : mPrevious(sCurrent), mSerial(gNextSerial++) { sCurrent = this; }

EngineContext::~EngineContext() {
  // Current while its states go, so a destructor that reaches for another state finds this one's.
  EngineContext* previous = sCurrent == this ? mPrevious : sCurrent;
  sCurrent = this;
  while (!mMade.empty()) {
    Made made = mMade.back();
    mMade.pop_back();
    made.destroy(made.slot);
  }
  sCurrent = previous;
  for (auto* hook : Hooks()) hook();
}

EngineContext& EngineContext::First() {
  auto& owned = Owned();
  FW_ASSERT(!owned, "the process's context is made once, then renewed");
  owned = new EngineContext(Fresh{});
  return *owned;
}

void EngineContext::Renew() {
  auto& owned = Owned();
  FW_ASSERT(!sCurrent || sCurrent == owned, "a context made in a scope is still in use");
  // The world in use belongs to whoever made it and goes on: the fresh engine runs the same world.
  World* world = owned && owned->scene.get() ? owned->scene.get()->current : nullptr;
  delete owned;
  owned = new EngineContext();
  if (world) World::SetCurrent(world);
}

void EngineContext::OnReset(void (*hook)()) { Hooks().push_back(hook); }

}  // namespace fw
