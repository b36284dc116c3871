/*
 * Registers the one hub and reads the test address and port afresh on each call, so a changed
 * setting counts from the next start.
 */
#include "game/services/VoNetwork.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"

namespace frostwake {
using namespace fw;

std::string VoNetwork::testAddress() { return Prefs::GetString(kAddressKey, kDefaultAddress); }

int VoNetwork::testPort() { return Prefs::GetInt(kPortKey, kDefaultPort); }

void VoNetwork::Awake() {
  // A second hub removes its whole object.
  if (sInstance && sInstance != this) {
    DestroyImmediate(gameObject());
    return;
  }
  sInstance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void VoNetwork::OnDestroy() {
  if (sInstance == this) sInstance = nullptr;
}

}  // namespace frostwake
