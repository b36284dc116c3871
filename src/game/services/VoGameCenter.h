#pragma once
// The game's one contact with the platform's player-account service: sign-in, leaderboards and
// achievements. This build carries no platform plug-in, so sign-in completes at once (as on the
// desktop) and the report hooks reach no service; opening a leaderboard shows the local board, the
// player's best seasons kept in the store. Lives for the whole run.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoGameCenter : public fw::Component {
 public:
  // The time span a leaderboard shows; the local board keeps every season.
  enum class TimeScope { kToday, kWeek, kAllTime };

  static constexpr const char* kObjectName = "VoGameCenter";

  static inline VoGameCenter* sInstance = nullptr;
  // The service; made on an object of its own when there is none.
  static VoGameCenter* Instance();

  fw::Event<> HandleAuthentication;
  fw::Event<> HandleSignOut;
  fw::Event<const std::string&> HandleAchievementReportSucceeded;
  fw::Event<const std::string&> HandleAchievementReportFailed;

  bool mIsAuthenticated = false;
  bool isAuthenticated() const { return mIsAuthenticated; }

  void Authenticate();
  void ReportScore(int inScore, const std::string& inLeaderboard);
  void ReportScore(float inScore, const std::string& inLeaderboard);
  void ReportAchievement(const std::string& inId, double inProgress);
  void ResetAchievements();
  void SignOut();
  void OpenLeaderboard(const std::string& inName, TimeScope inScope = TimeScope::kAllTime);
  void ShowAchievementsBoard();

  // The plug-in's notifications.
  void OnAuthenticatedAndroid(const std::string& inMessage);
  void OnAuthenticatedFailedAndroid(const std::string& inReason);
  void OnAchievementReportSuccededAndroid(const std::string& inId, bool inIsNewlyUnlocked);
  void OnAchievementReportFailedAndroid(const std::string& inId, const std::string& inError);
  void OnAchievementReportSucceded(const std::string& inId);
  void OnAchievementReportFailed(const std::string& inId);
  void OnScoreSubmitSucceededAndroid(const std::string& inLeaderboard, const std::string& inTable);
  void OnScoreSubmitFailedAndroid(const std::string& inLeaderboard, const std::string& inError);
  void OnSignedOut();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAuthenticated();
};

}  // namespace frostwake
