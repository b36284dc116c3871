/*
 * Ranks the racers of a lap race by distance, during the race for the player alone and at the end
 * for everyone. Once the racers have spawned, one routine compares distances each frame; when the
 * laps run out or the player crashes, it ranks the whole list once and stops. The player belongs
 * at index 0 of mRacers, since the running and the final place are both read there.
 */
#include "game/race/GamePlace.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/race/GameRace.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void GamePlace::Awake() {
  mGame = GetComponent<Game>();
  if (!mGame) mGame = Game::Instance();
  if (!mGame) {
    LogError("GamePlace: no Game hub");
    return;
  }
  mGame->HandleRacersSpawned.Add(this, &GamePlace::OnRacersSpawned);
}

void GamePlace::OnRacersSpawned() {
  // GameRace::Awake may still raise this flag from its override, so a read in this class's Awake
  // could come too early.
  if (GameRace::sIsGate) return;  // gate races have no placing
  mLaps = 0;
  mGame->RequestLapCount(mLaps);
  mGame->HandleLapCompleted.Add(this, &GamePlace::OnLapCompleted);
  mGame->HandleRacerPlacesRequest.Add(this, &GamePlace::OnRacerPlacesRequest);
  mGame->HandlePlayerCrash.Add(this, &GamePlace::OnPlayerCrash);
  StartRoutine(Placing());
}

void GamePlace::OnLapCompleted() {
  if (!mIsPlayerCrashed) --mLaps;
}

void GamePlace::OnPlayerCrash() {
  // The flag makes Placing rank at its next pass, while GameRace waits 3 seconds before it asks
  // for the places.
  mIsPlayerCrashed = true;
  mGame->FireEndRace();  // a crash ends a lap race
}

void GamePlace::BuildRacerList() {
  mRacers.clear();
  World* world = gameObject()->world();
  if (!world) return;
  std::vector<Vehicle*> all = world->FindObjectsOfType<Vehicle>();
  for (Vehicle* v : all)
    if (v->GetComponent<Player>()) {
      mRacers.push_back(v);
      break;
    }
  if (mRacers.empty()) LogWarning("GamePlace: no player racer");
  // Without a player the empty list takes the first vehicle, and the rest follow in the order
  // found.
  for (Vehicle* v : all)
    if (mRacers.empty() || v != mRacers.front()) mRacers.push_back(v);
  mDistances.assign(mRacers.size(), 0.0f);
}

Routine GamePlace::Placing() {
  BuildRacerList();
  for (;;) {
    if (mLaps <= 0 || mIsPlayerCrashed) {
      FinalRanking();
      co_return;
    }
    for (size_t k = 0; k < mRacers.size(); ++k) {
      float d = 0.0f;
      mRacers[k]->RequestDistance(d);
      mDistances[k] = d;
    }
    if (!mRacers.empty()) {
      // A racer level with the player counts as ahead of the player.
      int place = static_cast<int>(mRacers.size());
      // With the player at 300 and rivals at 320, 300 and 250, place starts at 4 and drops once,
      // to 3.
      for (size_t k = 1; k < mRacers.size(); ++k)
        if (mDistances[0] > mDistances[k]) --place;
      if (place != mLastPlace) {
        mLastPlace = place;
        mGame->FirePlaceChanged(place);
      }
    }
    co_await NextFrame();
  }
}

void GamePlace::FinalRanking() {
  std::vector<float> distances(mRacers.size(), 0.0f);
  std::vector<bool> died(mRacers.size(), false);
  for (size_t k = 0; k < mRacers.size(); ++k) {
    float d = 0.0f;
    mRacers[k]->RequestDistance(d);
    bool dead = false;
    mRacers[k]->RequestIsDead(dead);
    distances[k] = d;
    died[k] = dead;
  }
  mOfficalPlaces = Rank(distances, died);
  if (!mOfficalPlaces.empty()) mGame->FirePlaceChanged(mOfficalPlaces[0]);
}

std::vector<int> GamePlace::Rank(const std::vector<float>& inDistances, const std::vector<bool>& inDied) {
  const size_t n = inDistances.size();
  // Doubles: a tenth of a thousandth vanishes from a float of a few thousand units, which would
  // leave tied racers sharing a place.
  std::vector<double> d(inDistances.begin(), inDistances.end());
  // Three racers at 100 become 100, 99.9999 and 99.9998, so they take places 1, 2 and 3 if none
  // died.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      if (j != i && d[i] == d[j]) d[j] -= kTieBreak;

  std::vector<int> places(n, 0);
  // Each racer starts last and gains a place per rival beaten: distances 500, 400 and 300 with the
  // first racer dead give places 3, 1 and 2.
  for (size_t i = 0; i < n; ++i) {
    int place = static_cast<int>(n);
    for (size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      bool beats;
      if (inDied[i] == inDied[j])
        beats = d[i] > d[j];
      else
        beats = !inDied[i];  // everyone still running ranks ahead of everyone who died
      if (beats) --place;
    }
    places[i] = place;
  }
  return places;
}

}  // namespace frostwake
