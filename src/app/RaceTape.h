#pragma once
// Records the races of a run, or plays one back. A race's frames are the game frames its track scene
// runs with the clock going (a paused game's frames change nothing and are not counted); for each, the
// tape holds the player's steering as the frame read it. Playing back feeds the same steering in
// through the scripted input at the same frames, so the race runs again as it was.
//
// Added to the game loop before the input system: a frame's steering must be in place before the
// input takes its view of the frame.
#include <string>
#include <vector>

#include "app/Replay.h"
#include "engine/math/Random.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Object.h"
#include "game/ai/RacerAIDifficulty.h"

namespace frostwake {

class Player;
class ReplayControls;
struct RaceReport;

class RaceTape : public fw::Subsystem {
 public:
  // Records every race: the first to inRecordPath (empty: none), each to the data folder's replays
  // when inKeepOnShelf. inReport is the run's report, whose races give a replay its place and time.
  void Record(std::string inRecordPath, bool inKeepOnShelf, const std::string& inDataDir, unsigned inSeed,
              const RaceReport* inReport);
  // Plays the replay's race back; the run quits where the recorded player left the race.
  void Play(Replay inReplay);
  // From the hub's Replays screen: plays the replay's race in the running game, then goes back to the
  // hub with the game's settings as they were and records the player's races again. The race ends
  // where the recording did, or when its scene is left (the pause panel's Hub).
  void PlayFromHub(Replay inReplay);
  bool isPlayingFromHub() const { return mHubPlay.isOn; }
  // The replay keys, switched on while a replay from the hub plays; null: none.
  void SetControls(ReplayControls* inControls) { mControls = inControls; }

  // The run ends: a race under way is written as it stands. False when a named file could not be
  // written (said in the log).
  bool Finish();
  bool isPlaying() const { return mMode == Mode::kPlay; }

  void OnFrameStart() override;
  void OnFrameEnd() override;
  void OnSceneLoaded() override;

 private:
  enum class Mode { kOff, kRecord, kPlay };
  void BeginRace();
  void EndRace();
  void EndOfTape();
  bool WriteRace();
  void RestoreMarks();
  // The end of a replay from the hub: the game as it was, and the hub. inRaceGone: the race's scene
  // has already gone (else its last words, the race's analytics, still come and must not be sent).
  void BackToHub(bool inLoadHub, bool inRaceGone);

  // The race's tutorial and whether it has started the race, looked up while it has not.
  bool RaceStarted() const;
  void RecordPose();
  void AddSync(int inAfterFrame, const fw::Random::State& inState);
  // In a player's one-off race, the best kept run of it rides along.
  void SendGhost();
  void StartRace();

  Mode mMode = Mode::kOff;
  bool mStartSeen = false;
  fw::WeakRef<Player> mPlayer;
  std::string mRecordPath;
  bool mKeepOnShelf = false;
  std::string mDataDir;
  unsigned mSeed = 1;
  const RaceReport* mReport = nullptr;
  size_t mRacesBefore = 0;  // the report's races when this one began

  Replay mTape;
  bool mInRace = false;
  bool mEndPending = false;  // the race's scene is gone; written once the report has closed it
  bool mStepThisFrame = false;
  bool mWroteRecordPath = false;
  bool mWriteFailed = false;
  size_t mNext = 0;
  size_t mNextSync = 0;  // playing: the frame to feed next
  bool mPlayStarted = false;
  fw::Random::State mLastRandom{};
  Replay::Clock mLastClock;
  fw::Random::State mLastStepRandom{};  // after the race's last frame that ran
  bool mHeldSinceStep = false;          // a frame held by a pause has run since then
  int mHeldFrames = 0;                  // recording: frames held since the last that ran
  size_t mNextHold = 0;                 // playing: the hold to make next
  int mHoldLeft = 0;                    // playing: frames of it still to hold
  float mScaleBeforeHold = 1.0f;
  // Playing: the stored tutorial marks, put back at the end, and whether there were any.
  struct StoredMark {
    const char* key;
    bool had;
    int value;
  };
  std::vector<StoredMark> mStoredMarks;
  // Playing from the hub: what the replay's race changed, to put back after it.
  struct HubPlay {
    bool isOn = false;
    Mode modeBefore = Mode::kOff;
    Difficulty level = Difficulty::kNormal;
    bool showingPanels = true;
    bool analytics = true;
  } mHubPlay;
  ReplayControls* mControls = nullptr;
  // Analytics switched back on when the watched race's scene has gone.
  bool mAnalyticsAfterLoad = false;
};

}  // namespace frostwake
