#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Countdown() {
//     co_await Wait(1.0f);      // game seconds
//     co_await NextFrame();     // after the next frame's updates
//     co_await EndOfFrame();    // after this frame is drawn
//     co_await Blink();         // another routine, to its end
//   }
//
// A wait never resumes in the frame it began in.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace fw {

struct RoutineEntry;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    RoutineEntry* entry = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : mHandle(h) {}
  Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (mHandle) mHandle.destroy();
      mHandle = std::exchange(o.mHandle, {});
    }
    return *this;
  }
  ~Routine() {
    if (mHandle) mHandle.destroy();
  }
  Handle Release() { return std::exchange(mHandle, {}); }
  bool valid() const { return static_cast<bool>(mHandle); }

  // Awaiting a routine runs it inside the caller's routine until it ends.
  bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle mHandle;
};

// Identifies a started routine; 0 is none.
using RoutineHandle = uint64_t;

enum class RoutineWake { kNone, kTime, kNextFrame, kEndOfFrame };

struct WaitAwaiter {
  RoutineWake wake;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {RoutineWake::kTime, seconds}; }
inline WaitAwaiter NextFrame() { return {RoutineWake::kNextFrame, 0.0}; }
inline WaitAwaiter EndOfFrame() { return {RoutineWake::kEndOfFrame, 0.0}; }

}  // namespace fw
