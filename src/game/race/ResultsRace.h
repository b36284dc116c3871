#pragma once
// The results scene's first panel: the race's outcome (place and points, or gates hit) with Next (to
// the standings, or straight back to the pre-race screen after a tutorial) and Re-race, offered once.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class GameObject;
class Text;
}  // namespace fw

namespace frostwake {

class Results;
class VoStatBool;

class ResultsRace : public fw::Component {
 public:
  static constexpr const char* kPanelPath = "Canvas/Safe area/Race";
  static constexpr const char* kResultsPath = "Canvas/Safe area/Race/Results";
  static constexpr const char* kNextButtonPath = "Canvas/Safe area/Race/NextButton";
  static constexpr const char* kReRaceButtonPath = "Canvas/Safe area/Race/ReRaceButton";
  static constexpr const char* kReRaceBarPath = "Canvas/Safe area/Race/ReRaceBar";
  static constexpr float kGrowTime = 0.2f;

  // The panel's two texts for a result: "3rd" / "+8 Points", "1 Gate" / "+1 Point".
  static std::string GatePlaceText(int inGatesHit);
  static std::string GatePointText(int inGatesHit);
  static std::string LapPointText(int inPlace);

  fw::WeakRef<fw::GameObject> mNextButton;
  fw::WeakRef<fw::GameObject> mReRaceButton;
  VoStatBool* mReRaceAllowedStat = nullptr;
  fw::WeakRef<fw::Text> mPlaceText;
  fw::WeakRef<fw::Text> mPointText;
  fw::WeakRef<fw::Text> mReRaceBarText;

  void Awake() override;
  void Start() override;

  void OnNextButton();
  void OnReRaceButton();
  // The phones' back key moves on as Next; the desktop's Escape does so only with no re-race offered.
  void OnEscapeKey();
  bool isReRaceOffered() const;
  void ReRace(bool inIsReRaceAllowedAfterRace);

 private:
  fw::Text* FindText(const char* inPath) const;
  fw::Routine GrowIn();

  Results* mResults = nullptr;
  // The panel acts once: a second click or the back key within the click delay would otherwise
  // award the race's points twice or load the race twice.
  bool mIsLeaving = false;
};

}  // namespace frostwake
