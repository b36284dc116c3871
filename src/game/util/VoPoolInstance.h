#pragma once
// Carried by every copy a pool hands out: the copy gives itself back through this.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoPoolInstance : public fw::Component {
 public:
  fw::Event<VoPoolInstance*, const std::string&> HandleReturnToPool;

  int mInstanceCount = 1;  // on a template: copies made when the pool starts
  std::string mKey;        // the template this copy belongs to

  const std::string& key() const { return mKey; }
  void SetKey(std::string inKey) { mKey = std::move(inKey); }

  void ReturnToPool() { HandleReturnToPool.Raise(this, mKey); }
};

}  // namespace frostwake
