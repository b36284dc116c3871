/*
 * Checks that a GameSounds component brings up the shared sound player with one usable source for
 * each name the game plays. The world has to be current and the templates registered before the
 * component is created.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/SoundTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/fx/GameSounds.h"
#include "game/fx/VoSound.h"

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
  // Read after the build scope has closed; the checks below all go through this shared instance.
  ASSERT_NE(VoSound::sInstance, nullptr);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    fw::AudioSource* source = VoSound::sInstance->GetSource(name);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_GT(source->clip()->length(), 0.1f);
    EXPECT_NE(source->outputAudioMixerGroup(), nullptr);
  }
  // The names are all different, so equal counts also rule out a source that is not in the list. A
  // new sound has to be added to kNames too.
  EXPECT_EQ(VoSound::sInstance->SourceNames().size(), std::size(kNames));
  EXPECT_TRUE(VoSound::sInstance->GetSource("Wind")->loop());
  EXPECT_FALSE(VoSound::sInstance->GetSource("Button")->loop());
  // Objects go while their world is still current, and the pointer is cleared before the local
  // world ends.
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace frostwake
