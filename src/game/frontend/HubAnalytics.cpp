#include "game/frontend/HubAnalytics.h"

#include "engine/scene/Log.h"
#include "game/frontend/Hub.h"
#include "game/persistence/VoStats.h"

namespace frostwake {
using namespace fw;

void HubAnalytics::Awake() {
  Hub* hub = GetComponent<Hub>();
  if (!hub) {
    LogError("HubAnalytics: no Hub beside it");
    return;
  }
  hub->HandlePaintSet.Add(this, &HubAnalytics::OnPaintSet);
  hub->HandleOptions.Add(this, &HubAnalytics::OnOptions);
}

void HubAnalytics::OnOptions(bool) { mIsChanged = true; }

void HubAnalytics::OnPaintSet(const std::string& inName) {
  // The first selection is the one the hub opens with.
  if (!mIsPaintSet) {
    mIsPaintSet = true;
    mStartPaint = inName;
    return;
  }
  mEndPaint = inName;
  if (mEndPaint != mStartPaint) mIsChanged = true;
}

void HubAnalytics::OnDestroy() {
  if (Hub* hub = GetComponent<Hub>()) {
    hub->HandlePaintSet.Remove(this, &HubAnalytics::OnPaintSet);
    hub->HandleOptions.Remove(this, &HubAnalytics::OnOptions);
  }
  if (!mIsChanged) return;
  // The registry as it stands: at quit it may already be gone, and none is made while the world ends.
  VoStats* stats = VoStats::Current();
  VoStatBool* isTouch = stats ? stats->GetBoolStat("IsTouch") : nullptr;
  VoStatFloat* touch = stats ? stats->GetFloatStat("Touch") : nullptr;
  VoStatFloat* tilt = stats ? stats->GetFloatStat("Tilt") : nullptr;
  mDictionary = {{"Paint", mEndPaint},
                 {"IsTouch", isTouch && isTouch->value()},
                 {"Touch", touch ? touch->value() : 0.0f},
                 {"Tilt", tilt ? tilt->value() : 0.0f}};
  SendAnalyticsEvent("OptionsSet", mDictionary);
}

}  // namespace frostwake
