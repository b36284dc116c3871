/*
 * Checks materials and textures on their data alone, without drawing a frame. Materials are read
 * by property name, set or unset, and through renderers that share one until a renderer asks for
 * its own copy. Textures are read and written by pixel, including outside their bounds, and filled
 * late by a painter.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

TEST(Material, PropertiesByNameWithTheirDefaults) {
  Material m(Color::red(), false);
  EXPECT_EQ(m.color(), Color::red());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::white());
  EXPECT_TRUE(m.GetTextureScale("_MainTex") == Vector2(1, 1));
  EXPECT_TRUE(m.GetTextureOffset("_MainTex") == Vector2(0, 0));
  m.SetTextureOffset("_DetailTex", {0.25f, 0.5f});
  EXPECT_TRUE(m.GetTextureOffset("_DetailTex") == Vector2(0.25f, 0.5f));
  EXPECT_TRUE(m.mainTextureOffset() == Vector2(0, 0)) << "each property has its own offset";
  EXPECT_EQ(m.mainTexture(), nullptr);
  auto tex = std::make_shared<Texture2D>(2, 2);
  m.SetMainTexture(tex);
  EXPECT_EQ(m.mainTexture(), tex.get());
  // Only an offset was set under this name, no texture, and it still counts as a property.
  EXPECT_TRUE(m.HasProperty("_DetailTex"));
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  m.SetFloat("_Glossiness", 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
}

TEST(Material, RendererCopyLeavesTheSharedMaterialAlone) {
  World world;
  World::SetCurrent(&world);
  auto shared = std::make_shared<Material>(Color::blue());
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* ra = a->AddComponent<MeshRenderer>(shared);
  auto* rb = b->AddComponent<MeshRenderer>(shared);
  // Asking for material() gives this renderer its own copy, which also takes the place of its
  // shared one; that is why ra's sharedMaterial() turns green below while rb keeps the blue.
  ra->material()->SetColor(Color::green());
  EXPECT_EQ(ra->material(), ra->material()) << "one copy, made once";
  EXPECT_EQ(shared->color(), Color::blue());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::blue());
  EXPECT_EQ(ra->sharedMaterial()->color(), Color::green());

  // A material held by the resources (as a shared pointer) is shared, not copied, by raw pointer.
  rb->SetSharedMaterial(shared.get());
  EXPECT_EQ(rb->sharedMaterial(), shared.get());
  // One count is the local pointer; a second owner must hold the material too.
  EXPECT_GE(shared.use_count(), 2);
  // The objects go while their world is still current, and the current pointer is cleared before
  // the local world leaves scope.
  world.DestroyAll();
  World::SetCurrent(nullptr);
}

TEST(Texture2D, PixelsAreClampedAndBottomRowFirst) {
  Texture2D t(3, 2);
  t.SetPixel(0, 0, Color::red());    // lower left
  t.SetPixel(2, 1, Color::blue());   // upper right
  // Writes are not clamped as reads are: a clamped one would land on (2, 1) and turn the blue
  // there green.
  t.SetPixel(5, 5, Color::green());  // outside: ignored
  EXPECT_EQ(t.GetPixel(0, 0), Color::red());
  EXPECT_EQ(t.GetPixel(-4, -4), Color::red());
  EXPECT_EQ(t.GetPixel(9, 9), Color::blue());
  // Rows are stored one after another from the bottom: (2, 1) in a width of 3 is 1 * 3 + 2 = 5.
  EXPECT_EQ(t.pixels()[5], Color32::FromColor(Color::blue()));
  Texture2D empty(0, 0);
  EXPECT_TRUE(empty.EncodeToPNG().empty());
  // With no pixel to clamp to, a read gives the default colour.
  EXPECT_EQ(empty.GetPixel32(0, 0), Color32{});
}

TEST(Texture2D, APainterRunsOnceAtTheFirstPixelAccess) {
  int runs = 0;
  Texture2D t(2, 2);
  const uint64_t before = t.version();
  t.SetPainter([&runs](Texture2D& self) {
    ++runs;
    self.Fill(Color::red());
    // This read happens while the painter is running and must not start it again, or it would
    // recurse.
    EXPECT_EQ(self.GetPixel(1, 1), Color::red()) << "the painter reads what it painted";
  });
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(t.isPainted());
  EXPECT_GT(t.version(), before) << "the renderer's copy is out of date";
  EXPECT_EQ(t.width(), 2) << "the size is known before painting";
  t.SetPixel(0, 0, Color::blue());  // a change paints first, then stands
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(t.GetPixel(0, 0), Color::blue());
  // Index 3 is (1, 1), still the painter's red, as the blue went over (0, 0) only.
  EXPECT_EQ(t.pixels()[3], Color32::FromColor(Color::red()));
  EXPECT_EQ(runs, 1);

  Texture2D dropped(2, 2);
  dropped.SetPainter([&runs](Texture2D& self) {
    ++runs;
    self.Fill(Color::red());
  });
  // The painter is dropped without running, so the count stays at 1 from the first texture.
  dropped.Reinitialize(1, 1);
  EXPECT_TRUE(dropped.isPainted());
  EXPECT_EQ(dropped.GetPixel32(0, 0), (Color32{0, 0, 0, 0})) << "a new size drops the pending painter";
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace fw
