#pragma once
// What plays the sound. The sources keep the playing state and time themselves, on game time, so a
// headless run is the same with any backend; a backend only renders that state (the null backend
// renders nothing, the device backend feeds OpenAL).
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fw {

class AudioSource;

struct ListenerState {
  Vector3 position;
  Quaternion rotation;
  float volume = 1.0f;   // the global listener volume
  bool present = false;  // an AudioListener is live
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Whether it plays to a device someone may hear.
  virtual bool sounds() const { return true; }

  virtual void OnSourceAdded(AudioSource& /*source*/) {}
  virtual void OnSourceRemoved(AudioSource& /*source*/) {}
  // The source starts sounding from its time() (now, or when its delay has run out: the call comes then).
  virtual void OnPlay(AudioSource& /*source*/) {}
  virtual void OnStop(AudioSource& /*source*/) {}
  virtual void OnPause(AudioSource& /*source*/) {}
  virtual void OnUnPause(AudioSource& /*source*/) {}
  // Once a frame, after the states advanced: volumes, pitches, positions and the listener.
  virtual void Update(const std::vector<AudioSource*>& /*sources*/, const ListenerState& /*listener*/) {}
};

// Plays nothing: headless runs and tests. Counts what it is asked, for tests.
class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool sounds() const override { return false; }
  void OnPlay(AudioSource&) override { ++plays; }
  void OnStop(AudioSource&) override { ++stops; }
  void OnPause(AudioSource&) override { ++pauses; }
  void OnUnPause(AudioSource&) override { ++unpauses; }
  void Update(const std::vector<AudioSource*>& sources, const ListenerState&) override {
    ++updates;
    lastSourceCount = sources.size();
  }
  int plays = 0, stops = 0, pauses = 0, unpauses = 0, updates = 0;
  size_t lastSourceCount = 0;
};

}  // namespace fw
