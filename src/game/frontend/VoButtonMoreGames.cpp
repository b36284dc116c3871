/*
 * Turns a click into a store search address and passes it to sOpenAddress, one handler shared by
 * all these buttons. The handler is checked on each click, so it may be set after Awake.
 */
#include "game/frontend/VoButtonMoreGames.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/VoButtonEvents.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

std::string VoButtonMoreGames::StoreSearchAddress() {
  // The publisher's name is ours, fixed: no outside text goes into the address.
  return std::string(kStoreSearchScheme) + "search?q=pub:" + kPublisherName;
}

void VoButtonMoreGames::Awake() {
  if (auto* events = GetComponent<VoButtonEvents>())
    events->HandlePointerClick.Add(this, &VoButtonMoreGames::OnPointerClick);
  else
    LogError("VoButtonMoreGames: no VoButtonEvents on " + gameObject()->name());
}

void VoButtonMoreGames::OnPointerClick(const PointerEventData&) {
  VoDebug::Log("MoreGamesButton");
  const std::string address = StoreSearchAddress();
  // Calling an empty std::function throws, so an unset handler leads to a log line instead.
  if (sOpenAddress)
    sOpenAddress(address);
  else
    Log("VoButtonMoreGames: no store on this device for " + address);
}

}  // namespace frostwake
