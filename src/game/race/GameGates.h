#pragma once
// Counts the gates of a gate race and ends it: at the tenth gate, at the first miss, or when the
// player crashes. Gates before "Go!!!" do not count; a crash ends the race even then.
#include "engine/scene/Component.h"

namespace frostwake {

class Game;

class GameGates : public fw::Component {
 public:
  static constexpr int kGateCountMax = 10;

  void Start() override;

  int count() const { return mCount; }
  bool isGateCountMaxed() const { return mIsGateCountMaxed; }
  bool isMissed() const { return mIsMissed; }
  bool isRaceStarted() const { return mIsRaceStarted; }

 private:
  void OnGateHit();
  void OnGateMiss();
  void OnPlayerCrash();
  void OnRaceStart() { mIsRaceStarted = true; }
  void OnGateCountRequest(int& ioCount) { ioCount = mCount; }
  void PlaySound(const char* inName);

  bool mIsGateCountMaxed = false;
  bool mIsMissed = false;
  bool mIsRaceStarted = false;
  Game* mGame = nullptr;
  int mCount = 0;
};

}  // namespace frostwake
