#pragma once
// What every bridge test starts from: a fresh engine, a world, and the service's settings with a mixer
// that exposes the music and effects attenuations; the bridge and the platform are put back after.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckSettings.h"
#include "support/EngineState.h"

namespace frostwake {

class LoomDeckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    mixer = std::make_shared<fw::AudioMixer>();
    mixer->ExposeParameter(LoomDeckSettings::kDefaultMusicAttn);
    mixer->ExposeParameter(LoomDeckSettings::kDefaultSoundFxAttn);
    auto settings = std::make_shared<LoomDeckSettings>();
    settings->mixer = mixer.get();
    fw::Resources::Add(LoomDeckSettings::kResourcePath, settings);
  }
  void TearDown() override {
    world.DestroyAll();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::AudioListener::SetVolume(1.0f);
    fw::World::SetCurrent(nullptr);
  }

  fw::World world;
  std::shared_ptr<fw::AudioMixer> mixer;
};

}  // namespace frostwake
