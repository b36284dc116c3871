/*
 * Drives the sign-in service, its achievements and the local leaderboard inside a small world, and
 * checks them through their flags, stored preferences and captured log lines. The tests stand in
 * for the platform by calling the center's On... callbacks directly; the achievements pick up the
 * answers from there and store them under keys built from their id. The order of calls matters:
 * stored flags and the signed-in state have to be arranged before an achievement is added, and a
 * frame has to run before its reaction to signing in is examined.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/VoGameCenter.h"
#include "game/services/VoGameCenterAchievement.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class VoGameCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests count log lines and expect an empty leaderboard at first, so nothing from an
    // earlier test may remain when the world becomes current.
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
  }
  void TearDown() override {
    // The objects go while their world is still current. The pointer is cleared last because it
    // refers to a member of this fixture, which is about to end.
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // Sets both platform ids to the same text before CreateStats runs, so a test can prepare or read
  // the stored flags as the id plus IsAchieved or IsReported. The world owns the result; the
  // caller merely borrows it.
  VoGameCenterAchievement* AddAchievement(const std::string& inId) {
    auto* a = fw::GameObject::Create(inId)->AddComponent<VoGameCenterAchievement>();
    a->mID = inId;
    a->mAndroidID = inId;
    a->CreateStats();
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  fw::World world;
  fw::GameLoop loop{world};
};

TEST_F(VoGameCenterTest, SignsInAtOnceAndOutOnlyWhenSignedIn) {
  VoGameCenter* center = VoGameCenter::Instance();
  int signIns = 0, signOuts = 0;
  center->HandleAuthentication.Add(center, [&] { ++signIns; });
  center->HandleSignOut.Add(center, [&] { ++signOuts; });
  EXPECT_TRUE(center->isAuthenticated());
  EXPECT_TRUE(fw::LogCapture::Contains("VoGameCenter: Authenticate"));
  EXPECT_TRUE(fw::LogCapture::Contains("VoGameCenter: Authenticated"));
  center->OnSignedOut();
  center->OnSignedOut();
  // Two sign-outs in a row raise the event once, since the second finds nobody signed in.
  EXPECT_EQ(signOuts, 1);
  EXPECT_FALSE(center->isAuthenticated());
  // Signed out, the achievements board asks for a sign-in first.
  center->ShowAchievementsBoard();
  // The sign-in that was already in place when Instance() returned is not counted, because the
  // handler was attached after it. The 1 is the sign-in that the board asked for.
  EXPECT_EQ(signIns, 1);
  EXPECT_TRUE(center->isAuthenticated());
  center->OnAuthenticatedFailedAndroid("no account");
  EXPECT_FALSE(center->isAuthenticated());
  EXPECT_TRUE(fw::LogCapture::Contains("VoGameCenter: OnAuthenticatedFailedAndroid: no account"));
  // A second service destroys itself.
  fw::GameObject::Create("Second")->AddComponent<VoGameCenter>();
  // The extra service is counted after a frame has passed, which leaves time for a destruction
  // that is put off until the frame's end.
  Frames(1);
  EXPECT_EQ(VoGameCenter::sInstance, center);
  EXPECT_EQ(world.FindObjectsOfType<VoGameCenter>().size(), 1u);
}

TEST_F(VoGameCenterTest, ProgressMarksAndTheConfirmationsOfOwnIdOnly) {
  VoGameCenter* center = VoGameCenter::Instance();
  VoGameCenterAchievement* win = AddAchievement("FirstWin");
  Frames(1);
  // Half way sets neither flag; it takes the 100 below to earn the achievement.
  VoGameCenterAchievement::ReportProgress("FirstWin", 50);
  EXPECT_FALSE(win->isAchieved());
  EXPECT_FALSE(win->isReported());
  VoGameCenterAchievement::ReportProgress("FirstWin", 100);
  EXPECT_TRUE(win->isAchieved());
  EXPECT_TRUE(fw::LogCapture::Contains("VoAchievement:FirstWin Achieved!"));
  EXPECT_EQ(fw::Prefs::GetInt("FirstWinIsAchieved"), 1);  // stored at once
  center->OnAchievementReportSucceded("SomethingElse");
  EXPECT_FALSE(win->isReported());
  center->OnAchievementReportSuccededAndroid("FirstWin", true);
  EXPECT_TRUE(win->isReported());
  EXPECT_EQ(fw::Prefs::GetInt("FirstWinIsReported"), 1);
  // Earned and confirmed: further reports change nothing.
  VoGameCenterAchievement::ReportProgress("FirstWin", 100);
  EXPECT_TRUE(win->isReported());
  // Two reports of 100 were made, but the first alone announces the achievement.
  EXPECT_EQ(fw::LogCapture::Count("Achieved!"), 1);
  // A late failure takes back a confirmation that was already given, leaving the achievement open
  // to being sent again.
  center->OnAchievementReportFailed("FirstWin");
  EXPECT_FALSE(win->isReported());
  // No achievement of that id: nothing.
  VoGameCenterAchievement::ReportProgress("Nobody", 100);
}

TEST_F(VoGameCenterTest, AnEarnedUnconfirmedAchievementIsSentAgainAtSignIn) {
  // The flags are stored before the achievements exist, so they are found at creation. FirstWin is
  // earned and confirmed, AllGates is earned but unconfirmed, which leaves AllGates alone with
  // something to send.
  fw::Prefs::SetInt("FirstWinIsAchieved", 1);
  fw::Prefs::SetInt("FirstWinIsReported", 1);
  fw::Prefs::SetInt("AllGatesIsAchieved", 1);
  fw::Prefs::SetInt("AllGatesIsReported", 0);
  VoGameCenter* center = VoGameCenter::Instance();
  // Signed out first, so that AllGates has to wait for a sign-in instead of sending during the
  // first frame.
  center->OnSignedOut();
  VoGameCenterAchievement* win = AddAchievement("FirstWin");
  VoGameCenterAchievement* gates = AddAchievement("AllGates");
  int sent = 0;
  center->HandleAuthentication.Add(center, [&] { ++sent; });
  Frames(1);
  EXPECT_TRUE(gates->mIsListeningForAuthenticatoin);
  EXPECT_FALSE(win->mIsListeningForAuthenticatoin);
  // The sign-in re-sends it (clearing its confirmation until the platform answers), once.
  center->OnAuthenticatedAndroid("ok");
  EXPECT_FALSE(gates->mIsListeningForAuthenticatoin);
  EXPECT_TRUE(gates->isAchieved());
  EXPECT_FALSE(gates->isReported());
  EXPECT_TRUE(win->isReported());
  center->OnAchievementReportSucceded("AllGates");
  EXPECT_TRUE(gates->isReported());
  center->OnSignedOut();
  center->OnAuthenticatedAndroid("ok");
  // A second sign-in would clear this flag if it sent AllGates again, so its staying set shows
  // that a confirmed achievement is left alone.
  EXPECT_TRUE(gates->isReported());
  EXPECT_EQ(fw::LogCapture::Count("Achieved!"), 0);  // earned before: no new toast
}

TEST_F(VoGameCenterTest, LocalBoardKeepsTheBestSeasonsInTheStore) {
  EXPECT_TRUE(LocalLeaderboard::Entries().empty());
  LocalLeaderboard::Record(1, 80, 3);
  LocalLeaderboard::Record(2, 120, 1);
  LocalLeaderboard::Record(3, 80, 2);
  using E = LocalLeaderboard::Entry;
  // Higher points come first, and equal points are ordered by the better place: both 80s are kept,
  // with season 3 in 2nd place ahead of season 1 in 3rd.
  EXPECT_EQ(LocalLeaderboard::Entries(), (std::vector<E>{{2, 120, 1}, {3, 80, 2}, {1, 80, 3}}));
  EXPECT_EQ(LocalLeaderboard::EntryLine(1, {2, 120, 1}), "1.  Season 2  -  120 points  -  1st place");
  // Sixteen more seasons score 4 to 19 points, making 19 candidates. The three older entries stay
  // on top, followed by seasons 19 down to 13, so the list is cut at ten and season 12 is the
  // first to drop out.
  for (int s = 4; s < 20; ++s) LocalLeaderboard::Record(s, s, 10);
  auto entries = LocalLeaderboard::Entries();
  ASSERT_EQ(entries.size(), static_cast<size_t>(LocalLeaderboard::kMaxEntries));
  EXPECT_EQ(entries.front(), (E{2, 120, 1}));
  EXPECT_EQ(entries.back(), (E{13, 13, 10}));
  // A hand-edited store: unreadable entries are left out, the rest stand.
  fw::Prefs::SetString(LocalLeaderboard::kKey, "1,50,2;x,1,1;2,60;3,70,1junk;4,40,5");
  // Season x is not a number, 2,60 lacks a place, and 1junk has text after its number. Each fault
  // costs its own entry and not the ones after it.
  EXPECT_EQ(LocalLeaderboard::Entries(), (std::vector<E>{{1, 50, 2}, {4, 40, 5}}));
}

}  // namespace
}  // namespace frostwake
