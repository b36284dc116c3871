/*
 * Lets the parts of a race exchange news and questions without holding pointers to each other.
 * News goes out through the Fire methods to whoever subscribed to the matching event, while
 * questions go through the Request methods, which pass the caller's variable to the handlers to
 * fill in. Everyone reaches the hub through the static instance, which exists only between Awake
 * and OnDestroy.
 */
#pragma once
// The race's event hub: one per track scene, on the race object. Race rules, placing, the gate
// chase, the player's racer and the HUD meet here.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Game : public fw::Component {
 public:
  // Set by Awake and cleared by OnDestroy only if it still points at the object being destroyed,
  // so a newer hub that has already taken over is kept.
  static Game* sInstance;
  static Game* Instance() { return sInstance; }

  fw::Event<> HandleStartCountdown;
  fw::Event<> HandleRaceStart;
  fw::Event<const std::string&> HandleMessage;
  fw::Event<> HandleLapCompleted;
  fw::Event<> HandleLapsCompleted;
  fw::Event<> HandleEndRace;
  fw::Event<> HandlePlayerCrash;
  fw::Event<fw::Vector3> HandlePlayerCrashPos;
  fw::Event<> HandleRacersSpawned;
  fw::Event<int> HandlePlaceChanged;
  fw::Event<> HandleGateHit;
  fw::Event<> HandleGateMiss;
  fw::Event<int> HandleGateCountChanged;

  fw::Request<int> HandleLapCountRequest;
  fw::Request<int> HandleGateCountRequest;
  fw::Request<std::vector<int>> HandleRacerPlacesRequest;
  fw::Request<float> HandleRaceDistanceRequest;
  // Whether a panel over the race takes Escape itself (a tutorial panel closes on it).
  fw::Request<bool> HandleEscapePanelRequest;

  void FireStartCountdown() { HandleStartCountdown.Raise(); }
  void FireRaceStart() { HandleRaceStart.Raise(); }
  void FireMessage(const std::string& inMessage) { HandleMessage.Raise(inMessage); }
  void FireLapCompleted() { HandleLapCompleted.Raise(); }
  void FireLapsCompleted() { HandleLapsCompleted.Raise(); }
  void FireEndRace() { HandleEndRace.Raise(); }
  // Raises only the plain crash event; the position has its own event and must be fired
  // separately.
  void FirePlayerCrash() { HandlePlayerCrash.Raise(); }
  void FirePlayerCrashPos(fw::Vector3 inPosition) { HandlePlayerCrashPos.Raise(inPosition); }
  void FireRacersSpawned() { HandleRacersSpawned.Raise(); }
  void FirePlaceChanged(int inPlace) { HandlePlaceChanged.Raise(inPlace); }
  void FireGateHit() { HandleGateHit.Raise(); }
  void FireGateMiss() { HandleGateMiss.Raise(); }
  void FireGateCountChanged(int inCount) { HandleGateCountChanged.Raise(inCount); }

  // In this and the other requests the caller should set a default first, since that is what it
  // reads back when no handler writes an answer.
  void RequestLapCount(int& ioLaps) { HandleLapCountRequest.Ask(ioLaps); }
  void RequestGateCount(int& ioGates) { HandleGateCountRequest.Ask(ioGates); }
  void RequestRacerPlaces(std::vector<int>& ioPlaces) { HandleRacerPlacesRequest.Ask(ioPlaces); }
  // Answered by subscribers of HandleRaceDistanceRequest, despite the different name.
  void RequestTrackDistance(float& ioDistance) { HandleRaceDistanceRequest.Ask(ioDistance); }
  void RequestEscapePanel(bool& ioIsUp) { HandleEscapePanelRequest.Ask(ioIsUp); }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace frostwake
