/*
 * Builds the stats from templates, then looks them up by key and writes them out together.
 * Instance creates the registry object, Awake fills four typed lists, and the getters, StoreAll
 * and ResetAllStats walk those lists. The lists hold weak references, so a destroyed stat is
 * skipped rather than dereferenced. A stat's own Save comes back through SaveAll, which calls only
 * Store on the stats, so saving does not recurse.
 */
#include "game/persistence/VoStats.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

namespace frostwake {
using namespace fw;
namespace {

template <class T>
T* FindStat(const std::vector<WeakRef<T>>& list, std::string_view key, const char* what) {
  for (const auto& ref : list)
    if (T* s = ref.get(); s && s->mKey == key) return s;
  LogError(std::string("VoStats: ") + what + ": " + std::string(key) + " Not Found");
  return nullptr;
}

template <class T>
void Collect(GameObject& root, std::vector<WeakRef<T>>& list) {
  for (T* s : root.GetComponentsInChildren<T>(true)) list.emplace_back(s);
}

template <class T>
void StoreEach(const std::vector<WeakRef<T>>& list) {
  for (const auto& ref : list)
    if (T* s = ref.get()) s->Store();
}

template <class T>
void ResetAll(const std::vector<WeakRef<T>>& list) {
  for (const auto& ref : list)
    if (T* s = ref.get()) s->Reset();
}

}  // namespace

VoStats* VoStats::Instance() {
  if (sInstance) return sInstance;
  GameObject* object = GameObject::Create("VoStats");
  VoStats* stats = object->AddComponent<VoStats>();
  // Inside a scene build Awake comes at the end of the build; claim the place now so a second
  // call in the same build does not make a second registry.
  if (!sInstance) sInstance = stats;
  return sInstance;
}

void VoStats::Awake() {
  // A second registry destroys its own object and returns before loading templates, so it adds no
  // second stat under a key. Instance may already have claimed the place for this very object,
  // hence the comparison with this.
  if (sInstance && sInstance != this) {
    DestroyImmediate(gameObject());
    return;
  }
  sInstance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  mBoolStats.clear();
  mFloatStats.clear();
  mIntStats.clear();
  mStringStats.clear();
  for (Template* tpl : Resources::LoadAll<Template>(kTemplatePath)) {
    GameObject* stat = Resources::Instantiate(tpl, gameObject());
    if (!stat) continue;
    Collect(*stat, mBoolStats);
    Collect(*stat, mFloatStats);
    Collect(*stat, mIntStats);
    Collect(*stat, mStringStats);
  }
}

void VoStats::OnDestroy() {
  // The check keeps a duplicate's destruction from clearing the pointer to the registry in use.
  if (sInstance == this) sInstance = nullptr;
}

VoStatBool* VoStats::GetBoolStat(std::string_view inKey) const { return FindStat(mBoolStats, inKey, "GetBoolStat"); }
VoStatFloat* VoStats::GetFloatStat(std::string_view inKey) const {
  return FindStat(mFloatStats, inKey, "GetFloatStat");
}
VoStatInt* VoStats::GetIntStat(std::string_view inKey) const { return FindStat(mIntStats, inKey, "GetIntStat"); }
VoStatString* VoStats::GetStringStat(std::string_view inKey) const {
  return FindStat(mStringStats, inKey, "GetStringStat");
}

void VoStats::StoreAll() {
  StoreEach(mBoolStats);
  StoreEach(mFloatStats);
  StoreEach(mIntStats);
  StoreEach(mStringStats);
}

bool VoStats::SaveAll() {
  // Values go into the store before the flush, or the disk would get the old ones. With no
  // registry, what the store already holds is still flushed.
  if (sInstance) sInstance->StoreAll();
  return Prefs::Save();
}

void VoStats::ResetAllStats() {
  ResetAll(mBoolStats);
  ResetAll(mFloatStats);
  ResetAll(mIntStats);  // through SetStat: constant ints stay, debug logging applies
  ResetAll(mStringStats);
  Prefs::Save();
}

}  // namespace frostwake
