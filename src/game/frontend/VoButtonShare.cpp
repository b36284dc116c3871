/*
 * A click on the button becomes a share request built from a saved score. Awake hooks the click on
 * the VoButtonEvents of the same object, and a click with a sharing service present reads the stat
 * afresh, builds the text and passes it on with the link, the subject and the screenshot flag.
 */
#include "game/frontend/VoButtonShare.h"

#include <cctype>

#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/VoButtonEvents.h"
#include "game/persistence/VoStats.h"
#include "game/services/VoShare.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

std::string VoButtonShare::Message(int inScore) const {
  std::string tag;
  // Only spaces are dropped, so "Ice Race 2" becomes "icerace2". The cast to unsigned char is
  // needed because tolower is undefined for negative char values.
  for (char c : mGameName)
    if (c != ' ') tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "I scored " + std::to_string(inScore) + "! #" + tag;
}

std::string VoButtonShare::URL() const {
  if (Application::isMobilePlatform()) return kStoreDetailsAddress + mAndroidID;
  return Prefs::GetString(kDesktopLinkKey, "");
}

void VoButtonShare::Awake() {
  if (auto* events = GetComponent<VoButtonEvents>())
    events->HandlePointerClick.Add(this, &VoButtonShare::OnPointerClick);
  else
    LogError("VoButtonShare: no VoButtonEvents on " + gameObject()->name());
}

void VoButtonShare::OnPointerClick(const PointerEventData&) {
  VoDebug::Log("ShareButton");
  VoShare* share = VoShare::sInstance;
  if (!share) return;
  int score = 0;
  if (VoStatInt* stat = VoStats::Instance()->GetIntStat(mScoreStatKey)) score = stat->value();
  share->Share(Message(score), URL(), Subject(), mIsTakeScreenShot);
}

}  // namespace frostwake
