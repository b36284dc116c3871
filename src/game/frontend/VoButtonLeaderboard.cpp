/*
 * Turns a click on its button into a request to VoGameCenter to open a leaderboard. Awake
 * subscribes to the click event, and the ID is worked out on each click; with no VoGameCenter
 * instance the click is only logged.
 */
#include "game/frontend/VoButtonLeaderboard.h"

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/VoButtonEvents.h"
#include "game/services/VoGameCenter.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

void VoButtonLeaderboard::Awake() {
  if (auto* events = GetComponent<VoButtonEvents>())
    events->HandlePointerClick.Add(this, &VoButtonLeaderboard::OnPointerClick);
  else
    LogError("VoButtonLeaderboard: no VoButtonEvents on " + gameObject()->name());
}

// Every platform but iOS gets the Android ID, the desktop included.
const std::string& VoButtonLeaderboard::LeaderboardID() const {
  return Application::platform() == RuntimePlatform::kIos ? mAppleLeaderboardID : mAndroidLeaderboardID;
}

void VoButtonLeaderboard::OnPointerClick(const PointerEventData&) {
  VoDebug::Log("LeaderboardButton");
  if (VoGameCenter* center = VoGameCenter::sInstance) center->OpenLeaderboard(LeaderboardID());
}

}  // namespace frostwake
