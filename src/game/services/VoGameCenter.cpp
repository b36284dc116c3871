/*
 * Keeps the sign-in state and passes service notifications on as events. A component claims
 * sInstance, through Instance or in its own Awake, and Awake then signs in, which sets the flag
 * and raises HandleAuthentication. Achievement results are logged and raised with their id; score
 * results are only logged.
 */
#include "game/services/VoGameCenter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/services/LocalLeaderboard.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

VoGameCenter* VoGameCenter::Instance() {
  if (sInstance) return sInstance;
  GameObject* object = GameObject::Create(kObjectName);
  VoGameCenter* center = object->AddComponent<VoGameCenter>();
  // Inside a scene build Awake runs at the end of the build; the place is claimed now.
  if (!sInstance) sInstance = center;
  return sInstance;
}

void VoGameCenter::Awake() {
  // A place that Instance claimed for this very component passes the test and setup goes on. A
  // second component takes its whole object with it, before it can sign in.
  if (sInstance && sInstance != this) {
    Destroy(gameObject());
    return;
  }
  sInstance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  // Comes after the claim: sign-in raises HandleAuthentication at once, and an achievement's
  // handler looks the service up through sInstance.
  Authenticate();
}

void VoGameCenter::OnDestroy() {
  // A duplicate being destroyed must leave the surviving instance registered.
  if (sInstance == this) sInstance = nullptr;
}

void VoGameCenter::Authenticate() {
  VoDebug::Log("VoGameCenter: Authenticate");
  // No plug-in delivers a sign-in here: it completes at once.
  OnAuthenticated();
}

void VoGameCenter::OnAuthenticated() {
  Log("VoGameCenter: Authenticated");
  // Set before the event, so a handler that asks isAuthenticated() already gets true.
  mIsAuthenticated = true;
  HandleAuthentication.Raise();
}

void VoGameCenter::OnSignedOut() {
  // A repeated sign-out, or one that comes before any sign-in, raises nothing.
  if (!mIsAuthenticated) return;
  mIsAuthenticated = false;
  HandleSignOut.Raise();
}

// The hooks: no platform service behind them in this build.
void VoGameCenter::ReportScore(int, const std::string&) {}
void VoGameCenter::ReportScore(float, const std::string&) {}
void VoGameCenter::ReportAchievement(const std::string&, double) {}
void VoGameCenter::ResetAchievements() {}
void VoGameCenter::SignOut() {}

void VoGameCenter::OpenLeaderboard(const std::string&, TimeScope) { LocalLeaderboard::Show(); }

void VoGameCenter::ShowAchievementsBoard() {
  if (mIsAuthenticated)
    VoDebug::Log("VoGameCenter:ShowAchievementsBoard");
  else
    Authenticate();
}

void VoGameCenter::OnAuthenticatedAndroid(const std::string&) { OnAuthenticated(); }

void VoGameCenter::OnAuthenticatedFailedAndroid(const std::string& inReason) {
  // Clears the flag quietly; HandleSignOut is raised only by OnSignedOut.
  mIsAuthenticated = false;
  Log("VoGameCenter: OnAuthenticatedFailedAndroid: " + inReason);
}

void VoGameCenter::OnAchievementReportSuccededAndroid(const std::string& inId, bool) {
  Log("VoGameCenter: OnAchievementReportSuccededAndroid: " + inId);
  HandleAchievementReportSucceeded.Raise(inId);
}

void VoGameCenter::OnAchievementReportFailedAndroid(const std::string& inId, const std::string& inError) {
  Log("VoGameCenter: OnAchievementReportFailedAndroid: " + inId + ": " + inError);
  HandleAchievementReportFailed.Raise(inId);
}

void VoGameCenter::OnAchievementReportSucceded(const std::string& inId) {
  Log("VoGameCenter: OnAchievementReportSucceded: " + inId);
  HandleAchievementReportSucceeded.Raise(inId);
}

void VoGameCenter::OnAchievementReportFailed(const std::string& inId) {
  Log("VoGameCenter: OnAchievementReportFailed: " + inId);
  HandleAchievementReportFailed.Raise(inId);
}

void VoGameCenter::OnScoreSubmitSucceededAndroid(const std::string& inLeaderboard, const std::string&) {
  Log("VoGameCenter: OnScoreSubmitSucceededAndroid: " + inLeaderboard);
}

void VoGameCenter::OnScoreSubmitFailedAndroid(const std::string& inLeaderboard, const std::string& inError) {
  Log("VoGameCenter: OnScoreSubmitFailedAndroid: " + inLeaderboard + ": " + inError);
}

}  // namespace frostwake
