#pragma once
// The audio service: the backend in use, the live sources, and the frame hook that advances them.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/GameLoop.h"

namespace fw {

class AudioSource;

class Audio {
 public:
  // The null backend until another is installed.
  static AudioBackend& backend();
  // Installs a backend (null puts the null backend back); live sources are handed to the new one.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);

  static const std::vector<AudioSource*>& sources();
  // Advances every live source by dt seconds of game time, then lets the backend render.
  static void Advance(double dt);
  static ListenerState listenerState();

  // Sources register themselves when created and leave when destroyed.
  static void AddSource(AudioSource* source);
  static void RemoveSource(AudioSource* source);
};

// Frame hook: advances the sources at the end of every frame.
class AudioSystem : public Subsystem {
 public:
  void OnFrameEnd() override;
};

}  // namespace fw
