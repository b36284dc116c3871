/*
 * Takes the stored completion out under a lock and hands it to the call list.
 */
#include "game/services/AdCompletionHandler.h"

#include "engine/scene/Log.h"
#include "game/services/LoomDeckCallList.h"

namespace frostwake {

AdCompletionHandler::AdCompletionHandler(std::shared_ptr<LoomDeckCallList> inCallList, std::function<void()> inComplete)
    : mCallList(std::move(inCallList)), mComplete(std::move(inComplete)) {}

void AdCompletionHandler::onCompleted() {
  fw::Log("LoomDeck: AdCompletionHandler.onCompleted()");
  std::function<void()> complete;
  {
    std::lock_guard<std::mutex> lock(mLock);
    complete = std::move(mComplete);
    // A moved-from std::function has an unspecified value, so this assignment is what guarantees
    // that a second report finds it empty.
    mComplete = nullptr;
  }
  if (mCallList) mCallList->Schedule(std::move(complete));
}

}  // namespace frostwake
