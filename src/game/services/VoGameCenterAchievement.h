#pragma once
// One achievement: two stored flags, earned and confirmed by the platform. An earned achievement the
// platform has not confirmed is sent again once the player is signed in. Earning one shows a toast.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class VoStatBool;

class VoGameCenterAchievement : public fw::Component {
 public:
  bool mIsProgressive = false;
  std::string mID;
  std::string mAndroidID;
  // The name the toast shows.
  std::string mTitle;
  bool mIsListeningForAuthenticatoin = false;
  VoStatBool* mIsAchievedStat = nullptr;
  VoStatBool* mIsReportedStat = nullptr;

  // The achievement with that id in the running world reports progress; nothing when none matches.
  static void ReportProgress(const std::string& inId, float inProgress);

  void Report(double inProgress) { ReportAchieved(inProgress); }
  bool isAchieved() const;
  bool isReported() const;

  // Makes the two stats for mID and loads them; Awake does it, and a layout that sets mID after
  // adding the component calls it again.
  void CreateStats();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReportAchieved(double inProgress);
  void OnAuthentication();
  void OnReportSucceeded(const std::string& inId);
  void OnReportFailed(const std::string& inId);
  bool IsMine(const std::string& inId) const { return inId == mID && inId == mAndroidID; }
  void Unsubscribe();
};

}  // namespace frostwake
