/*
 * Connects the effect hub on the same object to a pool, which it finds or adds in Awake before it
 * subscribes, so a request always has a pool to ask.
 */
#include "game/fx/FxPool.h"

#include "engine/scene/GameObject.h"
#include "game/fx/Fx.h"
#include "game/util/VoPool.h"

namespace frostwake {
using namespace fw;

void FxPool::Awake() {
  mPool = GetComponent<VoPool>();
  if (!mPool) mPool = gameObject()->AddComponent<VoPool>();
  // A pool that already has templates keeps them; only an empty one is filled from kResourceDir.
  if (mPool->mTemplatesTable.empty()) mPool->Init(kResourceDir);
  if (auto* fx = GetComponent<Fx>()) fx->HandleObjectRequest.Add(this, &FxPool::OnObjectRequest);
}

void FxPool::OnObjectRequest(GameObject*& inObject, const std::string& inName) {
  inObject = mPool->GetObject(inName, true);
}

}  // namespace frostwake
