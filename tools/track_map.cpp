// Writes a top-down picture of each track: the surface shaded by height (higher pieces drawn over
// lower ones), the racing lines and their edges, the finish line, the grid, the tutorial marks, the
// death zones and the ice.
//
//   track_map [OUT_DIR] [SCENE...]     (default: the folder "track_maps" and all six tracks)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolCommandLine.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "game/track/TrackLine.h"
#include "game/track/TrackLineGroup.h"
#include "game/track/VoMeshSmoothCollider.h"

using namespace fw;
using namespace frostwake;

namespace {

// Rebuilds each requested track scene in a temporary world and paints it onto a pixel canvas
// scaled to fit the track. DrawTrack first gathers the collision triangles and their bounds,
// because the canvas needs the full extent before anything can be drawn. After that the order of
// drawing is the layering: later pixels replace earlier ones, so boxes go down first, then the
// surface, then lines and markers. The current world and the list of tracks are shared global
// state, so scenes are handled one after another.
constexpr int kMaxSide = 1400;

class Canvas {
 public:
  Canvas(float x0, float x1, float z0, float z1) : mX0(x0), mZ0(z0) {
    // One scale serves both axes, so shapes keep their proportions and the longer side spans
    // kMaxSide pixels. A range of 2800 by 1400 units gives a scale of 0.5 and a texture of 1401 by
    // 701.
    mScale = kMaxSide / std::max(x1 - x0, z1 - z0);
    mTex =
        std::make_unique<Texture2D>(static_cast<int>((x1 - x0) * mScale) + 1, static_cast<int>((z1 - z0) * mScale) + 1);
    mTex->Fill(Color(0.06f, 0.16f, 0.3f));
  }
  float px(float x) const { return (x - mX0) * mScale; }
  float py(float z) const { return (z - mZ0) * mScale; }
  void Dot(const Vector3& p, int r, const Color& c) {
    int cx = static_cast<int>(px(p.x)), cy = static_cast<int>(py(p.z));
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) mTex->SetPixel(cx + x, cy + y, c);
  }
  // Stamps dots about half a pixel apart so the stroke has no gaps: 10 pixels make 20 steps and 21
  // dots. At least one step is taken, which keeps the division valid when both ends coincide.
  void Line(const Vector3& a, const Vector3& b, int r, const Color& c) {
    float len = std::hypot(px(b.x) - px(a.x), py(b.z) - py(a.z));
    int n = std::max(1, static_cast<int>(len * 2));
    for (int i = 0; i <= n; ++i) Dot(Vector3::Lerp(a, b, static_cast<float>(i) / n), r, c);
  }
  // A filled triangle of the ground plane.
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& col) {
    float ax = px(a.x), ay = py(a.z), bx = px(b.x), by = py(b.z), cx = px(c.x), cy = py(c.z);
    int minX = static_cast<int>(std::floor(std::min({ax, bx, cx}))),
        maxX = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
    int minY = static_cast<int>(std::floor(std::min({ay, by, cy}))),
        maxY = static_cast<int>(std::ceil(std::max({ay, by, cy})));
    // Twice the signed area. Dividing the weights by it makes them positive inside for either
    // winding, so callers needn't order the corners; slivers with almost no area are skipped
    // before that division.
    float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (std::fabs(area) < 1e-6f) return;
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        float fx = x + 0.5f, fy = y + 0.5f;
        // Barycentric weights of the pixel centre. With corners at pixels (0,0), (10,0) and
        // (0,10), pixel (2,2) gives 0.5, 0.25 and 0.25, so it is inside.
        float w0 = ((bx - fx) * (cy - fy) - (by - fy) * (cx - fx)) / area;
        float w1 = ((cx - fx) * (ay - fy) - (cy - fy) * (ax - fx)) / area;
        float w2 = 1 - w0 - w1;
        // The small negative tolerance lets neighbouring triangles overlap slightly, so no
        // background shows along shared edges.
        if (w0 >= -0.01f && w1 >= -0.01f && w2 >= -0.01f) mTex->SetPixel(x, y, col);
      }
  }
  bool Save(const std::string& path) {
    std::vector<uint8_t> png = mTex->EncodeToPNG();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && out.good();
  }

 private:
  float mX0, mZ0, mScale = 1;
  std::unique_ptr<Texture2D> mTex;
};

Color HeightColor(float t) {
  // low: pale blue-grey; high: warm white
  return Color::Lerp(Color(0.45f, 0.55f, 0.7f), Color(1.0f, 0.93f, 0.75f), t);
}

// Corners are taken in the box's local space at mid-height and then transformed, so a turned box
// is drawn turned. Filling splits the rectangle along the diagonal from corner 0 to corner 2.
void BoxOutline(Canvas& canvas, GameObject* box, const Vector3& size, const Color& c, bool fill) {
  Transform& t = box->transform();
  Vector3 h = size * 0.5f;
  Vector3 corners[4] = {t.TransformPoint({-h.x, 0, -h.z}), t.TransformPoint({h.x, 0, -h.z}),
                        t.TransformPoint({h.x, 0, h.z}), t.TransformPoint({-h.x, 0, h.z})};
  if (fill) {
    canvas.Triangle(corners[0], corners[1], corners[2], c);
    canvas.Triangle(corners[0], corners[2], corners[3], c);
  }
  for (int i = 0; i < 4; ++i) canvas.Line(corners[i], corners[(i + 1) % 4], 0, c);
}

bool DrawTrack(const std::string& scene, const std::string& outDir) {
  TrackData data;
  if (!TrackLoader::Read(scene, data)) return false;
  World world;
  World::SetCurrent(&world);
  PhysicsWorld physics;
  if (!TrackLoader::Build(data, scene)) return false;

  struct Tri {
    Vector3 a, b, c;
  };
  std::vector<Tri> tris;
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (Track* track : *Track::sTracks) {
    // Vertices are used without applying any transform, so the Col meshes must already be in the
    // same space as the positions drawn later.
    auto* filter = track->gameObject()->FindChild("Col")->GetComponent<MeshFilter>();
    const Mesh& m = *filter->mesh;
    for (const Vector3& v : m.vertices) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), z0 = std::min(z0, v.z), z1 = std::max(z1, v.z);
      y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    for (int i = 0; i + 2 < static_cast<int>(m.triangles.size()); i += 3)
      tris.push_back({m.vertices[m.triangles[i]], m.vertices[m.triangles[i + 1]], m.vertices[m.triangles[i + 2]]});
  }
  const float margin = 120;
  Canvas canvas(x0 - margin, x1 + margin, z0 - margin, z1 + margin);

  // Child i of the scene object is paired with entry i of the loaded data, so both must keep the
  // same order. The same holds for the ice below.
  if (GameObject* death = GameObject::Find("/Death"))
    for (size_t i = 0; i + 1 < data.death.size(); ++i)  // the last one is the sea under everything
      BoxOutline(canvas, death->transform().GetChild(static_cast<int>(i))->gameObject(), data.death[i].size,
                 Color(0.55f, 0.12f, 0.15f), false);
  if (GameObject* ice = GameObject::Find("/Ice"))
    for (size_t i = 0; i < data.ice.size(); ++i)
      BoxOutline(canvas, ice->transform().GetChild(static_cast<int>(i))->gameObject(), data.ice[i].size,
                 Color(0.55f, 0.9f, 1.0f), true);

  // Lower triangles first, so a crossing over another shows on top.
  std::sort(tris.begin(), tris.end(),
            [](const Tri& p, const Tri& q) { return p.a.y + p.b.y + p.c.y < q.a.y + q.b.y + q.c.y; });
  // At least 1, so a flat track doesn't divide by zero. With heights from 10 to 60, a triangle
  // averaging 35 gets shade 0.5.
  const float span = std::max(1.0f, y1 - y0);
  for (const Tri& t : tris) canvas.Triangle(t.a, t.b, t.c, HeightColor(((t.a.y + t.b.y + t.c.y) / 3 - y0) / span));

  for (Track* track : *Track::sTracks) {
    auto* group = track->GetComponent<TrackLineGroup>();
    for (size_t l = 0; l < group->mTrackLines.size(); ++l) {
      const TrackLine& line = *group->mTrackLines[l];
      Color c = line.mColor;
      // One step per 3 units of line length, but no fewer than 50: a length of 600 gives 200
      // steps, a length of 90 still gives 50.
      const int n = std::max(50, static_cast<int>(line.mDistance / 3));
      Vector3 prevC, prevL, prevR;
      for (int i = 0; i <= n; ++i) {
        float v = static_cast<float>(i) / n;
        // Here the first coordinate runs from -1 to 1 across the line, with 0 as its centre; the
        // smoothed result is what GetPos takes.
        Vector2 cu = line.GetSmoothedUV(0, v), lu = line.GetSmoothedUV(-1, v), ru = line.GetSmoothedUV(1, v);
        Vector3 pc = line.GetPos(cu.x, cu.y), pl = line.GetPos(lu.x, lu.y), pr = line.GetPos(ru.x, ru.y);
        if (i > 0) {
          canvas.Line(prevC, pc, 1, c);
          // Edges are drawn for the first line of each group only, in a darker shade of its
          // colour.
          if (l == 0) {
            canvas.Line(prevL, pl, 0, c * 0.7f);
            canvas.Line(prevR, pr, 0, c * 0.7f);
          }
        }
        prevC = pc, prevL = pl, prevR = pr;
      }
    }
    // Piece starts.
    auto* surface = track->gameObject()->FindChild("Col")->GetComponent<VoMeshSmoothCollider>();
    // This call runs across the surface from 0 to 1, unlike the -1 to 1 used for the racing lines.
    canvas.Line(surface->GetCatmullSurfacePos({0, 0}), surface->GetCatmullSurfacePos({1, 0}), 0,
                Color(0.1f, 0.1f, 0.1f));
  }

  if (GameObject* finish = GameObject::Find("/Finish")) {
    Transform& t = finish->transform();
    float h = data.finishSize.x * 0.5f;
    canvas.Line(t.TransformPoint({-h, 0, 0}), t.TransformPoint({h, 0, 0}), 2, Color(0.1f, 0.85f, 0.2f));
  }
  if (GameObject* spawner = GameObject::Find("/Spawner")) {
    for (Transform* slot : spawner->transform().children()) canvas.Dot(slot->position(), 3, Color(0, 0.9f, 0.9f));
    // A stroke 60 units long shows which way the spawner faces.
    canvas.Line(spawner->transform().position(), spawner->transform().position() + spawner->transform().forward() * 60,
                1, Color(0, 0.9f, 0.9f));
  }
  for (const char* mark : {"/TutorialMark0", "/TutorialMark1"})
    if (GameObject* m = GameObject::Find(mark)) canvas.Dot(m->transform().position(), 3, Color(1, 0.2f, 1));

  std::string path = outDir + "/" + scene + ".png";
  bool ok = canvas.Save(path);
  float total = 0;
  for (Track* track : *Track::sTracks) {
    // RequestDistance hands back its result through d; the sum over the pieces is printed as the
    // lap length.
    float d = 0;
    track->RequestDistance(d);
    total += d;
  }
  std::printf("%-10s %s  pieces %zu  lap %.0f  height %.0f..%.0f\n", scene.c_str(), path.c_str(),
              Track::sTracks->size(), total, y0, y1);
  // Objects are torn down while physics still exists: it is declared after world, so leaving the
  // function destroys it first.
  world.DestroyAll();
  World::SetCurrent(nullptr);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  static const char kUsage[] =
      "usage: track_map [OUT_DIR] [SCENE...]\n"
      "Draws a top-down PNG of each track scene (default: all of them) into OUT_DIR (default: track_maps).\n";
  if (int status = tools::CheckToolCommandLine(argc, argv, "track_map", kUsage, -1); status >= 0) return status;
  // The first argument is always the folder, so naming a scene requires naming the folder too.
  std::string outDir = argc > 1 ? argv[1] : "track_maps";
  std::vector<std::string> scenes;
  for (int i = 2; i < argc; ++i) scenes.emplace_back(argv[i]);
  if (scenes.empty())
    for (const char* s : kTrackScenes) scenes.emplace_back(s);
  std::error_code ec;
  // With ec passed, a failure here doesn't throw; an unusable folder shows up later when Save
  // fails.
  std::filesystem::create_directories(outDir, ec);
  int failed = 0;
  // A failed scene is reported and counted, and the remaining ones are still drawn.
  for (const std::string& s : scenes)
    if (!DrawTrack(s, outDir)) {
      std::fprintf(stderr, "track_map: %s failed\n", s.c_str());
      ++failed;
    }
  return failed ? 1 : 0;
}
