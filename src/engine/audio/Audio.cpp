/*
 * Keeps the list of live sources and passes their changes to the one installed backend. At the end
 * of a frame AudioSystem calls Advance, which moves the sources on first and then gives the
 * backend the result together with the listener's state.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Viewing.h"

namespace fw {

struct AudioState {
  // Never null, so the calls below use it without a check.
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  // Not owned: a source has to leave through RemoveSource before it dies.
  std::vector<AudioSource*> sources;
  // A device that plays the world's sound presents it, as a renderer does its picture.
  std::optional<Viewing::Viewer> hearing;
};

namespace {

AudioState& S() { return EngineContext::Of(&EngineContext::audio); }

}  // namespace

AudioBackend& Audio::backend() { return *S().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend lets go of the sources while it is still installed; the new one gets them
  // after the swap.
  for (AudioSource* s : S().sources) S().backend->OnSourceRemoved(*s);
  // Asked before the move below, which leaves the parameter empty.
  if (backend && backend->sounds())
    S().hearing.emplace();
  else
    S().hearing.reset();
  S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  for (AudioSource* s : S().sources) {
    S().backend->OnSourceAdded(*s);
    if (s->isPlaying() || s->isPaused()) S().backend->OnPlay(*s);
    if (s->isPaused()) S().backend->OnPause(*s);
  }
}

const std::vector<AudioSource*>& Audio::sources() { return S().sources; }

void Audio::AddSource(AudioSource* source) {
  // A second registration is ignored, so the backend hears of a source once.
  if (std::find(S().sources.begin(), S().sources.end(), source) != S().sources.end()) return;
  S().sources.push_back(source);
  S().backend->OnSourceAdded(*source);
}

void Audio::RemoveSource(AudioSource* source) {
  auto it = std::find(S().sources.begin(), S().sources.end(), source);
  if (it == S().sources.end()) return;
  S().sources.erase(it);
  S().backend->OnSourceRemoved(*source);
}

ListenerState Audio::listenerState() {
  // Without a listener the volume is still filled in, and present stays false.
  ListenerState l;
  l.volume = AudioListener::volume();
  if (AudioListener* listener = AudioListener::current()) {
    l.present = true;
    l.position = listener->transform().position();
    l.rotation = listener->transform().rotation();
  }
  return l;
}

void Audio::Advance(double dt) {
  // A source stopping may not remove others, but iterate over a copy in case a backend does.
  std::vector<AudioSource*> sources = S().sources;
  for (AudioSource* s : sources) s->Advance(dt);
  // The live list, not the copy, so a source removed during the loop is not handed on.
  S().backend->Update(S().sources, listenerState());
}

void AudioSystem::OnFrameEnd() { Audio::Advance(Time::deltaTime()); }

}  // namespace fw
