#include "game/services/LoomDeckCallList.h"

#include <exception>
#include <string>

#include "engine/scene/Log.h"

namespace frostwake {

void LoomDeckCallList::Schedule(Action inAction) {
  if (!inAction) return;
  std::lock_guard<std::recursive_mutex> lock(mLock);
  mCalls.push_back(std::move(inAction));
}

void LoomDeckCallList::RunAll() {
  std::lock_guard<std::recursive_mutex> lock(mLock);
  while (!mCalls.empty()) {
    Action call = std::move(mCalls.front());
    mCalls.pop_front();
    // The calls come from outside the game (the library's callbacks): one that throws must not take
    // the rest, or the frame, with it.
    try {
      call();
    } catch (const std::exception& e) {
      fw::LogError(std::string("Scheduled call failed: ") + e.what());
    } catch (...) {
      fw::LogError("Scheduled call failed: unknown exception");
    }
  }
}

bool LoomDeckCallList::empty() const {
  std::lock_guard<std::recursive_mutex> lock(mLock);
  return mCalls.empty();
}

}  // namespace frostwake
