#include <gtest/gtest.h>

#include <string>

#include "content/MusicSynth.h"
#include "content/SoundSynth.h"
#include "content/SoundTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/VoSound.h"
#include "game/frontend/DesktopSettings.h"
#include "game/fx/GameSounds.h"
#include "game/fx/VoSoundMusic.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// Every name the game plays, and the engine source the racers clone.
const char* const kNames[] = {"Button",      "Paint",     "Countdown", "GateHit", "GateMiss", "RankUp",
                              "RankDown",    "Explosion", "Damage",    "Wind",    "Scrape",   "Boost",
                              "BoostPlayer", "Settle",    "Rev",       "Splash",  "Cooldown", "Engine"};

// A race object with the game's sounds, in a world of its own.
class SoundTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    RegisterSoundTemplates();
    fw::World::BuildScope scope(world);
    fw::GameObject::Create("Race")->AddComponent<GameSounds>();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }

  fw::World world;
};

TEST_F(SoundTemplatesTest, GameSoundsBringsASourceWithAClipForEveryName) {
  ASSERT_NE(VoSound::sInstance, nullptr);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    fw::AudioSource* source = VoSound::sInstance->GetSource(name);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_GT(source->clip()->length(), 0.1f);
    EXPECT_NE(source->outputAudioMixerGroup(), nullptr);
  }
  EXPECT_EQ(VoSound::sInstance->SourceNames().size(), std::size(kNames));
  EXPECT_TRUE(VoSound::sInstance->GetSource("Wind")->loop());
  EXPECT_FALSE(VoSound::sInstance->GetSource("Button")->loop());
}

// Making the clips is most of a headless start's work, and a headless run plays to no device.
TEST_F(SoundTemplatesTest, ClipsAreMadeOnlyWhenTheirSamplesAreReadAndComeOutTheSame) {
  ASSERT_NE(VoSound::sInstance, nullptr);
  VoSound::sInstance->Play("Engine");  // the null backend plays on game time, never reading samples
  for (const SoundDefinition& d : SoundDefinitions()) {
    SCOPED_TRACE(d.name);
    fw::AudioClip* clip = VoSound::sInstance->GetSource(d.name)->clip();
    EXPECT_FALSE(clip->isDataMade());
    const int version = clip->dataVersion();
    EXPECT_EQ(clip->data(), SoundSynth::Make(d.name, clip->samples()));
    EXPECT_TRUE(clip->isDataMade());
    EXPECT_EQ(clip->dataVersion(), version);  // a backend that uploaded nothing yet still uploads once
  }
}

// The options' volumes are heard at once, on sounds already playing: master through the listener,
// effects through the mixer's group every game sound goes through.
TEST_F(SoundTemplatesTest, GameSoundsFollowTheOptionsVolumesAtOnce) {
  fw::AudioSource* wind = VoSound::sInstance->GetSource("Wind");
  VoSound::sInstance->Play("Wind");
  using Volume = DesktopSettings::Volume;
  LoomDeck::Reset();
  DesktopSettings::SetVolume(Volume::kEffects, 1.0f);
  const float full = wind->effectiveVolume();
  EXPECT_FLOAT_EQ(full, wind->volume());

  DesktopSettings::SetVolume(Volume::kEffects, 0.5f);
  const float halfEffects = wind->effectiveVolume();
  EXPECT_LT(halfEffects, full);
  EXPECT_GT(halfEffects, 0.0f);
  DesktopSettings::SetVolume(Volume::kEffects, 0.0f);
  EXPECT_EQ(wind->effectiveVolume(), 0.0f);
  DesktopSettings::SetVolume(Volume::kEffects, 1.0f);
  DesktopSettings::SetVolume(Volume::kMaster, 0.5f);
  EXPECT_FLOAT_EQ(wind->effectiveVolume(), full * 0.5f);
  // Music has its own group, which the effects do not go through.
  DesktopSettings::SetVolume(Volume::kMaster, 1.0f);
  DesktopSettings::SetVolume(Volume::kMusic, 0.0f);
  EXPECT_FLOAT_EQ(wind->effectiveVolume(), full);
  auto* mixer = fw::Resources::Load<fw::AudioMixer>(kMixerPath);
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->FindGroup("Music")->gain(), 0.0f);
  DesktopSettings::SetVolume(Volume::kMusic, 1.0f);
  EXPECT_EQ(mixer->FindGroup("Music")->gain(), 1.0f);
  EXPECT_TRUE(wind->isPlaying());
  fw::AudioListener::SetVolume(1.0f);
  LoomDeck::Reset();
}

// The music goes through the mixer's own "Music" group: the Music and Master volumes govern it, the
// Effects volume does not, and muting the player or the platform's volume silences it.
TEST_F(SoundTemplatesTest, MusicFollowsTheMusicAndMasterVolumesNotTheEffects) {
  ASSERT_EQ(VoSoundMusic::sInstance, nullptr);
  fw::Resources::Instantiate(fw::Resources::Load(kMusicPlayerPath));
  VoSoundMusic* music = VoSoundMusic::sInstance;
  ASSERT_NE(music, nullptr);
  music->LoadMusic(kMenuMusicPath);
  music->Play();
  fw::AudioSource* source = music->source();
  ASSERT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  EXPECT_EQ(source->spatialBlend(), 0.0f);
  EXPECT_EQ(source->clip()->channels(), MusicSynth::kChannels);
  EXPECT_EQ(source->clip()->samples(), MusicSynth::LengthFrames(MusicSynth::kMenu));
  // Playing to the null backend never makes the loop.
  EXPECT_FALSE(source->clip()->isDataMade());
  auto* mixer = fw::Resources::Load<fw::AudioMixer>(kMixerPath);
  ASSERT_EQ(source->outputAudioMixerGroup(), mixer->FindGroup("Music"));

  using Volume = DesktopSettings::Volume;
  LoomDeck::Reset();
  DesktopSettings::SetVolume(Volume::kMusic, 1.0f);
  const float full = source->effectiveVolume();
  EXPECT_FLOAT_EQ(full, kMusicVolume);
  fw::AudioSource* wind = VoSound::sInstance->GetSource("Wind");
  const float wind0 = wind->effectiveVolume();

  DesktopSettings::SetVolume(Volume::kMusic, 0.5f);
  EXPECT_NEAR(source->effectiveVolume(), full * 0.5f, 0.01f);  // half a volume is heard as -6 dB
  DesktopSettings::SetVolume(Volume::kMusic, 0.0f);
  EXPECT_EQ(source->effectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(wind->effectiveVolume(), wind0);
  DesktopSettings::SetVolume(Volume::kMusic, 1.0f);
  DesktopSettings::SetVolume(Volume::kEffects, 0.0f);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), full);
  EXPECT_EQ(wind->effectiveVolume(), 0.0f);
  DesktopSettings::SetVolume(Volume::kEffects, 1.0f);
  DesktopSettings::SetVolume(Volume::kMaster, 0.5f);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), full * 0.5f);
  DesktopSettings::SetVolume(Volume::kMaster, 1.0f);

  music->Mute(true);
  EXPECT_EQ(source->effectiveVolume(), 0.0f);
  music->Mute(false);
  // The platform's volume is the listener's: an advert ducks the music with the rest, a muted device
  // silences it.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);  // the desktop shows no advert
  LoomDeck::ShowAd("Test", [] {});
  EXPECT_NEAR(source->effectiveVolume(), full * 0.2f, 1e-6f);
  LoomDeck::DismissAd();
  fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), full);
  LoomDeck::DefaultVolumeHandler(0.0f);
  EXPECT_EQ(source->effectiveVolume(), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  fw::AudioListener::SetVolume(1.0f);
  LoomDeck::Reset();
}

}  // namespace
}  // namespace frostwake
