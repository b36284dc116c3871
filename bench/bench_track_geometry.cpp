// Track load geometry: sweeping a surface with the birail builder and building its smooth grid, on
// surfaces the size of a track piece, plus the per-step surface query.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/track/VoMeshBirail.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "game/track/VoSpline.h"

namespace {

using namespace frostwake;
using fw::Quaternion;
using fw::Vector3;

// A rolling, banked half circuit of radius 500 (about 1600 units along), 60 wide, 16 control points.
struct Piece {
  fw::World world;
  VoMeshBirail* birail = nullptr;

  // Only sets up the splines and the settings; the surface is swept by Build(), which has to run
  // before mesh() is used.
  Piece(int inRows, int inColumns) {
    fw::World::SetCurrent(&world);
    VoSpline* outside = fw::GameObject::Create("Outside")->AddComponent<VoSpline>();
    VoSpline* inside = fw::GameObject::Create("Inside")->AddComponent<VoSpline>();
    VoSpline* profile = fw::GameObject::Create("Profile")->AddComponent<VoSpline>();
    const int points = 16;
    // Sixteen points leave fifteen gaps, so a step is 12 degrees and the last point lands on the
    // half turn.
    const float radius = 500.0f, step = fw::Mathf::PI / (points - 1);
    for (int i = 0; i < points; ++i) {
      float a = step * static_cast<float>(i);
      // Runs from (0, 0, 0) through (500, -20, 500) at the quarter turn to (1000, 0, 0), with the
      // height going through one and a half waves on the way.
      Vector3 centre(radius * (1.0f - std::cos(a)), 20.0f * std::sin(3.0f * a), radius * std::sin(a));
      // The yaw equals the angle travelled, which keeps each point facing along the circle. The
      // bank peaks at 15 degrees one way at 45 degrees and the other way at 135, and is level at
      // both ends and in the middle.
      Quaternion rot = Quaternion::Euler(0, a * fw::Mathf::Rad2Deg, 15.0f * std::sin(2.0f * a));
      Vector3 across = rot * Vector3::right();
      // A third of the arc between neighbouring points: 500 x 0.2094 / 3, about 34.9.
      float handle = radius * step / 3.0f;
      outside->AddPoint(centre - across * 30.0f, rot, handle);
      inside->AddPoint(centre + across * 30.0f, rot, handle);
    }
    Quaternion along = Quaternion::LookRotation(Vector3::right(), Vector3::up());
    // The cross-section spans 0 to 60, the distance between the two rails, and dips by 2 in the
    // middle.
    profile->AddPoint(Vector3(0, 2, 0), along, 10.0f);
    profile->AddPoint(Vector3(30, 0, 0), along, 10.0f);
    profile->AddPoint(Vector3(60, 2, 0), along, 10.0f);
    birail = fw::GameObject::Create("Surface")->AddComponent<VoMeshBirail>();
    birail->mType = VoMeshBirail::Type::kUserDefined;
    birail->mOutsideSpline = outside;
    birail->mInsideSpline = inside;
    birail->mProfileSpline = profile;
    birail->mRows = inRows;
    birail->mColums = inColumns;
  }
  // The body runs before the members are destroyed, so the world is no longer current when it
  // goes.
  ~Piece() { fw::World::SetCurrent(nullptr); }
  // Looks the mesh up at each call, so callers get the one the filter holds after the latest
  // Build().
  fw::Mesh& mesh() { return *birail->GetComponent<fw::MeshFilter>()->mesh; }
};

// Rows x columns: 400 x 9 is about 6 400 triangles, 800 x 17 about 25 600, 1500 x 21 about 60 000.
void Args(benchmark::internal::Benchmark* b) { b->Args({400, 9})->Args({800, 17})->Args({1500, 21}); }

// Sweeps the same piece again in each iteration; making the splines stays outside the timing.
void BM_BirailSweep(benchmark::State& state) {
  fw::LogCapture::SetEcho(false);
  Piece piece(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    piece.birail->Build();
    benchmark::DoNotOptimize(piece.mesh().vertices.data());
  }
  state.counters["triangles"] = piece.mesh().triangleCount();
}
BENCHMARK(BM_BirailSweep)->Apply(Args)->Unit(benchmark::kMillisecond);

// The sweep is done once, untimed; the loop sets up one collider over and over from the same
// finished mesh.
void BM_SmoothColliderInit(benchmark::State& state) {
  fw::LogCapture::SetEcho(false);
  Piece piece(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  piece.birail->Build();
  VoMeshSmoothCollider* col = piece.birail->gameObject()->AddComponent<VoMeshSmoothCollider>();
  for (auto _ : state) {
    col->Init(piece.mesh());
    benchmark::DoNotOptimize(col->mCenterLineDis);
  }
  state.counters["triangles"] = piece.mesh().triangleCount();
  // Checked after the timing, so the report shows whether the grid that was timed passes its own
  // check.
  state.counters["grid_ok"] = col->CheckGrid() ? 1 : 0;
}
BENCHMARK(BM_SmoothColliderInit)->Apply(Args)->Unit(benchmark::kMillisecond);

// Sweep and grid together: the geometry share of loading one piece.
void BM_PieceGeometryLoad(benchmark::State& state) {
  fw::LogCapture::SetEcho(false);
  Piece piece(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  VoMeshSmoothCollider* col = piece.birail->gameObject()->AddComponent<VoMeshSmoothCollider>();
  for (auto _ : state) {
    // The sweep has to come first, as Init() reads the mesh it leaves.
    piece.birail->Build();
    col->Init(piece.mesh());
    benchmark::DoNotOptimize(col->mCenterLineDis);
  }
}
BENCHMARK(BM_PieceGeometryLoad)->Apply(Args)->Unit(benchmark::kMillisecond);

// What every grounded racer asks every physics step.
void BM_SurfaceInfo(benchmark::State& state) {
  fw::LogCapture::SetEcho(false);
  Piece piece(1500, 21);
  piece.birail->Build();
  VoMeshSmoothCollider* col = piece.birail->gameObject()->AddComponent<VoMeshSmoothCollider>();
  col->Init(piece.mesh());
  // One request serves all the queries: the coordinates go in and the answer comes back in the
  // same object.
  VoMeshSmoothCollider::SurfaceInfoRequest req;
  float v = 0.0f;
  for (auto _ : state) {
    // The small step moves each query to a new place, and about 1,368 of them cover the range from
    // 0 to 1. Subtracting 1 rather than resetting keeps the remainder, so the next pass falls on
    // slightly different places.
    v += 0.000731f;
    if (v > 1.0f) v -= 1.0f;
    req.mInUV = fw::Vector2(0.37f, v);
    col->GetSurfaceInfo(req);
    benchmark::DoNotOptimize(req.mOutUp);
  }
}
BENCHMARK(BM_SurfaceInfo)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
