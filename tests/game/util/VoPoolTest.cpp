/*
 * Follows pooled copies round their cycle: Init makes inactive copies of the templates under a
 * path, GetObject moves one to the active list, and ReturnToPool on the copy's own VoPoolInstance
 * sends it back to wait in line. Templates have to be registered before Init, and the world made
 * current before any object is created. The last test leaves the pool aside and checks the
 * weighted choice of names in VoSceneLocator.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/VoPool.h"
#include "game/util/VoPoolInstance.h"
#include "game/util/VoSceneLocator.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class VoPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // Spark carries its own pool settings and asks for three copies; Plain has none, which covers
    // the path where the pool has to add them.
    fw::Resources::AddTemplate("PoolTest/Spark",
                               [](fw::GameObject& root) { root.AddComponent<VoPoolInstance>()->mInstanceCount = 3; });
    fw::Resources::AddTemplate("PoolTest/Plain", [](fw::GameObject&) {});
    pool = fw::GameObject::Create("Pool")->AddComponent<VoPool>();
    pool->Init("PoolTest");
  }
  void TearDown() override {
    // Objects are destroyed while their world is still the current one.
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  int Inactive(const char* inName) { return static_cast<int>(pool->mInactiveTable[inName].size()); }

  // Declared before loop, which is built from it, so world is constructed first and destroyed
  // last.
  fw::World world;
  fw::GameLoop loop{world};
  VoPool* pool = nullptr;
};

TEST_F(VoPoolTest, HandsOutItsCopiesThenNothingOrANewOne) {
  // Expects the order in which SetUp added the templates; sorted names would put Plain first.
  EXPECT_EQ(pool->GetTemplateNames(), (std::vector<std::string>{"Spark", "Plain"}));
  ASSERT_EQ(Inactive("Spark"), 3);
  EXPECT_EQ(Inactive("Plain"), 0) << "no pool settings: no copies made up front";
  for (VoPoolInstance* copy : pool->mInactiveTable["Spark"]) {
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(copy->gameObject()->name(), "Spark");
    EXPECT_EQ(copy->key(), "Spark");
  }

  fw::GameObject* taken[3];
  for (auto*& t : taken) {
    t = pool->GetObject("Spark", false);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->activeSelf()) << "the caller switches it on";
  }
  // All three copies are out. With false an empty line yields null; with true, below, a fourth
  // copy is made and counted as active.
  EXPECT_EQ(pool->GetObject("Spark", false), nullptr);
  EXPECT_EQ(pool->GetActiveCount("Spark"), 3);
  fw::GameObject* fourth = pool->GetObject("Spark", true);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(pool->GetActiveCount("Spark"), 4);
  // Active copies are indexed in the order they were handed out, and an index equal to the count
  // gives null.
  EXPECT_EQ(pool->GetActiveObject(0, "Spark"), taken[0]);
  EXPECT_EQ(pool->GetActiveObject(3, "Spark"), fourth);
  EXPECT_EQ(pool->GetActiveObject(4, "Spark"), nullptr);

  // A template without pool settings gets them on its first copy.
  fw::GameObject* plain = pool->GetObject("Plain", true);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->GetComponent<VoPoolInstance>(), nullptr);
}

TEST_F(VoPoolTest, ReturnedCopiesGoToTheBackAndComeOutAgain) {
  fw::GameObject* a = pool->GetObject("Spark", false);
  fw::GameObject* b = pool->GetObject("Spark", false);
  a->SetActive(true);
  a->GetComponent<VoPoolInstance>()->ReturnToPool();
  EXPECT_FALSE(a->activeSelf()) << "switched off on the way back";
  EXPECT_EQ(pool->GetActiveCount("Spark"), 1);
  // Taking a out of the active list moves b down from index 1 to 0, so an index is not a lasting
  // handle.
  EXPECT_EQ(pool->GetActiveObject(0, "Spark"), b);
  // The never-used third copy is first in the line, the returned one after it.
  fw::GameObject* c = pool->GetObject("Spark", false);
  EXPECT_NE(c, a);
  EXPECT_EQ(pool->GetObject("Spark", false), a);
  // Returning a copy that is already back moves nothing.
  c->GetComponent<VoPoolInstance>()->ReturnToPool();
  c->GetComponent<VoPoolInstance>()->ReturnToPool();
  // Both waiting copies were just taken, so the line was empty; a second return that was not
  // ignored would make this 2.
  EXPECT_EQ(Inactive("Spark"), 1);
  // Even when a new copy is allowed, a waiting one is used first.
  EXPECT_EQ(pool->GetObject("Spark", true), c);
}

TEST_F(VoPoolTest, UnknownNamesAreLoggedAndYieldNothing) {
  // Starts from an empty log so that earlier messages cannot satisfy the checks. An empty name is
  // reported as Null.
  fw::LogCapture::Clear();
  EXPECT_EQ(pool->GetObject("", true), nullptr);
  EXPECT_TRUE(fw::LogCapture::Contains("VoPool: GetObject: template Null Not Found"));
  EXPECT_EQ(pool->GetObject("Smoke", true), nullptr);
  EXPECT_TRUE(fw::LogCapture::Contains("VoPool: GetObject: template Smoke Not Found"));
  EXPECT_EQ(pool->GetActiveCount("Smoke"), 0);
  EXPECT_EQ(pool->GetActiveObject(0, "Smoke"), nullptr);
}

TEST_F(VoPoolTest, SceneLocatorDrawsNamesByWeight) {
  auto* locator = fw::GameObject::Create("Spot")->AddComponent<VoSceneLocator>();
  EXPECT_EQ(locator->GetName(), "Spot") << "no entries: its own name";
  locator->mRandomInfos = {{"Rare", 1.0f}, {"Common", 3.0f}};
  // A fixed seed makes the draws repeat from run to run.
  fw::Random::InitState(5);
  int common = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) common += locator->GetName() == "Common";
  // Weights 1 and 3 give Common 3 / 4 of the draws, about 3000 of 4000. The tolerance of 0.03
  // allows 120 either way, over four standard deviations of roughly 27.
  EXPECT_NEAR(common / static_cast<double>(kDraws), 0.75, 0.03);
}

}  // namespace
}  // namespace frostwake
