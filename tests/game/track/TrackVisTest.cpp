// The visible surface's texture fitted to the racing line and repeated along the piece.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/TrackVis.h"

namespace frostwake {
namespace {

using fw::Vector2;
using testing::FlatPiece;
using testing::MakeFlatPiece;
using testing::StraightLine;

class TrackVisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::World::SetCurrent(&world);
    Track::sTracks.reset();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // A piece whose "Vis" child shows a copy of the surface plus one vertex of its own.
  void Build(float length, float lineU) {
    fw::World::BuildScope scope(world);
    piece = MakeFlatPiece(0, 100, length, 0, {StraightLine(lineU)});
    fw::GameObject* root = piece.track->gameObject();
    fw::GameObject* vis = fw::GameObject::Create("Vis", root);
    auto* filter = vis->AddComponent<fw::MeshFilter>();
    const fw::Mesh& col = *root->FindChild("Col")->GetComponent<fw::MeshFilter>()->mesh;
    filter->mesh = std::make_shared<fw::Mesh>(col);
    for (auto& uv : filter->mesh->uv) uv = Vector2(0.3f, 0.3f);  // wrong until fitted
    filter->mesh->vertices.push_back({500, 50, 500});            // matches no surface vertex
    filter->mesh->uv.push_back({0.5f, 0.5f});
    material = std::make_shared<fw::Material>(fw::Color::white());
    vis->AddComponent<fw::MeshRenderer>(material);
    trackVis = root->AddComponent<TrackVis>();
    trackVis->mTrackLine = piece.lines[0];
    visMesh = filter->mesh.get();
    colMesh = &col;
  }

  fw::World world;
  FlatPiece piece;
  TrackVis* trackVis = nullptr;
  fw::MaterialPtr material;
  fw::Mesh* visMesh = nullptr;
  const fw::Mesh* colMesh = nullptr;
};

TEST_F(TrackVisTest, RepeatsTheTextureOncePerTileDistance) {
  // A centre line 250 long over V 0 to 0.99 gives 2.5 repeats of 100.
  Build(250.0f / 0.99f, 0.5f);
  trackVis->SetTile();
  EXPECT_NEAR(trackVis->mTile, 2.5f, 1e-3f);
  auto* renderer = piece.track->gameObject()->FindChild("Vis")->GetComponent<fw::MeshRenderer>();
  EXPECT_NEAR(renderer->sharedMaterial()->mainTextureScale().y, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->mainTextureScale().x, 1.0f);
}

TEST_F(TrackVisTest, CopiesTheSurfaceCoordinatesAndCentresThemOnTheLine) {
  Build(1000, 0.6f);
  trackVis->SetUVs();
  ASSERT_EQ(trackVis->mStartUVs.size(), visMesh->uv.size());
  EXPECT_EQ(trackVis->mStartUVs[0], Vector2(0.3f, 0.3f));
  // Matched vertices: the surface coordinate shifted by -0.1 (line centre at U 0.6).
  for (int i = 0; i < colMesh->vertexCount(); ++i) {
    EXPECT_NEAR(visMesh->uv[i].x, colMesh->uv[i].x - 0.1f, 1e-5f) << i;
    EXPECT_NEAR(visMesh->uv[i].y, colMesh->uv[i].y, 1e-6f) << i;
  }
  const int extra = colMesh->vertexCount();
  EXPECT_NEAR(visMesh->uv[extra].x, 0.4f, 1e-5f);

  // A second run starts again from the surface for matched vertices; the unmatched one shifts again.
  trackVis->SetUVs();
  EXPECT_NEAR(visMesh->uv[0].x, colMesh->uv[0].x - 0.1f, 1e-5f);
  EXPECT_NEAR(visMesh->uv[extra].x, 0.3f, 1e-5f);
  EXPECT_EQ(trackVis->mStartUVs[0], Vector2(0.3f, 0.3f));  // kept from the first run
}

TEST_F(TrackVisTest, AtCreationAppliesTheStoredRepeatToItsOwnMaterial) {
  Build(1000, 0.5f);
  fw::GameObject* root = piece.track->gameObject();
  fw::DestroyImmediate(trackVis);
  trackVis = root->AddComponent<TrackVis>();               // created live: Awake runs now
  EXPECT_EQ(material->mainTextureScale(), Vector2(1, 1));  // the shared one is left alone
  auto* renderer = root->FindChild("Vis")->GetComponent<fw::MeshRenderer>();
  EXPECT_EQ(renderer->material()->mainTextureScale(), Vector2(1, 0));
  EXPECT_NE(renderer->material(), material.get());
}

}  // namespace
}  // namespace frostwake
