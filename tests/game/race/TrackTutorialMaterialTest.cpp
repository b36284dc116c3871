// The tutorial look of a track surface, shown until both tutorials have been seen.
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/race/RaceSchedule.h"
#include "game/race/TrackTutorialMaterial.h"

namespace frostwake {
namespace {

// The four rows cover every combination of the two flags, and only both together leave the plain
// surface.
TEST(TrackTutorialMaterialTest, ReplacesTheSurfaceLookUntilBothTutorialsAreShown) {
  fw::World world;
  fw::World::SetCurrent(&world);
  auto plain = std::make_shared<fw::Material>(fw::Color::white());
  auto tutorial = std::make_shared<fw::Material>(fw::Color::red());
  struct Case {
    bool race, gate, tutorialLook;
  } cases[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
  for (const Case& c : cases) {
    RaceSchedule::SetIsTutorialRaceShown(c.race);
    RaceSchedule::SetIsTutorialGateShown(c.gate);
    fw::GameObject* piece = fw::GameObject::Create("Track0");
    fw::GameObject* vis = fw::GameObject::Create("Vis", piece);
    auto* renderer = vis->AddComponent<fw::MeshRenderer>(plain);
    // This piece is destroyed before the next is built, so each half of a row starts with a
    // renderer showing the plain material.
    piece->AddComponent<TrackTutorialMaterial>();  // without a material to show nothing changes
    EXPECT_EQ(renderer->sharedMaterial(), plain.get());
    fw::DestroyImmediate(piece);

    piece = fw::GameObject::Create("Track0");
    vis = fw::GameObject::Create("Vis", piece);
    renderer = vis->AddComponent<fw::MeshRenderer>(plain);
    {
      // The material is assigned while the build scope is open, and the renderer is checked only
      // after the scope has closed.
      fw::World::BuildScope scope(world);
      piece->AddComponent<TrackTutorialMaterial>()->mMaterial = tutorial;
    }
    EXPECT_EQ(renderer->sharedMaterial(), c.tutorialLook ? tutorial.get() : plain.get()) << c.race << " " << c.gate;
    fw::DestroyImmediate(piece);
  }
  // Clears the stored preferences, since the last row leaves both tutorials marked as shown. The
  // current world is then unset because world is a local that dies on return.
  fw::Prefs::DeleteAll();
  fw::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace frostwake
