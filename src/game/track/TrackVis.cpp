/*
 * Fits the visible mesh's texture coordinates to the racing line and sets how often the texture
 * repeats along it. Save runs SetUVs, which takes coordinates from collision vertices at the same
 * places and shifts them sideways, then SetTile, which measures the line and keeps the repeat
 * count in mTile. Awake measures nothing and only applies mTile.
 */
#include "game/track/TrackVis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/track/TrackLine.h"

namespace frostwake {

using namespace fw;

namespace {

Mesh* ChildMesh(const Component& owner, const char* name) {
  Transform* child = owner.transform().Find(name);
  if (!child) return nullptr;
  auto* filter = child->gameObject()->GetComponent<MeshFilter>();
  return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

// Finds, for a position, the first vertex of a mesh at the same place (the engine's vector equality,
// squared distance below 1e-10). A hash of coarse cells replaces the scan of every vertex for every
// vertex; looking in the neighbouring cells too keeps matches that straddle a cell border.
class VertexFinder {
 public:
  explicit VertexFinder(const std::vector<Vector3>& verts) : mVerts(verts) {
    for (int i = 0; i < static_cast<int>(verts.size()); ++i) mCells[Key(Cell(verts[i]))].push_back(i);
  }

  int Find(const Vector3& p) const {
    int best = std::numeric_limits<int>::max();
    auto c = Cell(p);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          auto it = mCells.find(Key({c[0] + dx, c[1] + dy, c[2] + dz}));
          if (it == mCells.end()) continue;
          // Different cells can share a key, so the position itself is compared as well. Keeping
          // the lowest index gives the vertex that a scan from the start would meet first.
          for (int i : it->second)
            if (i < best && mVerts[i] == p) best = i;
        }
    return best == std::numeric_limits<int>::max() ? -1 : best;
  }

 private:
  static constexpr float kCell = 0.01f;
  static std::array<int64_t, 3> Cell(const Vector3& p) {
    // Rounding down keeps the cells equally wide across zero: -0.004 falls in cell -1 and 0.004 in
    // cell 0, where a plain cast would put both in 0.
    return {static_cast<int64_t>(std::floor(p.x / kCell)), static_cast<int64_t>(std::floor(p.y / kCell)),
            static_cast<int64_t>(std::floor(p.z / kCell))};
  }
  static uint64_t Key(const std::array<int64_t, 3>& c) {
    return static_cast<uint64_t>(c[0]) * 73856093ULL ^ static_cast<uint64_t>(c[1]) * 19349663ULL ^
           static_cast<uint64_t>(c[2]) * 83492791ULL;
  }
  // Held by reference, so the vertices must outlive the finder and stay unchanged while it is
  // used.
  const std::vector<Vector3>& mVerts;
  std::unordered_map<uint64_t, std::vector<int>> mCells;
};

}  // namespace

void TrackVis::Save() {
  SetUVs();
  SetTile();
}

void TrackVis::SetUVs() {
  if (!mTrackLine) return;
  Mesh* vis = ChildMesh(*this, "Vis");
  Mesh* col = ChildMesh(*this, "Col");
  if (!vis) return;
  std::vector<Vector2> uvs = vis->uv;
  if (mStartUVs.empty()) mStartUVs = uvs;
  // A matched vertex index is used to read uv, so this needs one coordinate per collision vertex.
  if (col && col->uv.size() == col->vertices.size()) {
    VertexFinder finder(col->vertices);
    const size_t n = std::min(uvs.size(), vis->vertices.size());
    for (size_t i = 0; i < n; ++i) {
      int match = finder.Find(vis->vertices[i]);
      if (match >= 0) uvs[i] = col->uv[match];
    }
  }
  // Shifts U so that the line's centre falls on 0.5: where the line runs at U 0.6, a vertex at 0.7
  // moves to 0.6.
  for (Vector2& uv : uvs) uv.x -= mTrackLine->GetSmoothedUV(0.0f, uv.y).x - 0.5f;
  vis->uv = std::move(uvs);
  vis->MarkChanged();
}

void TrackVis::SetTile() {
  if (!mTrackLine) return;
  float total = 0.0f;
  Vector3 last = mTrackLine->GetCenterPos(0.0f);
  for (int k = 1; k < 100; ++k) {
    Vector3 p = mTrackLine->GetCenterPos(0.01f * static_cast<float>(k));
    total += Vector3::Distance(last, p);
    last = p;
  }
  // A line measured at 850 units with a spacing of 100 gives 8.5 repeats; a spacing of 0 gives 0
  // instead of dividing by it.
  mTile = mTileDistance != 0 ? total / static_cast<float>(mTileDistance) : 0.0f;
  ApplyTile(true);
}

void TrackVis::Awake() { ApplyTile(false); }

void TrackVis::ApplyTile(bool inShared) {
  Transform* vis = transform().Find("Vis");
  if (!vis) return;
  auto* renderer = vis->gameObject()->GetComponent<MeshRenderer>();
  if (!renderer || !renderer->sharedMaterial()) return;
  Material* material = inShared ? renderer->sharedMaterial() : renderer->material();
  material->SetTextureScale("_MainTex", Vector2(1.0f, mTile));
}

}  // namespace frostwake
