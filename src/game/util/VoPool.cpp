/*
 * Keeps two lists of copies for each template name, one free and one handed out, and moves a copy
 * between them. Init fills the tables and makes the starting copies, GetObject moves a copy to the
 * active list, and the event each copy carries brings it back through OnReturnToPool. Init must
 * run before GetObject, which fails for names that were not loaded.
 */
#include "game/util/VoPool.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/util/VoPoolInstance.h"

namespace frostwake {
using namespace fw;

void VoPool::Awake() {
  if (!mResourceDir.empty()) Init(mResourceDir);
}

void VoPool::Init(const std::string& inResourceDir) {
  std::vector<std::string> loaded;
  for (Template* tpl : Resources::LoadAll(inResourceDir)) {
    const std::string name = tpl->name();
    // A name loaded again gets the new template but keeps its place in the order and its existing
    // lists.
    if (!mTemplatesTable.contains(name)) mTemplateOrder.push_back(name);
    mTemplatesTable[name] = tpl;
    // Indexing creates an empty list when there is none and leaves an existing one alone.
    mInactiveTable[name];
    mActiveTable[name];
    loaded.push_back(name);
  }
  for (const std::string& name : loaded) {
    GameObject* prototype = mTemplatesTable[name]->prototype();
    const VoPoolInstance* settings = prototype ? prototype->GetComponent<VoPoolInstance>() : nullptr;
    // Templates without settings start with no copies; theirs are made on demand.
    if (!settings) continue;
    for (int i = 0; i < settings->mInstanceCount; ++i) Create(name);
  }
}

VoPoolInstance* VoPool::Create(const std::string& inTemplateName) {
  GameObject* copy = Resources::Instantiate(mTemplatesTable[inTemplateName]);
  if (!copy) return nullptr;
  copy->SetName(inTemplateName);
  copy->SetActive(false);
  auto* instance = copy->GetComponent<VoPoolInstance>();
  // Added when the template lacks one, since a copy can only come back through this component.
  if (!instance) instance = copy->AddComponent<VoPoolInstance>();
  instance->SetKey(inTemplateName);
  instance->HandleReturnToPool.Add(this, &VoPool::OnReturnToPool);
  mInactiveTable[inTemplateName].push_back(instance);
  return instance;
}

GameObject* VoPool::GetObject(std::string_view inTemplateName, bool inIsBuildNewOnNull) {
  auto tpl = mTemplatesTable.find(inTemplateName);
  if (inTemplateName.empty() || tpl == mTemplatesTable.end()) {
    LogError("VoPool: GetObject: template " + std::string(inTemplateName.empty() ? "Null" : inTemplateName) +
             " Not Found");
    return nullptr;
  }
  const std::string& name = tpl->first;
  std::vector<VoPoolInstance*>& inactive = mInactiveTable[name];
  VoPoolInstance* instance = nullptr;
  if (!inactive.empty()) {
    // Returned copies join the back, so the one idle longest is reused first.
    instance = inactive.front();
    inactive.erase(inactive.begin());
  } else if (inIsBuildNewOnNull) {
    if (!Create(name)) return nullptr;
    // Create has just appended the new copy, so it is taken from the back.
    instance = inactive.back();
    inactive.pop_back();
  } else {
    return nullptr;
  }
  mActiveTable[name].push_back(instance);
  return instance->gameObject();
}

void VoPool::OnReturnToPool(VoPoolInstance* inInstance, const std::string& inKey) {
  auto active = mActiveTable.find(inKey);
  if (active == mActiveTable.end()) return;
  auto at = std::find(active->second.begin(), active->second.end(), inInstance);
  // A copy that is not handed out is ignored, so returning it twice cannot list it as free twice.
  if (at == active->second.end()) return;
  if (inInstance->gameObject()->activeSelf()) inInstance->gameObject()->SetActive(false);
  active->second.erase(at);
  mInactiveTable[inKey].push_back(inInstance);
}

int VoPool::GetActiveCount(std::string_view inTemplateName) const {
  auto active = mActiveTable.find(inTemplateName);
  return active == mActiveTable.end() ? 0 : static_cast<int>(active->second.size());
}

GameObject* VoPool::GetActiveObject(int inIndex, std::string_view inTemplateName) const {
  auto active = mActiveTable.find(inTemplateName);
  if (active == mActiveTable.end() || inIndex < 0 || inIndex >= static_cast<int>(active->second.size())) return nullptr;
  // Returning a copy closes the gap in this list, so an index may name a different copy
  // afterwards.
  return active->second[inIndex]->gameObject();
}

std::vector<std::string> VoPool::GetTemplateNames() const { return mTemplateOrder; }

}  // namespace frostwake
