#pragma once
// Watches the hub for option changes and, when the hub closes after the options panel was used or
// the paint changed, sends "OptionsSet". Sits on the hub's root beside Hub.
#include <string>

#include "engine/scene/Component.h"
#include "game/services/AnalyticsEvent.h"

namespace frostwake {

class HubAnalytics : public fw::Component {
 public:
  AnalyticsParams mDictionary;
  bool mIsChanged = false;
  bool mIsPaintSet = false;
  std::string mStartPaint;
  std::string mEndPaint;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnOptions(bool inIsOn);
  void OnPaintSet(const std::string& inName);
};

}  // namespace frostwake
