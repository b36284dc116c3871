#include "content/tracks/TrackLoader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

// MeshCollider keeps its Bullet arrays behind a unique_ptr and builds inline, so its users need the
// complete type.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "content/tracks/PlayerTracks.h"
#include "content/tracks/TrackAtmosphere.h"
#include "content/tracks/TrackMeshes.h"
#include "content/tracks/TrackTextures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/SafeFile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/race/RaceSchedule.h"
#include "game/race/TrackTutorialMaterial.h"
#include "game/track/Track.h"
#include "game/track/TrackLine.h"
#include "game/track/TrackLineGroup.h"
#include "game/track/TrackVis.h"
#include "game/track/VoMeshBirail.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "game/track/VoSpline.h"
#include "game/vehicle/ItemTrigger.h"

namespace frostwake {

using namespace fw;
namespace fs = std::filesystem;

std::string TrackLoader::sDirectory;

namespace {

// Grid slots and marks sit a hand's breadth above the surface so a racer placed there finds it with
// its ground ray at once.
constexpr float kSlotLift = 0.25f;

// Kerbs: metres wide, off the surface, and the length of one coloured block plus one white.
constexpr float kKerbWidth = 3.0f;
constexpr float kKerbLift = 0.12f;
constexpr float kKerbBlock = 16.0f;

const Color kGroundColor{0.62f, 0.68f, 0.78f, 1.0f};

// The surface's look: snow with kerbs in the track's colour at both edges, dashed lanes and chevrons on
// the racing line (the texture follows the line and repeats along the piece).
MaterialPtr SurfaceMaterial(const Color& tint, const Color& edge) {
  auto material = std::make_shared<Material>(tint);
  material->SetMainTexture(tracktextures::SurfaceTexture(edge));
  material->SetFloat("_ReceiveShadows", 1.0f);
  return material;
}

MaterialPtr TexturedMaterial(const Color& color, TexturePtr texture, float gloss, Vector2 scale) {
  auto material = std::make_shared<Material>(color);
  material->SetMainTexture(std::move(texture));
  material->SetMainTextureScale(scale);
  material->SetFloat("_Gloss", gloss);
  return material;
}

// Scenery by kind: orange buoys, weathered wooden piers, pale towers, rock for cliffs and the rest. One
// texture repeat every 8 metres or so, whatever the box's size; the rock picture is made once per track.
MaterialPtr SceneryMaterial(const std::string& kind, const Vector3& size, const TexturePtr& rock) {
  const float span = std::max({size.x, size.y, size.z, 1.0f});
  const Vector2 scale(std::max(1.0f, span / 8.0f), std::max(1.0f, span / 8.0f));
  if (kind == "buoy") return TexturedMaterial(Color(1.0f, 0.45f, 0.1f), nullptr, 0.5f, Vector2(1, 1));
  if (kind == "pier") return TexturedMaterial(Color(0.62f, 0.48f, 0.36f), rock, 0.05f, scale);
  if (kind == "tower") return TexturedMaterial(Color(0.86f, 0.88f, 0.92f), rock, 0.3f, scale);
  return TexturedMaterial(Color(0.62f, 0.58f, 0.55f), rock, 0.0f, scale);
}

void AddLook(GameObject* object, const Color& color, bool transparent = false) {
  auto material = std::make_shared<Material>(color);
  material->transparent = transparent;
  object->AddComponent<MeshRenderer>(material);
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

bool TrackLoader::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool TrackLoader::IsShippedScene(std::string_view inScene) {
  for (const auto& track : RaceSchedule::kTracks)
    if (inScene == track.mScene) return true;
  return false;
}

void TrackLoader::SetDirectory(std::string inDirectory) { sDirectory = std::move(inDirectory); }

std::string TrackLoader::Directory() {
  if (!sDirectory.empty()) return sDirectory;
  const std::string& assets = AssetFolder::Current();
  return assets.empty() ? std::string() : (fs::path(assets) / "tracks").string();
}

std::string TrackLoader::FindFile(std::string_view inScene) {
  if (!IsPlainName(inScene)) return {};
  // The game's own tracks come first; a player's file never stands in for one of them.
  if (const PlayerTrack* own = PlayerTracks::Find(inScene); own && !IsShippedScene(inScene)) return own->path;
  const std::string directory = Directory();
  if (directory.empty()) return {};
  fs::path candidate = fs::path(directory) / (std::string(inScene) + ".json");
  // Anything at the name is the track's file: a folder or FIFO there is refused by ReadFile with a
  // line, never passed over for another copy.
  std::error_code ec;
  return fs::exists(fs::symlink_status(candidate, ec)) ? candidate.string() : std::string();
}

namespace {

std::string TooLarge() {
  return "is larger than " + std::to_string(TrackLoader::kMaxFileBytes / (1024 * 1024)) + " MB, more than any track";
}

// A shipped file: only a regular file is opened (a FIFO would block the loader for ever and a device such
// as /dev/zero would read without end); the installed data may reach it through a link.
bool ReadShippedText(const std::string& inPath, std::string& outText, std::string& outFault) {
  std::error_code ec;
  const fs::file_status status = fs::status(inPath, ec);
  if (ec || !fs::exists(status)) return (outFault = "cannot be read", false);
  if (!fs::is_regular_file(status)) return (outFault = "is not a regular file", false);
  const std::uintmax_t size = fs::file_size(inPath, ec);
  if (ec || size > TrackLoader::kMaxFileBytes) return (outFault = TooLarge(), false);
  std::ifstream in(inPath, std::ios::binary);
  if (!in) return (outFault = "cannot be read", false);
  // Read no more than was measured, even if the file grows meanwhile.
  outText.assign(static_cast<size_t>(size), '\0');
  in.read(outText.data(), static_cast<std::streamsize>(outText.size()));
  outText.resize(static_cast<size_t>(in.gcount()));
  return true;
}

// A file the player put in the data folder: never through a link at its name, only a regular file,
// never more than the limit however it grows.
bool ReadPlayerText(const std::string& inPath, std::string& outText, std::string& outFault) {
  std::string why;
  FileHandle fd(OpenRegularForReading(inPath, &why));
  if (!fd.valid()) {
    // "cannot read PATH: reason": the caller names the file itself.
    if (size_t colon = why.rfind(": "); colon != std::string::npos) why.erase(0, colon + 2);
    return (outFault = "cannot be read: " + why, false);
  }
  outText.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return (outFault = std::string("cannot be read: ") + std::strerror(errno), false);
    if (n == 0) return true;
    outText.append(buffer, static_cast<size_t>(n));
    if (outText.size() > TrackLoader::kMaxFileBytes) return (outFault = TooLarge(), false);
  }
}

}  // namespace

bool TrackLoader::ReadFile(const std::string& inPath, TrackData& outData, std::string& outFault, bool inFromPlayer) {
  std::string text, fault;
  const bool read = inFromPlayer ? ReadPlayerText(inPath, text, fault) : ReadShippedText(inPath, text, fault);
  if (!read || !ReadTrackData(text, outData, fault)) {
    outFault = inPath + ": " + fault;
    return false;
  }
  return true;
}

bool TrackLoader::ReadFile(const std::string& inPath, TrackData& outData) {
  std::string fault;
  if (ReadFile(inPath, outData, fault, PlayerTracks::IsPlayerFile(inPath))) return true;
  LogError("TrackLoader: " + fault);
  return false;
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
  std::string fault;
  if (TryBuild(inData, fault)) return true;
  LogError("TrackLoader: " + inSource + ": " + fault);
  return false;
}

bool TrackLoader::TryBuild(const TrackData& inData, std::string& outFault) {
  World* world = World::Current();
  if (!world) {
    outFault = "no world to build in";
    return false;
  }
  // Creation calls wait until everything is built, so each piece's line group sees all its lines and
  // the pieces register at their indices together.
  World::BuildScope scope(*world);
  std::vector<GameObject*> built;
  auto refuse = [&](const std::string& fault) {
    outFault = fault;
    for (auto it = built.rbegin(); it != built.rend(); ++it) DestroyImmediate(*it);
    return false;
  };

  std::vector<VoMeshSmoothCollider*> surfaces;
  const TrackLook& look = inData.look;
  MaterialPtr kerbMaterial =
      TexturedMaterial(Color::white(), tracktextures::KerbTexture(look.mEdgeColor), 0.0f, Vector2(1, 1));
  kerbMaterial->SetFloat("_ReceiveShadows", 1.0f);
  MaterialPtr surfaceMaterial = SurfaceMaterial(look.mSurfaceTint, look.mEdgeColor);
  // Until both tutorials are done the tutorial track shows a warmer surface.
  MaterialPtr tutorialMaterial =
      inData.tutorial ? SurfaceMaterial(Color(1.0f, 0.92f, 0.75f), look.mEdgeColor) : nullptr;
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
    // Kerbs along both edges of the surface, drawn only: the racers ride the surface beneath.
    GameObject* edges = GameObject::Create("Edges", root);
    AddMesh(edges, trackmeshes::EdgeBands(*filter->mesh, kKerbWidth, kKerbLift, kKerbBlock));
    edges->AddComponent<MeshRenderer>(kerbMaterial);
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
    MaterialPtr iceMaterial = TexturedMaterial(Color::white(), tracktextures::IceTexture(), 0.85f, Vector2(1, 1));
    for (size_t i = 0; i < inData.ice.size(); ++i) {
      GameObject* block = MakeBox("Ice" + std::to_string(i), ice, inData.ice[i]);
      block->SetLayer(Layers::kIce);
      block->AddComponent<BoxCollider>(inData.ice[i].size);
      AddMesh(block, trackmeshes::Box(inData.ice[i].size, Color::white()));
      block->AddComponent<MeshRenderer>(iceMaterial);
    }
  }

  {
    GameObject* ocean = GameObject::Create("Ocean");
    built.push_back(ocean);
    ocean->transform().SetPosition(Vector3(0.0f, inData.waterHeight, 0.0f));
    AddMesh(ocean, trackmeshes::Plane(40000.0f, Color::white()));
    auto sea = std::make_shared<Material>(look.mSeaColor);
    sea->SetFloat("_Water", 1.0f);
    // After everything standing in it, nearest or not: the depth test then spares its waves under the track.
    sea->renderQueue = 1;
    ocean->AddComponent<MeshRenderer>(sea);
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
    TexturePtr rock = tracktextures::RockTexture();
    for (size_t i = 0; i < inData.scenery.size(); ++i) {
      const auto& s = inData.scenery[i];
      GameObject* object = GameObject::Create(s.kind.empty() ? "Object" : s.kind, scenery);
      object->transform().SetPositionAndRotation(s.center, Quaternion::Euler(0.0f, s.yaw, 0.0f));
      if (s.kind == "cloud") {
        AddMesh(object, trackmeshes::Box(s.size, Color::white()));
        AddLook(object, Color(1, 1, 1, 0.8f), true);
        continue;
      }
      AddMesh(object, trackmeshes::Box(s.size, Color::white()));
      object->AddComponent<MeshRenderer>(SceneryMaterial(s.kind, s.size, rock));
    }
    if (!inData.terrain.heights.empty()) {
      GameObject* ground = GameObject::Create("Terrain", scenery);
      MeshPtr mesh = trackmeshes::Terrain(inData.terrain, kGroundColor);
      trackmeshes::PaintTerrain(*mesh, look.mGroundSnow, look.mGroundRock, inData.waterHeight);
      AddMesh(ground, mesh);
      // Vertex colours only: the ground fills much of the frame, and a texture there costs more than it shows.
      ground->AddComponent<MeshRenderer>(TexturedMaterial(Color::white(), nullptr, 0.0f, Vector2(1, 1)));
    }
  }
  {
    GameObject* sun = GameObject::Create("Sun");
    built.push_back(sun);
    sun->transform().SetRotation(Quaternion::Euler(look.mSunPitch, look.mSunYaw, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->color = look.mSunColor;
    light->intensity = look.mSunIntensity;
    auto* atmosphere = sun->AddComponent<TrackAtmosphere>();
    atmosphere->mLook = look;
    atmosphere->mSeaLevel = inData.waterHeight;
  }
  return true;
}

}  // namespace frostwake
