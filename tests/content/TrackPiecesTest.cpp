// The renderer draws a track's surface and kerbs in pieces and skips the pieces a view cannot see: the
// pieces must hold every triangle of the whole mesh, once, and no piece with a triangle in view may be
// skipped, wherever the camera is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/CameraTemplates.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPieces.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// Copies the index list into the type handed to Split. The order is kept, so a piece's firstIndex
// and indexCount address this copy and the mesh's own list alike.
std::vector<uint32_t> Indices(const fw::Mesh& mesh) { return {mesh.triangles.begin(), mesh.triangles.end()}; }

// Builds the Oval anew for each test. mMeshes only borrows the meshes from their filters, so the
// pointers must not be used once the world's objects are destroyed.
class TrackPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&mWorld);
    Track::sTracks.reset();
    fw::Screen::SetSize(1280, 720);
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
    TrackData data;
    // A fatal failure here ends SetUp and gtest then skips the test body, so the tests may use
    // mMeshes without checking it for missing entries.
    ASSERT_TRUE(TrackLoader::Read("Oval", data));
    ASSERT_TRUE(TrackLoader::Build(data, "Oval"));
    // The Oval is one piece of track: its surface and kerbs are the largest meshes of any track.
    for (const char* name : {"Vis", "Edges"}) {
      fw::GameObject* object = fw::GameObject::Find(name);
      ASSERT_NE(object, nullptr) << name;
      auto* filter = object->GetComponent<fw::MeshFilter>();
      ASSERT_TRUE(filter && filter->mesh) << name;
      // The order matters: the surface goes in first, and the culling test takes it with front().
      mMeshes.push_back(filter->mesh.get());
    }
  }
  void TearDown() override {
    mWorld.DestroyAll();
    fw::World::SetCurrent(nullptr);
    TrackLoader::SetDirectory("");
  }

  fw::World mWorld;
  std::vector<const fw::Mesh*> mMeshes;
};

TEST_F(TrackPiecesTest, PiecesHoldEveryTriangleOfTheWholeMeshOnceInsideTheirBoxes) {
  for (const fw::Mesh* mesh : mMeshes) {
    const std::vector<uint32_t> indices = Indices(*mesh);
    const std::vector<fw::MeshPiece> pieces = fw::MeshPieces::Split(mesh->vertices, indices);
    ASSERT_GT(pieces.size(), 1u) << mesh->name << ": a whole lap in one piece is never culled";
    // The index at which the next piece must start. If the first piece holds 300 indices it covers
    // 0 to 299, and the second must begin at 300.
    int next = 0;
    for (const fw::MeshPiece& piece : pieces) {
      // In order and touching: no triangle left out, none drawn twice.
      EXPECT_EQ(piece.firstIndex, next);
      EXPECT_EQ(piece.indexCount % 3, 0);
      EXPECT_LE(piece.indexCount, fw::MeshPieces::kTrianglesPerPiece * 3);
      next = piece.firstIndex + piece.indexCount;
      for (int i = piece.firstIndex; i < next; ++i)
        ASSERT_TRUE(piece.bounds.Contains(mesh->vertices[indices[i]])) << mesh->name << " index " << i;
    }
    // The last piece must end where the index list ends, or triangles at the tail would be
    // missing.
    EXPECT_EQ(next, static_cast<int>(indices.size())) << mesh->name;
  }
}

TEST_F(TrackPiecesTest, CullingKeepsEveryPieceWithATriangleInView) {
  const fw::Mesh& surface = *mMeshes.front();
  const int columns = 11;  // the Oval's sweep: rows of this many vertices
  const int rows = surface.vertexCount() / columns;
  // A vertex count that does not divide by the column count would make the row arithmetic below
  // pick points off the middle.
  ASSERT_EQ(rows * columns, surface.vertexCount());
  // Takes a share of the lap from 0 to 1 and gives the middle vertex, column 5 of 0 to 10, of the
  // row at or before it. With 101 rows, 0.5 gives row 50 and vertex 50 * 11 + 5 = 555.
  auto onTrack = [&](float along) { return surface.vertices[static_cast<int>(along * (rows - 1)) * columns + 5]; };
  struct Pose {
    const char* name;
    fw::Vector3 eye, target;
  };
  std::vector<Pose> poses;
  for (float along : {0.0f, 0.2f, 0.45f, 0.7f, 0.97f}) {
    // The two points must fall on different rows, or forward has no direction; a step of 0.02
    // needs about 51 rows for that.
    const fw::Vector3 here = onTrack(along), ahead = onTrack(along + 0.02f);
    const fw::Vector3 forward = (ahead - here).normalized();
    const fw::Vector3 up(0, CameraTuning::kHeight, 0);
    poses.push_back({"behind a racer", here - forward * CameraTuning::kBack + up, ahead});
    poses.push_back({"looking back", ahead + up, here});
  }
  poses.push_back({"low over the surface", onTrack(0.3f) + fw::Vector3(0, 0.5f, 0), onTrack(0.5f)});
  // The eye stands 1 off the vertical through the target, because a view straight down would be
  // parallel to the up vector given to LookRotation.
  poses.push_back({"high over the middle", fw::Vector3(0, 600, 1), fw::Vector3(0, 0, 0)});
  // Tripling the position puts the target further out from the world's origin on the same line.
  poses.push_back({"out to sea", onTrack(0.6f) + fw::Vector3(0, 5, 0), onTrack(0.6f) * 3.0f});

  fw::GameObject* view = fw::GameObject::Create("View");
  auto* camera = view->AddComponent<fw::Camera>();
  camera->fieldOfView = CameraTuning::kFieldOfView;
  camera->nearClipPlane = CameraTuning::kNear;
  camera->farClipPlane = CameraTuning::kFar;
  bool anySkipped = false;
  for (const Pose& pose : poses) {
    view->transform().SetPositionAndRotation(pose.eye,
                                             fw::Quaternion::LookRotation(pose.target - pose.eye, fw::Vector3::up()));
    // World to camera first, then projection. The frustum and the corner check below share this
    // matrix, so both judge the same view.
    const fw::Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const fw::Frustum frustum(viewProjection);
    for (const fw::Mesh* mesh : mMeshes) {
      const std::vector<uint32_t> indices = Indices(*mesh);
      for (const fw::MeshPiece& piece : fw::MeshPieces::Split(mesh->vertices, indices)) {
        // Identity, since the corner check also takes the vertices as they are, with no object
        // transform.
        const bool kept = frustum.MaySee(piece.bounds, fw::Matrix4x4::identity());
        anySkipped |= !kept;
        if (kept) continue;
        // A skipped piece has no corner inside the view.
        for (int i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i) {
          const fw::Vector4 clip = viewProjection * fw::Vector4(mesh->vertices[indices[i]], 1.0f);
          // Compares against w instead of dividing by it, so points behind the camera drop out.
          // With w = 10, an x of 9 is inside and -11 is outside.
          const bool inside =
              clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
          ASSERT_FALSE(inside) << pose.name << ": " << mesh->name << " index " << i << " is in view";
        }
      }
    }
  }
  // Without at least one skipped piece the corner check would never have run, and the test would
  // pass without proving anything.
  EXPECT_TRUE(anySkipped) << "no view skips a piece: the track is drawn whole";
}

}  // namespace
}  // namespace frostwake
