#include <gtest/gtest.h>

#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// A unique service's second copy removes its own object from Awake; the world must not touch the
// freed component afterwards (this ran under ASan as a use after free).
class SelfRemover : public fw::Component {
 public:
  void Awake() override { fw::DestroyImmediate(gameObject()); }
  void OnEnable() override { ++sEnables; }
  static inline int sEnables = 0;
};

TEST(AwakeSelfDestroyTest, DestroyingOwnObjectInAwakeIsSafe) {
  fw::World world;
  fw::World::SetCurrent(&world);
  SelfRemover::sEnables = 0;
  fw::GameObject::Create("Live")->AddComponent<SelfRemover>();
  {
    fw::World::BuildScope scope(world);
    fw::GameObject::Create("Built")->AddComponent<SelfRemover>();
  }
  fw::GameLoop loop(world);
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(SelfRemover::sEnables, 0);
  fw::World::SetCurrent(nullptr);
}

}  // namespace
