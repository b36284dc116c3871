#include "content/SoundTemplates.h"

#include <memory>

#include "content/MusicSynth.h"
#include "content/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/VoSound.h"
#include "game/fx/GameSounds.h"
#include "game/fx/VoSoundMusic.h"
#include "game/services/LoomDeckSettings.h"

namespace frostwake {
namespace {

// The clips are made in code; a low rate keeps them small.
constexpr int kClipRate = SoundSynth::kRate;

std::vector<SoundDefinition> MakeDefinitions() {
  return {
      // Menu and screen sounds: short, flat, never positional.
      {"Button", 0.15f, false, 0.8f, 0.0f},
      {"Paint", 0.3f, false, 0.8f, 0.0f},
      {"Countdown", 0.4f, false, 1.0f, 0.0f},
      {"GateHit", 0.6f, false, 1.0f, 0.0f},
      {"GateMiss", 0.8f, false, 1.0f, 0.0f},
      {"RankUp", 0.7f, false, 0.9f, 0.0f},
      {"RankDown", 0.7f, false, 0.9f, 0.0f},
      // Race effects, played at a racer's position: mostly positional, still heard across the track.
      {"Explosion", 1.6f, false, 1.0f, 0.7f},
      {"Damage", 0.5f, false, 1.0f, 0.7f},
      // The wind and the scrape ride on the player's ski for the whole race: loops.
      {"Wind", 2.0f, true, 0.5f, 0.5f},
      {"Scrape", 1.0f, true, 0.5f, 0.5f},
      // Every computer racer's first stage fires at "Go" together: each is soft, so the ten add up below full scale.
      {"Boost", 1.2f, false, 0.4f, 0.8f},
      {"BoostPlayer", 1.2f, false, 1.0f, 0.3f},
      {"Settle", 0.8f, false, 0.8f, 0.5f},
      {"Rev", 0.9f, false, 0.9f, 0.5f},
      {"Splash", 1.0f, false, 1.0f, 0.7f},
      {"Cooldown", 1.5f, false, 0.8f, 0.5f},
      // Each racer clones this as its own engine, so it loops and is fully positional; ten of them
      // sound together at the start, so each is soft.
      {"Engine", 1.0f, true, 0.3f, 1.0f},
  };
}

std::string ClipPath(const std::string& name) { return std::string(kClipFolder) + "/" + name; }

void RegisterMusic(const char* path, const char* name) {
  if (fw::Resources::Has(path)) return;
  auto clip = fw::AudioClip::Create(name, MusicSynth::LengthFrames(name), MusicSynth::kChannels, MusicSynth::kRate);
  // As the sounds: made when first played, never in a headless run.
  clip->SetDataMaker([name] { return MusicSynth::Make(name); });
  fw::Resources::Add(path, clip);
}

}  // namespace

const std::vector<SoundDefinition>& SoundDefinitions() {
  static const std::vector<SoundDefinition> definitions = MakeDefinitions();
  return definitions;
}

void RegisterSoundTemplates() {
  for (const SoundDefinition& d : SoundDefinitions()) {
    std::string path = ClipPath(d.name);
    if (fw::Resources::Has(path)) continue;
    int samples = static_cast<int>(d.length * kClipRate + 0.5f);
    auto clip = fw::AudioClip::Create(d.name, samples, 1, kClipRate);
    // Made when first played: a headless run plays to no device and never makes one.
    clip->SetDataMaker([name = d.name, samples] { return SoundSynth::Make(name, samples); });
    fw::Resources::Add(path, clip);
  }
  RegisterMusic(kMenuMusicPath, MusicSynth::kMenu);
  RegisterMusic(kRaceMusicPath, MusicSynth::kRace);

  if (!fw::Resources::Has(kMixerPath)) {
    auto mixer = std::make_shared<fw::AudioMixer>("GameMixer");
    mixer->ExposeParameter(LoomDeckSettings::kDefaultMusicAttn, 0.0f);
    mixer->ExposeParameter(LoomDeckSettings::kDefaultSoundFxAttn, 0.0f);
    mixer->AddGroup("Music", LoomDeckSettings::kDefaultMusicAttn);
    mixer->AddGroup("SoundFx", LoomDeckSettings::kDefaultSoundFxAttn);
    fw::Resources::Add(kMixerPath, mixer);
  }
  fw::AudioMixer* mixer = fw::Resources::Load<fw::AudioMixer>(kMixerPath);

  if (!fw::Resources::Has(LoomDeckSettings::kResourcePath)) {
    auto settings = std::make_shared<LoomDeckSettings>();
    settings->mixer = mixer;
    fw::Resources::Add(LoomDeckSettings::kResourcePath, settings);
  }

  fw::Resources::AddTemplate(GameSounds::kTemplatePath, [](fw::GameObject& root) {
    fw::AudioMixer* mixer = fw::Resources::Load<fw::AudioMixer>(kMixerPath);
    fw::AudioMixerGroup* fx = mixer ? mixer->FindGroup("SoundFx") : nullptr;
    for (const SoundDefinition& d : SoundDefinitions()) {
      auto* source = fw::GameObject::Create(d.name, &root)->AddComponent<fw::AudioSource>();
      source->SetClip(fw::Resources::Load<fw::AudioClip>(ClipPath(d.name)));
      source->SetLoop(d.loop);
      source->SetVolume(d.volume);
      source->SetSpatialBlend(d.spatialBlend);
      source->SetMinDistance(10.0f);
      source->SetMaxDistance(400.0f);
      source->SetOutputAudioMixerGroup(fx);
    }
    // The manager sits on the template's root, so it is created once every source exists.
    root.AddComponent<VoSound>();
  });

  fw::Resources::AddTemplate(kMusicPlayerPath, [](fw::GameObject& root) {
    fw::AudioMixer* mixer = fw::Resources::Load<fw::AudioMixer>(kMixerPath);
    auto* source = root.AddComponent<fw::AudioSource>();
    source->SetLoop(true);
    source->SetVolume(kMusicVolume);
    source->SetSpatialBlend(0.0f);
    source->SetOutputAudioMixerGroup(mixer ? mixer->FindGroup("Music") : nullptr);
    // After the source, which it takes as its own.
    root.AddComponent<VoSoundMusic>();
  });
}

}  // namespace frostwake
