#pragma once
// The advert's completion as the library sees it ("loomdeck.sdk.LoomDeck$AdCompletionCallback"): its
// onCompleted(), on the library's thread, queues the game's completion on the call list and forgets it,
// so however often the library reports the advert closed, the game's completion runs once.
#include <functional>
#include <memory>
#include <mutex>

#include "game/services/LoomDeckJava.h"

namespace frostwake {

class LoomDeckCallList;

class AdCompletionHandler : public LoomDeckJavaCallback {
 public:
  static constexpr const char* kInterface = "loomdeck.sdk.LoomDeck$AdCompletionCallback";

  AdCompletionHandler(std::shared_ptr<LoomDeckCallList> inCallList, std::function<void()> inComplete);

  void onCompleted();

  const char* javaInterface() const override { return kInterface; }
  void Invoke() override { onCompleted(); }

 private:
  std::shared_ptr<LoomDeckCallList> mCallList;
  std::mutex mLock;  // two reports on two threads still give one completion
  std::function<void()> mComplete;
};

}  // namespace frostwake
