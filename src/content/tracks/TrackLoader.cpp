#include "content/tracks/TrackLoader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

// MeshCollider keeps its Bullet arrays behind a unique_ptr and builds inline, so its users need the
// complete type.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "content/tracks/TrackMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/AssetFolder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "game/track/TrackLine.h"
#include "game/track/TrackLineGroup.h"
#include "game/track/TrackTutorialMaterial.h"
#include "game/track/TrackVis.h"
#include "game/track/VoMeshBirail.h"
#include "game/track/VoSpline.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/VoMeshSmoothCollider.h"

namespace frostwake {

using namespace fw;
namespace fs = std::filesystem;

std::string TrackLoader::sDirectory;

namespace {

// Grid slots and marks sit a hand's breadth above the surface so a racer placed there finds it with
// its ground ray at once.
constexpr float kSlotLift = 0.25f;

// The shipped tracks are about 100 KB; the limit leaves room for far bigger ones.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

const Color kIceColor{0.6f, 0.85f, 1.0f, 0.9f};
const Color kWaterColor{0.05f, 0.25f, 0.45f, 1.0f};
const Color kGroundColor{0.62f, 0.68f, 0.78f, 1.0f};
const Color kRockColor{0.45f, 0.42f, 0.4f, 1.0f};

// The surface's look: snow white with a faint blue stripe down the middle and along the edges, so the
// texture fitting to the racing line and its repeats along the piece can be seen.
MaterialPtr SurfaceMaterial(const Color& tint) {
  auto texture = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float edge = (x < 3 || x > 60) ? 1.0f : 0.0f;
      float middle = (x >= 31 && x <= 32 && (y / 16) % 2 == 0) ? 0.45f : 0.0f;
      float band = (y < 2) ? 0.5f : 0.0f;
      float k = std::max({edge, middle, band});
      texture->SetPixel(x, y, Color::Lerp(Color(0.93f, 0.97f, 1.0f), Color(0.35f, 0.55f, 0.85f), k));
    }
  texture->Apply();
  auto material = std::make_shared<Material>(tint);
  material->SetMainTexture(texture);
  return material;
}

void AddLook(GameObject* object, const Color& color, bool transparent = false) {
  auto material = std::make_shared<Material>(color);
  material->transparent = transparent;
  object->AddComponent<MeshRenderer>(material);
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

Quaternion PointRotation(const TrackData::ControlPoint& c) {
  Vector3 forward = c.h1 - c.p;
  if (forward.sqrMagnitude() < 1e-10f) forward = c.p - c.h0;
  if (forward.sqrMagnitude() < 1e-10f) forward = Vector3::forward();
  return Quaternion::LookRotation(forward, c.up);
}

VoSpline* MakeSpline(const char* name, GameObject* parent, const std::vector<TrackData::ControlPoint>& points) {
  GameObject* object = GameObject::Create(name, parent);
  auto* spline = object->AddComponent<VoSpline>();
  spline->mPoints.reserve(points.size());
  for (const auto& c : points) spline->AddPoint(c.p, PointRotation(c), c.h0, c.h1);
  return spline;
}

MeshFilter* AddMesh(GameObject* object, MeshPtr mesh) {
  auto* filter = object->AddComponent<MeshFilter>();
  filter->mesh = std::move(mesh);
  return filter;
}

// The place and frame of the smooth surface at a texture coordinate.
struct SurfaceFrame {
  Vector3 pos, forward, up;
};
SurfaceFrame FrameAt(const VoMeshSmoothCollider& surface, float u, float v) {
  VoMeshSmoothCollider::SurfaceInfoRequest req;
  req.mInUV = Vector2(u, v);
  surface.GetSurfaceInfo(req);
  // The frame is read at the coordinate asked for; GetSurfaceInfo clamps to 0.999 for its own point.
  return {surface.GetCatmullSurfacePos(Vector2(u, v)), req.mOutForward, req.mOutUp};
}

GameObject* MakeBox(const std::string& name, GameObject* parent, const TrackData::Box& box) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetPositionAndRotation(box.center, box.rotation);
  return object;
}

}  // namespace

void TrackLoader::SetDirectory(std::string inDirectory) { sDirectory = std::move(inDirectory); }

std::string TrackLoader::Directory() {
  if (!sDirectory.empty()) return sDirectory;
  const std::string& assets = AssetFolder::Current();
  return assets.empty() ? std::string() : (fs::path(assets) / "tracks").string();
}

std::string TrackLoader::FindFile(std::string_view inScene) {
  if (!IsPlainName(inScene)) return {};
  const std::string directory = Directory();
  if (directory.empty()) return {};
  fs::path candidate = fs::path(directory) / (std::string(inScene) + ".json");
  // Anything at the name is the track's file: a folder or FIFO there is refused by ReadFile with a
  // line, never passed over for another copy.
  std::error_code ec;
  return fs::exists(fs::symlink_status(candidate, ec)) ? candidate.string() : std::string();
}

bool TrackLoader::ReadFile(const std::string& inPath, TrackData& outData) {
  // Only a regular file is opened: a FIFO would block the loader for ever and a device such as
  // /dev/zero would read without end.
  std::error_code ec;
  const fs::file_status status = fs::status(inPath, ec);
  if (ec || !fs::exists(status)) {
    LogError("TrackLoader: " + inPath + ": cannot be read");
    return false;
  }
  if (!fs::is_regular_file(status)) {
    LogError("TrackLoader: " + inPath + ": is not a regular file");
    return false;
  }
  const std::uintmax_t size = fs::file_size(inPath, ec);
  if (ec || size > kMaxFileBytes) {
    LogError("TrackLoader: " + inPath + ": is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
             " MB, more than any track");
    return false;
  }
  std::ifstream in(inPath, std::ios::binary);
  if (!in) {
    LogError("TrackLoader: " + inPath + ": cannot be read");
    return false;
  }
  // Read no more than was measured, even if the file grows meanwhile.
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  std::string fault;
  if (!ReadTrackData(text, outData, fault)) {
    LogError("TrackLoader: " + inPath + ": " + fault);
    return false;
  }
  return true;
}

bool TrackLoader::Read(std::string_view inScene, TrackData& outData) {
  std::string path = FindFile(inScene);
  if (path.empty()) {
    const std::string directory = Directory();
    LogError("TrackLoader: no track file for scene \"" + std::string(inScene) + "\" in " +
             (directory.empty() ? std::string("any data folder") : directory));
    return false;
  }
  return ReadFile(path, outData);
}

bool TrackLoader::Build(const TrackData& inData, const std::string& inSource) {
  World* world = World::Current();
  if (!world) {
    LogError("TrackLoader: " + inSource + ": no world to build in");
    return false;
  }
  // Creation calls wait until everything is built, so each piece's line group sees all its lines and
  // the pieces register at their indices together.
  World::BuildScope scope(*world);
  std::vector<GameObject*> built;
  auto refuse = [&](const std::string& fault) {
    LogError("TrackLoader: " + inSource + ": " + fault);
    for (auto it = built.rbegin(); it != built.rend(); ++it) DestroyImmediate(*it);
    return false;
  };

  std::vector<VoMeshSmoothCollider*> surfaces;
  MaterialPtr surfaceMaterial = SurfaceMaterial(Color::white());
  // Until both tutorials are done the tutorial track shows a warmer surface.
  MaterialPtr tutorialMaterial = inData.tutorial ? SurfaceMaterial(Color(1.0f, 0.92f, 0.75f)) : nullptr;
  for (const TrackData::Piece& piece : inData.pieces) {
    GameObject* root = GameObject::Create("Track" + std::to_string(piece.index));
    built.push_back(root);
    auto* track = root->AddComponent<Track>();
    track->mIndex = piece.index;
    root->AddComponent<TrackLineGroup>();

    // Lines first: the group takes the lines of its children in child order, line 0 the reference.
    std::vector<TrackLine*> lines;
    for (size_t l = 0; l < piece.lines.size(); ++l) {
      const TrackData::Line& src = piece.lines[l];
      GameObject* lineObject = GameObject::Create(src.name.empty() ? "Line" + std::to_string(l) : src.name, root);
      auto* line = lineObject->AddComponent<TrackLine>();
      line->mColor = src.color;
      for (const auto& p : src.points) {
        TrackLine::Point point;
        point.mU = p.u;
        point.mV = p.v;
        point.mWidthLeft = p.left;
        point.mWidthRight = p.right;
        line->mPoints.push_back(point);
      }
      lines.push_back(line);
    }

    GameObject* rails = GameObject::Create("Rails", root);
    VoSpline* outside = MakeSpline("Outside", rails, piece.outside);
    VoSpline* inside = MakeSpline("Inside", rails, piece.inside);
    VoSpline* profile = MakeSpline("Profile", rails, piece.profile);

    GameObject* col = GameObject::Create("Col", root);
    col->SetLayer(Layers::kGround);
    auto* birail = col->AddComponent<VoMeshBirail>();
    birail->mType = VoMeshBirail::Type::kUserDefined;
    birail->mRows = piece.rows;
    birail->mColums = piece.columns;
    birail->mOutsideSpline.Reset(outside);
    birail->mInsideSpline.Reset(inside);
    birail->mProfileSpline.Reset(profile);
    birail->Build();
    auto* filter = col->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0)
      return refuse("piece " + std::to_string(piece.index) + " sweeps no surface");
    col->AddComponent<MeshCollider>(filter->mesh);
    auto* surface = col->AddComponent<VoMeshSmoothCollider>();
    // The lines measure themselves when the surface builds its grid.
    for (TrackLine* line : lines) {
      line->mSmoothCollider = surface;
      line->ListenForColChange();
    }
    surface->Init(*filter->mesh);
    std::string fault;
    if (!surface->CheckGrid(&fault))
      return refuse("piece " + std::to_string(piece.index) + " surface breaks the grid: " + fault);
    surfaces.push_back(surface);

    GameObject* vis = GameObject::Create("Vis", root);
    // The sweep writes black vertex colours, which the renderer multiplies in: the look's copy
    // goes white so the surface shows its texture.
    auto look = std::make_shared<Mesh>(*filter->mesh);
    look->colors.assign(look->vertices.size(), Color::white());
    AddMesh(vis, look);
    vis->AddComponent<MeshRenderer>(surfaceMaterial);
    auto* trackVis = root->AddComponent<TrackVis>();
    trackVis->mTrackLine = lines.front();
    trackVis->Save();
    if (tutorialMaterial) root->AddComponent<TrackTutorialMaterial>()->mMaterial = tutorialMaterial;
  }

  // The lap line, across the surface at the start of piece 0.
  {
    const auto& f = inData.finish;
    SurfaceFrame frame = FrameAt(*surfaces[f.piece], f.u, f.v);
    GameObject* finish = GameObject::Create("Finish");
    built.push_back(finish);
    finish->transform().SetPositionAndRotation(frame.pos, Quaternion::LookRotation(frame.forward, frame.up));
    finish->AddComponent<BoxCollider>(inData.finishSize)->SetIsTrigger(true);
    finish->AddComponent<ItemTrigger>(ItemTrigger::Type::kFinish);
  }

  {
    GameObject* deaths = GameObject::Create("Death");
    built.push_back(deaths);
    for (size_t i = 0; i < inData.death.size(); ++i) {
      GameObject* zone = MakeBox("Death" + std::to_string(i), deaths, inData.death[i]);
      zone->AddComponent<BoxCollider>(inData.death[i].size)->SetIsTrigger(true);
      zone->AddComponent<ItemTrigger>(ItemTrigger::Type::kDeath);
    }
  }

  {
    GameObject* ice = GameObject::Create("Ice");
    built.push_back(ice);
    ice->SetLayer(Layers::kIce);
    auto iceMaterial = std::make_shared<Material>(kIceColor);
    for (size_t i = 0; i < inData.ice.size(); ++i) {
      GameObject* block = MakeBox("Ice" + std::to_string(i), ice, inData.ice[i]);
      block->SetLayer(Layers::kIce);
      block->AddComponent<BoxCollider>(inData.ice[i].size);
      AddMesh(block, trackmeshes::Box(inData.ice[i].size, kIceColor));
      block->AddComponent<MeshRenderer>(iceMaterial);
    }
  }

  {
    GameObject* ocean = GameObject::Create("Ocean");
    built.push_back(ocean);
    ocean->transform().SetPosition(Vector3(0.0f, inData.waterHeight, 0.0f));
    AddMesh(ocean, trackmeshes::Plane(40000.0f, kWaterColor));
    AddLook(ocean, kWaterColor);
  }

  // The starting grid: the spawner faces along the course at the grid; its children are the slots.
  {
    Vector3 sum;
    for (const auto& s : inData.grid) sum += FrameAt(*surfaces[s.piece], s.u, s.v).pos;
    const auto& mid = inData.grid.front();
    SurfaceFrame midFrame = FrameAt(*surfaces[mid.piece], 0.5f, mid.v);
    GameObject* spawner = GameObject::Create("Spawner");
    built.push_back(spawner);
    spawner->transform().SetPositionAndRotation(sum / static_cast<float>(inData.grid.size()),
                                                Quaternion::LookRotation(midFrame.forward, midFrame.up));
    for (size_t i = 0; i < inData.grid.size(); ++i) {
      const auto& s = inData.grid[i];
      SurfaceFrame frame = FrameAt(*surfaces[s.piece], s.u, s.v);
      GameObject* slot = GameObject::Create("Slot" + std::to_string(i), spawner);
      slot->transform().SetPositionAndRotation(frame.pos + frame.up * kSlotLift,
                                               Quaternion::LookRotation(frame.forward, frame.up));
    }
    for (size_t i = 0; i < inData.tutorialMarks.size(); ++i) {
      const auto& m = inData.tutorialMarks[i];
      SurfaceFrame frame = FrameAt(*surfaces[m.piece], m.u, m.v);
      GameObject* mark = GameObject::Create("TutorialMark" + std::to_string(i));
      built.push_back(mark);
      mark->transform().SetPositionAndRotation(frame.pos + frame.up * kSlotLift,
                                               Quaternion::LookRotation(frame.forward, frame.up));
    }
  }

  {
    GameObject* scenery = GameObject::Create("Scenery");
    built.push_back(scenery);
    for (size_t i = 0; i < inData.scenery.size(); ++i) {
      const auto& s = inData.scenery[i];
      GameObject* object = GameObject::Create(s.kind.empty() ? "Object" : s.kind, scenery);
      object->transform().SetPositionAndRotation(s.center, Quaternion::Euler(0.0f, s.yaw, 0.0f));
      Color color = s.kind == "cloud" ? Color(1, 1, 1, 0.8f) : (s.kind == "buoy" ? Color(1, 0.4f, 0.1f) : kRockColor);
      AddMesh(object, trackmeshes::Box(s.size, color));
      AddLook(object, color, color.a < 1.0f);
    }
    if (!inData.terrain.heights.empty()) {
      GameObject* ground = GameObject::Create("Terrain", scenery);
      AddMesh(ground, trackmeshes::Terrain(inData.terrain, kGroundColor));
      AddLook(ground, kGroundColor);
    }
  }
  {
    GameObject* sun = GameObject::Create("Sun");
    built.push_back(sun);
    sun->transform().SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Light>();
  }
  return true;
}

}  // namespace frostwake
