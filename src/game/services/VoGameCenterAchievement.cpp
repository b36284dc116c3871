/*
 * Two stored flags drive the reporting: ReportAchieved sets the earned flag at 100 and clears the
 * reported one before it calls the service, whose result events then write the reported flag.
 * Start sends an earned but unreported achievement again, at once when signed in, otherwise when
 * HandleAuthentication is raised. CreateStats has to run before any report, because the flags live
 * in the stats it makes.
 */
#include "game/services/VoGameCenterAchievement.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/persistence/VoStatBool.h"
#include "game/services/ServiceToast.h"
#include "game/services/VoGameCenter.h"

namespace frostwake {
using namespace fw;

void VoGameCenterAchievement::ReportProgress(const std::string& inId, float inProgress) {
  World* world = World::Current();
  if (!world) return;
  // A linear search that stops at the first match, so of two components sharing an id only one
  // reports.
  for (VoGameCenterAchievement* a : world->FindObjectsOfType<VoGameCenterAchievement>(true))
    if (a->mID == inId) {
      a->Report(inProgress);
      return;
    }
}

void VoGameCenterAchievement::Awake() { CreateStats(); }

// A second call keeps the two components and only gives them new keys, then loads again. The keys
// must be set before Init: an mID of "Lap" reads "LapIsAchieved" and "LapIsReported".
void VoGameCenterAchievement::CreateStats() {
  if (!mIsAchievedStat) mIsAchievedStat = gameObject()->AddComponent<VoStatBool>();
  if (!mIsReportedStat) mIsReportedStat = gameObject()->AddComponent<VoStatBool>();
  mIsAchievedStat->mKey = mID + "IsAchieved";
  mIsReportedStat->mKey = mID + "IsReported";
  mIsAchievedStat->Init();
  mIsReportedStat->Init();
}

bool VoGameCenterAchievement::isAchieved() const { return mIsAchievedStat && mIsAchievedStat->value(); }
bool VoGameCenterAchievement::isReported() const { return mIsReportedStat && mIsReportedStat->value(); }

void VoGameCenterAchievement::Start() {
  VoGameCenter* center = VoGameCenter::sInstance;
  // With no service at this point the component neither resends nor subscribes.
  if (!center) return;
  if (isAchieved() && !isReported()) {
    if (center->isAuthenticated()) {
      ReportAchieved(100);
    } else {
      // Remembers the extra subscription, so that whichever of OnAuthentication and Unsubscribe
      // comes first removes it.
      mIsListeningForAuthenticatoin = true;
      center->HandleAuthentication.Add(this, &VoGameCenterAchievement::OnAuthentication);
    }
  }
  center->HandleAchievementReportSucceeded.Add(this, &VoGameCenterAchievement::OnReportSucceeded);
  center->HandleAchievementReportFailed.Add(this, &VoGameCenterAchievement::OnReportFailed);
}

void VoGameCenterAchievement::OnAuthentication() {
  ReportAchieved(100);
  if (mIsListeningForAuthenticatoin) {
    mIsListeningForAuthenticatoin = false;
    if (VoGameCenter* center = VoGameCenter::sInstance)
      center->HandleAuthentication.Remove(this, &VoGameCenterAchievement::OnAuthentication);
  }
}

// A progress of 40 shows no toast and is just passed to the service. The first 100 stores the
// earned flag and shows the toast; another 100 before confirmation is sent again without a second
// toast.
void VoGameCenterAchievement::ReportAchieved(double inProgress) {
  if (isAchieved() && isReported()) return;
  if (inProgress >= 100.0 && !isAchieved()) {
    mIsAchievedStat->SetStat(true, true);
    Log("VoAchievement:" + mID + " Achieved!");
    ServiceToast::Show(ServiceToast::AchievementText(mTitle.empty() ? mID : mTitle));
  }
  // Cleared before the call, so that a success notice raised during it is not overwritten.
  mIsReportedStat->SetStat(false, true);
  if (VoGameCenter* center = VoGameCenter::sInstance) center->ReportAchievement(mID, inProgress);
}

void VoGameCenterAchievement::OnReportSucceeded(const std::string& inId) {
  if (IsMine(inId)) mIsReportedStat->SetStat(true, true);
}

void VoGameCenterAchievement::OnReportFailed(const std::string& inId) {
  if (IsMine(inId)) mIsReportedStat->SetStat(false, true);
}

void VoGameCenterAchievement::OnDestroy() { Unsubscribe(); }

void VoGameCenterAchievement::Unsubscribe() {
  // Reads sInstance, since Instance() would create a service just to unsubscribe from it.
  VoGameCenter* center = VoGameCenter::sInstance;
  if (!center) return;
  center->HandleAchievementReportSucceeded.Remove(this, &VoGameCenterAchievement::OnReportSucceeded);
  center->HandleAchievementReportFailed.Remove(this, &VoGameCenterAchievement::OnReportFailed);
  if (mIsListeningForAuthenticatoin) {
    mIsListeningForAuthenticatoin = false;
    center->HandleAuthentication.Remove(this, &VoGameCenterAchievement::OnAuthentication);
  }
}

}  // namespace frostwake
