/*
 * Connects coroutine suspension to the world's routine entries. A wait records its handle and
 * deadline in the running entry for World::ResumeRoutines; awaiting another routine links it back
 * to its caller, which the final awaiter resumes.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace fw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> caller) noexcept {
  mHandle.promise().continuation = caller;
  return mHandle;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  RoutineEntry* e = World::runningEntry();
  if (!e) return;  // awaited outside a started routine: it simply stays suspended
  // The innermost routine's handle goes here, while the entry's top stays the outermost one.
  e->resume = h;
  e->wake = wake;
  e->setFrame = Time::frameCount();
  e->wakeTime = Time::timeAsDouble() + seconds;
}

}  // namespace fw
