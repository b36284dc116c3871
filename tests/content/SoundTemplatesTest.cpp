#include <gtest/gtest.h>

#include <string>

#include "content/SoundSynth.h"
#include "content/SoundTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/fx/GameSounds.h"
#include "game/fx/VoSound.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// Every name the game plays, and the engine source the racers clone.
const char* const kNames[] = {"Button",      "Paint",     "Countdown", "GateHit", "GateMiss", "RankUp",
                              "RankDown",    "Explosion", "Damage",    "Wind",    "Scrape",   "Boost",
                              "BoostPlayer", "Settle",    "Rev",       "Splash",  "Cooldown", "Engine"};

TEST(SoundTemplatesTest, GameSoundsBringsASourceWithAClipForEveryName) {
  fw::TimeControl::Reset();
  fw::World world;
  fw::World::SetCurrent(&world);
  RegisterSoundTemplates();
  {
    fw::World::BuildScope scope(world);
    fw::GameObject::Create("Race")->AddComponent<GameSounds>();
  }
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
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
}

// Making the clips is most of a headless start's work, and a headless run plays to no device.
TEST(SoundTemplatesTest, ClipsAreMadeOnlyWhenTheirSamplesAreReadAndComeOutTheSame) {
  testsupport::ResetEngineState();
  fw::World world;
  fw::World::SetCurrent(&world);
  RegisterSoundTemplates();
  {
    fw::World::BuildScope scope(world);
    fw::GameObject::Create("Race")->AddComponent<GameSounds>();
  }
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
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace frostwake
