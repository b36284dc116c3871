#include "app/RaceTape.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>

#include "app/CommandLine.h"
#include "app/GhostRider.h"
#include "app/RaceReport.h"
#include "app/ReplayControls.h"
#include "app/ReplayShelf.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/player/Player.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

std::string GameVersion() {
  std::string v = VersionText();
  if (!v.empty() && v.back() == '\n') v.pop_back();
  return v;
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

const char* KindName(RaceToRun::Kind inKind) {
  switch (inKind) {
    case RaceToRun::Kind::kSeason:
      return "season";
    case RaceToRun::Kind::kTutorial:
      return "tutorial";
    case RaceToRun::Kind::kOneOff:
      break;
  }
  return "one-off";
}

}  // namespace

void RaceTape::Record(std::string inRecordPath, bool inKeepOnShelf, const std::string& inDataDir, unsigned inSeed,
                      const RaceReport* inReport) {
  mMode = Mode::kRecord;
  mRecordPath = std::move(inRecordPath);
  mKeepOnShelf = inKeepOnShelf;
  mDataDir = inDataDir;
  mSeed = inSeed;
  mReport = inReport;
}

void RaceTape::Play(Replay inReplay) {
  mMode = Mode::kPlay;
  mTape = std::move(inReplay);
  // Its panels were closed at a frame of the recording; here the race waits for that frame instead.
  PlayerHudTutorial::sIsShowingPanels = false;
  PlayerHudTutorial::sIsStartHeld = mTape.start >= 0;
  // Whether a race is a tutorial follows the marks of the tutorials shown; they are the recording's
  // for the race, and the folder's own again at the end.
  const std::pair<const char*, bool> marks[] = {{RaceSchedule::kTutorialGateKey, mTape.gateTutorialShown},
                                                {RaceSchedule::kTutorialRaceKey, mTape.raceTutorialShown}};
  for (const auto& [key, shown] : marks) {
    mStoredMarks.push_back({key, fw::Prefs::HasKey(key), fw::Prefs::GetInt(key, 0)});
    fw::Prefs::SetInt(key, shown ? 1 : 0);
  }
}

void RaceTape::PlayFromHub(Replay inReplay) {
  if (mHubPlay.isOn || mMode == Mode::kPlay) return;
  mHubPlay = {true, mMode, RacerAIDifficulty::current(), PlayerHudTutorial::sIsShowingPanels, fw::Analytics::enabled()};
  // A race watched again is not one the player raced: it sends no race events.
  fw::Analytics::SetEnabled(false);
  // The recording's place in the tape, from its first frame.
  mInRace = mEndPending = mPlayStarted = false;
  mNext = mNextSync = mNextHold = 0;
  mHoldLeft = 0;
  if (auto level = RacerAIDifficulty::FromName(inReplay.difficulty)) RacerAIDifficulty::SetCurrent(*level);
  fw::Log("Replay: playing " + inReplay.RaceName() + " recorded " + inReplay.recorded);
  Play(std::move(inReplay));
  if (mControls) mControls->SetOn(true);
  RaceSchedule::LoadRaceAgain(mTape.Race());
}

void RaceTape::BackToHub(bool inLoadHub, bool inRaceGone) {
  fw::Input::scripted().ClearAxis();
  mInRace = false;
  // A recorded pause being held as the race ends.
  if (mHoldLeft > 0) fw::Time::SetTimeScale(mScaleBeforeHold);
  mHoldLeft = 0;
  RestoreMarks();
  PlayerHudTutorial::sIsShowingPanels = mHubPlay.showingPanels;
  PlayerHudTutorial::sIsStartHeld = false;
  RacerAIDifficulty::SetCurrent(mHubPlay.level);
  if (inRaceGone)
    fw::Analytics::SetEnabled(mHubPlay.analytics);
  else
    mAnalyticsAfterLoad = mHubPlay.analytics;
  mMode = mHubPlay.modeBefore;
  mHubPlay = HubPlay{};
  mTape = Replay{};
  if (mControls) mControls->SetOn(false);
  fw::Log("Replay: back to the hub");
  // Over any scene the race was going on to: the replay's results are not the player's.
  if (inLoadHub) fw::SceneManager::LoadScene(RaceSchedule::kHubScene);
}

void RaceTape::OnFrameStart() {
  mStepThisFrame = mInRace && fw::Time::deltaTime() > 0.0f;
  if (mMode != Mode::kPlay || !mStepThisFrame) return;
  if (mNext < mTape.steps.size()) {
    fw::Input::scripted().SetAxis(mTape.steps[mNext++]);
    return;
  }
  EndOfTape();
}

void RaceTape::EndOfTape() {
  if (mHubPlay.isOn) {
    BackToHub(true, false);
    return;
  }
  fw::Input::scripted().ClearAxis();
  mInRace = false;
  fw::Log("Replay: the recorded race ends here");
  fw::Application::Quit();
}

void RaceTape::AddSync(int inAfterFrame, const fw::Random::State& inState) {
  // A later state for the same frame replaces the earlier: it is the one the next frame began with.
  if (mTape.syncs.empty() || mTape.syncs.back().frame != inAfterFrame) mTape.syncs.push_back({inAfterFrame, {}});
  std::copy(std::begin(inState.s), std::end(inState.s), mTape.syncs.back().random.begin());
}

void RaceTape::RecordPose() {
  if (!mPlayer) {
    fw::World* world = fw::World::Current();
    mPlayer.Reset(world ? world->FindObjectOfType<Player>() : nullptr);
  }
  Replay::Pose pose = mTape.poses.empty() ? Replay::Pose{} : mTape.poses.back();
  if (Player* player = mPlayer.get()) {
    const fw::Transform& t = player->transform();
    const fw::Vector3 p = t.position();
    const fw::Quaternion q = t.rotation();
    pose = {{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}};
  }
  mTape.poses.push_back(pose);
}

void RaceTape::SendGhost() {
  if (!mKeepOnShelf || !RaceSchedule::raceToRun().isOneOff() || !GhostRider::IsOn()) return;
  Replay best;
  if (!ReplayShelf(mDataDir).Best(mTape.RaceName(), GameVersion(), best)) return;
  fw::Log("Replay: the ghost of the best run (" + best.recorded + ") rides");
  fw::GameObject::Create("Ghost")->AddComponent<GhostRider>()->Ride(std::move(best));
}

bool RaceTape::RaceStarted() const {
  fw::World* world = fw::World::Current();
  PlayerHudTutorial* tutorial = world ? world->FindObjectOfType<PlayerHudTutorial>() : nullptr;
  return tutorial && tutorial->isRaceStarted();
}

void RaceTape::StartRace() {
  fw::World* world = fw::World::Current();
  if (PlayerHudTutorial* tutorial = world ? world->FindObjectOfType<PlayerHudTutorial>() : nullptr)
    tutorial->StartRace();
}

void RaceTape::OnFrameEnd() {
  if (mMode == Mode::kRecord) {
    if (mStepThisFrame && mInRace) {
      // Frames held by a pause ran between the last step and this one; what they drew from the random
      // numbers a replay, which holds nowhere, must be given at the same point.
      if (mHeldSinceStep && !mTape.steps.empty() &&
          !std::equal(std::begin(mLastRandom.s), std::end(mLastRandom.s), std::begin(mLastStepRandom.s)))
        AddSync(static_cast<int>(mTape.steps.size()) - 1, mLastRandom);
      mHeldSinceStep = false;
      if (mHeldFrames > 0 && !mTape.steps.empty())
        mTape.holds.push_back({static_cast<int>(mTape.steps.size()) - 1, mHeldFrames});
      mHeldFrames = 0;
      mTape.steps.push_back(fw::Input::GetAxis("Horizontal"));
      if ((mTape.steps.size() - 1) % Replay::kPoseEvery == 0) RecordPose();
      const fw::Random::State now = fw::Random::GetState();
      if (!mStartSeen && !std::equal(std::begin(now.s), std::end(now.s), std::begin(mLastRandom.s)))
        AddSync(static_cast<int>(mTape.steps.size()) - 1, now);
      mLastStepRandom = now;
      if (!mStartSeen && RaceStarted()) {
        mStartSeen = true;
        mTape.start = static_cast<int>(mTape.steps.size()) - 1;
      }
    }
    if (mInRace && !mStepThisFrame) {
      mHeldSinceStep = true;
      ++mHeldFrames;
    }
    if (mEndPending) {
      mEndPending = false;
      WriteRace();
    }
  }
  if (mMode == Mode::kPlay && mInRace && mStepThisFrame && mTape.start >= 0 &&
      mNext == static_cast<size_t>(mTape.start) + 1)
    StartRace();
  if (mMode == Mode::kPlay && mInRace && mStepThisFrame && mNextSync < mTape.syncs.size() &&
      mNext == static_cast<size_t>(mTape.syncs[mNextSync].frame) + 1) {
    fw::Random::State state;
    std::copy(mTape.syncs[mNextSync].random.begin(), mTape.syncs[mNextSync].random.end(), std::begin(state.s));
    fw::Random::SetState(state);
    ++mNextSync;
  }
  // The recording's pauses, as many frames held at the same points.
  if (mMode == Mode::kPlay && mInRace && !mStepThisFrame && mHoldLeft > 0 && --mHoldLeft == 0) {
    fw::Time::SetTimeScale(mScaleBeforeHold);
    ++mNextHold;
  }
  if (mMode == Mode::kPlay && mInRace && mStepThisFrame && mNextHold < mTape.holds.size() &&
      mNext == static_cast<size_t>(mTape.holds[mNextHold].after) + 1) {
    mHoldLeft = mTape.holds[mNextHold].frames;
    mScaleBeforeHold = fw::Time::timeScale();
    fw::Time::SetTimeScale(0.0f);
  }
  // The recording's last frame, with no other scene coming: its player left the race here (or its run
  // ended), and the run ends before another frame can move the race on.
  if (mMode == Mode::kPlay && mInRace && mStepThisFrame && mNext == mTape.steps.size() &&
      (!fw::SceneManager::loadPending() || mHubPlay.isOn)) {
    EndOfTape();
  }
  // A track's load is asked from the loading scene and done at the next frame's start: the random
  // numbers as they stand now are the ones the race begins with.
  const bool trackComing =
      fw::SceneManager::loadPending() && fw::SceneManager::activeSceneName() == RaceSchedule::kLoaderScene;
  if (mMode == Mode::kPlay && trackComing && !mPlayStarted) {
    fw::Random::State state;
    for (int i = 0; i < 4; ++i) state.s[i] = mTape.random[i];
    fw::Random::SetState(state);
    const Replay::Clock& c = mTape.clock;
    fw::TimeControl::SetClocks(c.time, c.fixedTime, c.unscaledTime, c.frame);
  }
  mLastRandom = fw::Random::GetState();
  mLastClock = {fw::Time::timeAsDouble(), fw::Time::fixedTimeAsDouble(), fw::Time::unscaledTime(),
                fw::Time::frameCount()};
}

void RaceTape::OnSceneLoaded() {
  const bool track = IsTrackScene(fw::SceneManager::activeSceneName());
  if (mAnalyticsAfterLoad) {
    mAnalyticsAfterLoad = false;
    fw::Analytics::SetEnabled(true);
  }
  // A replay from the hub whose race was left before its end (the pause panel's Hub or Restart).
  if (mHubPlay.isOn && mPlayStarted) {
    BackToHub(fw::SceneManager::activeSceneName() != RaceSchedule::kHubScene, true);
    return;
  }
  if (mInRace) EndRace();
  if (track) BeginRace();
}

void RaceTape::BeginRace() {
  if (mMode == Mode::kPlay) {
    // One race a replay: a second load of a track (a re-race) is not in it.
    if (mPlayStarted) return;
    mPlayStarted = true;
    mInRace = true;
    return;
  }
  if (mMode != Mode::kRecord) return;
  mInRace = true;
  const RaceToRun& race = RaceSchedule::raceToRun();
  mTape = Replay{};
  mTape.game = GameVersion();
  mTape.seed = mSeed;
  for (int i = 0; i < 4; ++i) mTape.random[i] = mLastRandom.s[i];
  mTape.clock = mLastClock;
  mTape.track = fw::SceneManager::activeSceneName();
  mTape.laps = race.mLaps;
  mTape.gate = race.mIsGate;
  mTape.kind = KindName(race.mKind);
  mTape.seasonRace = race.mSeasonRaceIndex;
  mTape.difficulty = RacerAIDifficulty::Name(RacerAIDifficulty::current());
  mTape.autopilotSkill = mReport ? mReport->autopilotSkill : 1.0f;
  mTape.gateTutorialShown = RaceSchedule::isTutorialGateShown();
  mTape.raceTutorialShown = RaceSchedule::isTutorialRaceShown();
  mRacesBefore = mReport ? mReport->races.size() : 0;
  mPlayer.Reset(nullptr);
  mHeldSinceStep = false;
  mHeldFrames = 0;
  SendGhost();
  // Started as it loaded: there were no panels to close.
  mStartSeen = RaceStarted();
  mTape.start = -1;
}

void RaceTape::EndRace() {
  mInRace = false;
  if (mMode == Mode::kPlay) {
    fw::Input::scripted().ClearAxis();
    PlayerHudTutorial::sIsStartHeld = false;
  }
  if (mMode == Mode::kRecord) mEndPending = true;
}

void RaceTape::RestoreMarks() {
  for (const StoredMark& mark : mStoredMarks) {
    if (mark.had)
      fw::Prefs::SetInt(mark.key, mark.value);
    else
      fw::Prefs::DeleteKey(mark.key);
  }
  mStoredMarks.clear();
}

bool RaceTape::Finish() {
  if (mHubPlay.isOn) BackToHub(false, true);
  RestoreMarks();
  if (mMode != Mode::kRecord) return true;
  if (mInRace) EndRace();
  if (mEndPending) {
    mEndPending = false;
    WriteRace();
  }
  return !mWriteFailed;
}

bool RaceTape::WriteRace() {
  mTape.recorded = UtcNow();
  if (mReport && mReport->races.size() > mRacesBefore) {
    const RaceRecord& result = mReport->races.back();
    mTape.finished = result.finished;
    mTape.seconds = result.raceSeconds;
    mTape.place = result.finished && !result.places.empty() ? result.places[0] : 0;
  }
  std::string why;
  if (!mRecordPath.empty() && !mWroteRecordPath) {
    mWroteRecordPath = true;
    if (!mTape.Write(mRecordPath, why)) {
      fw::LogError("Replay: cannot write '" + mRecordPath + "': " + why);
      mWriteFailed = true;
    }
  }
  if (mKeepOnShelf && !ReplayShelf(mDataDir).Keep(mTape, GameVersion(), why))
    fw::LogWarning("Replay: cannot keep the race: " + why);
  return !mWriteFailed;
}

}  // namespace frostwake
