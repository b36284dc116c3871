#pragma once
// The Android bridge's list of pending calls. The library's callbacks arrive on its own thread and
// only append here, under the list's lock; the game's main thread runs them, in order, once a frame.
// The lock is held while they run, so a callback arriving meanwhile waits until the frame's calls are
// done. A call that fails is logged ("Scheduled call failed: ...") and the next one still runs.
#include <deque>
#include <functional>
#include <mutex>

namespace frostwake {

class LoomDeckCallList {
 public:
  using Action = std::function<void()>;

  // Any thread. An empty action queues nothing.
  void Schedule(Action inAction);
  // The main thread, once a frame: runs every call queued, including those the calls queue themselves.
  void RunAll();
  bool empty() const;

 private:
  // Recursive: a call run by RunAll may schedule the next one from the main thread.
  mutable std::recursive_mutex mLock;
  std::deque<Action> mCalls;
};

}  // namespace frostwake
